/*
 * Parses a delimited table held whole in memory as decoded text. Opening picks the separator,
 * reads the header with the same record reader that serves the data, and refuses unnamed or
 * repeated columns. The read position is then left just after the header, and each call for a row
 * moves it on, so the order of calls matters.
 */
#include "datatable/data_table.h"

#include <array>

namespace {

bool IsLineBreak(char16_t c) {
    return c == u'\r' || c == u'\n';
}

// The separator found most often in the first line outside quotes; ties go
// to tab, then semicolon, then comma (a comma is common inside Russian
// values, a tab almost never).
char16_t DetectSeparator(TextView text) {
    constexpr std::array<char16_t, 3> kCandidates{u'\t', u';', u','};
    std::array<size_t, 3> counts{};
    bool quoted = false;
    for (const char16_t c : text) {
        // A doubled quote flips the state twice and so leaves it as it was; a line break within
        // quotes does not end the scan.
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && IsLineBreak(c))
            break;
        else if (!quoted)
            for (size_t i = 0; i < kCandidates.size(); ++i)
                counts[i] += c == kCandidates[i];
    }
    // Starts at the comma, which therefore stands when the line has none of the three, as with a
    // single column.
    size_t best = 2;
    for (size_t i = 0; i < kCandidates.size(); ++i)
        if (counts[i] > counts[best])
            best = i;
    return kCandidates[best];
}

Text Number(int64_t n) {
    return Utf8ToText(std::to_string(n));
}

} // namespace

std::optional<DataTable> DataTable::Open(const std::string& path, DataTableFault& fault) {
    std::string bytes;
    const FileReadStatus read = ReadFileBytesLimited(path, bytes);
    if (!read.ok()) {
        fault = {0, u"таблица данных " + Utf8ToText(path) + u": " + ReadFaultReason(read)};
        return std::nullopt;
    }
    TextDamage damage;
    Text text = DecodeTextFileBytes(bytes, &damage);
    // Frees the raw bytes before parsing; clear() alone would keep the capacity.
    bytes.clear();
    bytes.shrink_to_fit();
    auto table = FromText(std::move(text), fault);
    if (!table)
        fault.message = u"таблица данных " + Utf8ToText(path) + u": " + fault.message;
    else
        table->m_damage = damage;
    return table;
}

std::optional<DataTable> DataTable::FromText(Text text, DataTableFault& fault) {
    DataTable table;
    table.m_text = std::move(text);
    table.m_separator = DetectSeparator(table.m_text);
    bool unclosed = false;
    // Skips blank lines ahead of the header. Indexing [0] holds because a record that was read has
    // at least one field.
    while (table.ReadRecord(table.m_columns, unclosed)) {
        if (table.m_columns.size() > 1 || !table.m_columns[0].empty())
            break;
    }
    if (unclosed) {
        fault = {0, u"в заголовке не закрыта кавычка"};
        return std::nullopt;
    }
    if (table.m_columns.empty() || (table.m_columns.size() == 1 && table.m_columns[0].empty())) {
        fault = {0, u"нет строки заголовка с именами столбцов"};
        return std::nullopt;
    }
    // A separator at the end of the header makes an empty last name, so "a;b;" is refused with
    // column 3 named.
    for (size_t i = 0; i < table.m_columns.size(); ++i) {
        if (table.m_columns[i].empty()) {
            fault = {0, u"у столбца " + Number(static_cast<int64_t>(i + 1)) + u" нет имени"};
            return std::nullopt;
        }
        for (size_t j = 0; j < i; ++j)
            if (table.m_columns[j] == table.m_columns[i]) {
                fault = {0, u"столбец «" + table.m_columns[i] + u"» назван дважды"};
                return std::nullopt;
            }
    }
    return table;
}

std::optional<size_t> DataTable::RequiredColumn(TextView name, const std::string& path,
                                                DataTableFault& fault) const {
    const std::optional<size_t> index = ColumnIndex(name);
    if (!index)
        fault = {0, u"в таблице " + Utf8ToText(path) + u" нет столбца " + Text(name)};
    return index;
}

std::optional<size_t> DataTable::ColumnIndex(TextView name) const {
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i] == name)
            return i;
    return std::nullopt;
}

// A quote opens a quoted field only as its first character; elsewhere, as in 5", it is plain text.
// With a comma as separator, a,"b ""c""",d gives three fields: a, b "c" and d.
bool DataTable::ReadRecord(std::vector<Text>& fields, bool& unclosed) {
    fields.clear();
    unclosed = false;
    const size_t size = m_text.size();
    if (m_at >= size)
        return false;
    Text field;
    bool quoted = false;
    bool wasQuoted = false;
    while (m_at < size) {
        const char16_t c = m_text[m_at++];
        if (quoted) {
            if (c != u'"') {
                field += c;
            } else if (m_at < size && m_text[m_at] == u'"') {
                field += u'"';
                ++m_at;
            } else {
                quoted = false;
            }
        } else if (c == u'"' && field.empty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == m_separator) {
            fields.push_back(std::move(field));
            // A moved-from string has no guaranteed content, so it is emptied before the next
            // field.
            field.clear();
            wasQuoted = false;
        } else if (IsLineBreak(c)) {
            // Takes CR LF as one break; otherwise the LF would be read as a blank record of its
            // own.
            if (c == u'\r' && m_at < size && m_text[m_at] == u'\n')
                ++m_at;
            break;
        } else {
            field += c;
        }
    }
    unclosed = quoted;
    fields.push_back(std::move(field));
    return true;
}

bool DataTable::NextRow(std::vector<Text>& cells, DataTableFault& fault) {
    bool unclosed = false;
    while (ReadRecord(cells, unclosed)) {
        // A line with nothing on it is no row (a trailing line break, a gap).
        if (cells.size() == 1 && cells[0].empty() && !unclosed)
            continue;
        // Counted before the checks so that a fault names its own row. Skipped blank lines are not
        // counted.
        ++m_row;
        if (unclosed) {
            fault = {m_row, u"строка " + Number(m_row) + u": не закрыта кавычка"};
            return false;
        }
        if (cells.size() != m_columns.size()) {
            fault = {m_row, u"строка " + Number(m_row) + u": полей " +
                                Number(static_cast<int64_t>(cells.size())) +
                                u", а столбцов в заголовке " +
                                Number(static_cast<int64_t>(m_columns.size()))};
            return false;
        }
        return true;
    }
    // An empty fault with row 0 tells the end of the table from a bad row, whose number is at
    // least 1.
    fault = {};
    return false;
}

// Parses the whole remainder, then puts the position back; m_row stays untouched because only
// NextRow changes it. The blank-line test must match the one in NextRow, or the total would differ
// from the rows given.
int64_t DataTable::CountRemainingRows() {
    const size_t at = m_at;
    int64_t rows = 0;
    std::vector<Text> cells;
    bool unclosed = false;
    while (ReadRecord(cells, unclosed))
        rows += !(cells.size() == 1 && cells[0].empty() && !unclosed);
    m_at = at;
    return rows;
}
