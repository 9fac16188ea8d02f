#pragma once
// Tables of figures about texts (a result list with its uniqueness, the
// uniqueness of files, the decisions of a folder check) as CSV or JSON,
// always UTF-8 without a byte-order mark, for import into other programs.
//
// CSV: a header line of the column names, then one line per row, fields
// separated by commas, lines ended by CR LF; a field holding a comma, a
// double quote, CR or LF is enclosed in double quotes with each quote
// doubled; an empty cell is an empty field.
//
// JSON: an array with one object per row ("[", a line per object, "]"), the
// column names as keys in column order; numbers bare, texts as strings with
// '"', '\' and control characters escaped (\n, \r, \t, \b, \f, else \u00XX)
// and U+2028, U+2029 as \u2028, \u2029; other characters as UTF-8. An empty
// cell is null.
//
// The file is written in pieces and put in place only by Commit, so a
// failed or abandoned table leaves the previous file as it was.

#include "platform/file_writer.h"
#include "platform/text.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

enum class TableFormat { Csv, Json };

// The format a file name asks for by its extension (".csv" or ".json",
// any case); nothing for another extension.
std::optional<TableFormat> TableFormatOfPath(std::string_view path);

// One cell: empty, a whole number or a text.
using TableCell = std::variant<std::monostate, int64_t, Text>;

// The bytes of one row, without its end (appended to `out`).
void AppendCsvRow(const std::vector<TableCell>& cells, std::string& out);
void AppendJsonObject(const std::vector<std::string>& columns, const std::vector<TableCell>& cells,
                      std::string& out);
// A text as a JSON string, quotes included.
void AppendJsonString(TextView text, std::string& out);

class TableFileWriter {
public:
    TableFileWriter(TableFormat format, std::vector<std::string> columns);

    WriteStatus Open(const std::string& path);
    // A row of as many cells as there are columns.
    WriteStatus Add(const std::vector<TableCell>& cells);
    WriteStatus Commit();

private:
    WriteStatus Flush();

    TableFormat m_format;
    std::vector<std::string> m_columns;
    FileStreamWriter m_file;
    std::string m_buffer;
    int64_t m_rows = 0;
    int m_error = 0;
};

// One result as the results table shows it.
struct ResultTableRow {
    int64_t Number = 0;
    int64_t Length = 0;
    std::optional<int> Uniqueness; // empty until measured
    TextView Content;
    TextView Key = {}; // the row's key, for results of a data table
};

// The columns of a results table: "number", "length", "uniqueness", "text";
// with keys (results of a data table) "key" follows "number".
const std::vector<std::string>& ResultTableColumns(bool withKeys = false);

// Writes `count` results (row(i) for i = 0 … count - 1) as a table.
WriteStatus SaveResultTable(const std::string& path, TableFormat format, size_t count,
                            const std::function<ResultTableRow(size_t)>& row,
                            bool withKeys = false);

// The whole table into a string (small tables, standard output).
std::string FormatTable(TableFormat format, const std::vector<std::string>& columns,
                        const std::vector<std::vector<TableCell>>& rows);
