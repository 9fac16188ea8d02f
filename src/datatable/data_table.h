#pragma once
// A data table for a run: a CSV file whose header row names the columns and
// whose every further row gives one page its values. Comma, semicolon or tab
// separated (the one found most often in the header, outside quotes);
// UTF-8, UTF-16 or Windows-1251 as any text file; fields in double quotes
// may hold separators, line breaks and doubled quotes. Empty lines are
// skipped. Rows are read one at a time from the decoded text.

#include "platform/text.h"
#include "platform/text_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DataTableFault {
    // 0 for the file itself (cannot be read, no header); else the data row
    // (1 is the first row after the header).
    int64_t row = 0;
    Text message;
};

class DataTable {
public:
    // Reads and decodes the file (at most 64 MB) and its header. A fault
    // names the file and the reason.
    static std::optional<DataTable> Open(const std::string& path, DataTableFault& fault);
    // The same from text already decoded (tests, standard input).
    static std::optional<DataTable> FromText(Text text, DataTableFault& fault);

    const std::vector<Text>& Columns() const { return m_columns; }
    // The index of a column by name (exact), if there is one.
    std::optional<size_t> ColumnIndex(TextView name) const;
    // The same for a column a run needs (the key): none, with `fault`
    // naming the table file `path` and the column.
    std::optional<size_t> RequiredColumn(TextView name, const std::string& path,
                                         DataTableFault& fault) const;
    char16_t Separator() const { return m_separator; }
    // Bytes of the file its encoding could not hold (read as U+FFFD).
    const TextDamage& Damage() const { return m_damage; }

    // The next data row into `cells` (one per column): true; false at the
    // end, or on a row whose field count differs from the header's (then
    // `fault` names the row and both counts) or whose quotes never close.
    bool NextRow(std::vector<Text>& cells, DataTableFault& fault);
    // The data rows NextRow has still to give (a malformed one counted as a
    // row), without moving the read position: the total of a progress bar.
    int64_t CountRemainingRows();
    // The number of the row NextRow gave last (1 for the first data row).
    int64_t RowNumber() const { return m_row; }

private:
    // One record from the read position: false at the end of the text; an
    // unclosed quote gives `unclosed`.
    bool ReadRecord(std::vector<Text>& fields, bool& unclosed);

    Text m_text;
    size_t m_at = 0;
    char16_t m_separator = u',';
    std::vector<Text> m_columns;
    int64_t m_row = 0;
    TextDamage m_damage;
};
