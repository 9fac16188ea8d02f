// CSV and JSON tables.

#include "output/result_table.h"

#include <cctype>

namespace {

// Tested only after a whole row has been added, so the buffer can pass this size by up to one row.
constexpr size_t kFlushBytes = size_t{1} << 20;

// Searching bytes is enough, since these four characters are ASCII and never occur inside a
// multi-byte UTF-8 sequence. The text a"b becomes "a""b".
void AppendCsvField(std::string_view utf8, std::string& out) {
    if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += utf8;
        return;
    }
    out += '"';
    for (const char ch : utf8) {
        if (ch == '"')
            out += '"';
        out += ch;
    }
    out += '"';
}

// JSON needs no column names here because every object repeats them as keys. The CSV names go
// through AppendCsvRow, so a name holding a comma is quoted like any other field.
void AppendHeader(TableFormat format, const std::vector<std::string>& columns, std::string& out) {
    if (format == TableFormat::Json) {
        out += "[\n";
        return;
    }
    std::vector<TableCell> names;
    for (const std::string& column : columns)
        names.emplace_back(Utf8ToText(column));
    AppendCsvRow(names, out);
    out += "\r\n";
}

void AppendRow(TableFormat format, const std::vector<std::string>& columns,
               const std::vector<TableCell>& cells, int64_t rowsBefore, std::string& out) {
    if (format == TableFormat::Csv) {
        AppendCsvRow(cells, out);
        out += "\r\n";
        return;
    }
    // The comma goes before a row rather than after it, because when a row is added it is not
    // known whether another follows.
    if (rowsBefore > 0)
        out += ",\n";
    AppendJsonObject(columns, cells, out);
}

// The last JSON object has no line end yet, so one precedes the bracket. Without rows the header
// already ended its line, and the table is "[", a line end and "]".
void AppendEnd(TableFormat format, int64_t rows, std::string& out) {
    if (format == TableFormat::Json)
        out += rows > 0 ? "\n]\n" : "]\n";
}

} // namespace

std::optional<TableFormat> TableFormatOfPath(std::string_view path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: in "/a.b/file" the dot is at 2 and the
    // slash at 4, so there is no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::nullopt;
    std::string extension(path.substr(dot + 1));
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 can be where char is signed.
    for (char& ch : extension)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (extension == "csv")
        return TableFormat::Csv;
    if (extension == "json")
        return TableFormat::Json;
    return std::nullopt;
}

void AppendCsvRow(const std::vector<TableCell>& cells, std::string& out) {
    std::string utf8;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += ',';
        // An empty cell matches neither branch and leaves just its comma: the cells 1, empty, x
        // give "1,,x".
        if (const auto* number = std::get_if<int64_t>(&cells[i])) {
            out += std::to_string(*number);
        } else if (const auto* text = std::get_if<Text>(&cells[i])) {
            utf8.clear();
            AppendUtf8(*text, utf8);
            AppendCsvField(utf8, out);
        }
    }
}

// Copies unescaped runs whole and breaks them only at a character that needs an escape. Surrogates
// are never such characters, so a pair always reaches AppendUtf8 in one piece. For a, line feed,
// b: flush(1) writes a and sets plain to 2, the escape follows, and the tail after the loop writes
// b.
void AppendJsonString(TextView text, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    size_t plain = 0; // start of the characters not yet appended
    const auto flush = [&](size_t end) {
        AppendUtf8(text.substr(plain, end - plain), out);
        // Skips the character at end itself, whose escape the caller writes next.
        plain = end + 1;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i];
        const char* escape = nullptr;
        switch (ch) {
        case u'"':
            escape = "\\\"";
            break;
        case u'\\':
            escape = "\\\\";
            break;
        case u'\n':
            escape = "\\n";
            break;
        case u'\r':
            escape = "\\r";
            break;
        case u'\t':
            escape = "\\t";
            break;
        case u'\b':
            escape = "\\b";
            break;
        case u'\f':
            escape = "\\f";
            break;
        default:
            break;
        }
        if (escape != nullptr) {
            flush(i);
            out += escape;
        } else if (ch < 0x20 || ch == 0x2028 || ch == 0x2029) {
            flush(i);
            out += "\\u";
            // Four hex digits, highest first: 0x1F gives 001f and 0x2028 gives 2028.
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHex[(ch >> shift) & 0xF];
        }
    }
    AppendUtf8(text.substr(plain), out);
    out += '"';
}

void AppendJsonObject(const std::vector<std::string>& columns, const std::vector<TableCell>& cells,
                      std::string& out) {
    out += '{';
    // The shorter list sets the length: a cell without a column is dropped, and a column without a
    // cell gets no key.
    for (size_t i = 0; i < cells.size() && i < columns.size(); ++i) {
        if (i > 0)
            out += ", ";
        AppendJsonString(Utf8ToText(columns[i]), out);
        out += ": ";
        if (const auto* number = std::get_if<int64_t>(&cells[i]))
            out += std::to_string(*number);
        else if (const auto* text = std::get_if<Text>(&cells[i]))
            AppendJsonString(*text, out);
        else
            out += "null";
    }
    out += '}';
}

TableFileWriter::TableFileWriter(TableFormat format, std::vector<std::string> columns)
    : m_format(format), m_columns(std::move(columns)) {}

// Resets the state of an earlier table, its error included, so a writer can be opened again. The
// header is only buffered here and reaches the file with the first flush.
WriteStatus TableFileWriter::Open(const std::string& path) {
    m_buffer.clear();
    m_rows = 0;
    const WriteStatus opened = m_file.Open(path);
    m_error = opened.error;
    if (opened)
        AppendHeader(m_format, m_columns, m_buffer);
    return opened;
}

WriteStatus TableFileWriter::Add(const std::vector<TableCell>& cells) {
    if (m_error != 0)
        return {m_error};
    // Takes the count before this row, so the increment has to come after it; otherwise the first
    // JSON object would get a leading comma.
    AppendRow(m_format, m_columns, cells, m_rows, m_buffer);
    ++m_rows;
    return m_buffer.size() >= kFlushBytes ? Flush() : WriteStatus{};
}

WriteStatus TableFileWriter::Flush() {
    if (m_error != 0)
        return {m_error};
    const WriteStatus written = m_file.Append(m_buffer);
    // Cleared after a failure too: the kept error makes later calls return early, so these bytes
    // are not retried.
    m_buffer.clear();
    m_error = written.error;
    return written;
}

// The closing text must be buffered before the flush, and the flush must succeed before the file
// is put in place. A table without rows is still committed, with just its header and end.
WriteStatus TableFileWriter::Commit() {
    if (m_error != 0)
        return {m_error};
    AppendEnd(m_format, m_rows, m_buffer);
    if (const WriteStatus flushed = Flush(); !flushed)
        return flushed;
    const WriteStatus committed = m_file.Commit();
    m_error = committed.error;
    return committed;
}

// Uses the same three steps as TableFileWriter, so both give the same bytes for the same rows.
std::string FormatTable(TableFormat format, const std::vector<std::string>& columns,
                        const std::vector<std::vector<TableCell>>& rows) {
    std::string out;
    AppendHeader(format, columns, out);
    int64_t count = 0;
    for (const std::vector<TableCell>& row : rows)
        AppendRow(format, columns, row, count++, out);
    AppendEnd(format, count, out);
    return out;
}

// The lists are static, so the returned reference stays valid after the call. SaveResultTable
// fills its cells in this order; a change here needs the same change there.
const std::vector<std::string>& ResultTableColumns(bool withKeys) {
    static const std::vector<std::string> columns = {"number", "length", "uniqueness", "text"};
    static const std::vector<std::string> keyed = {"number", "key", "length", "uniqueness", "text"};
    return withKeys ? keyed : columns;
}

WriteStatus SaveResultTable(const std::string& path, TableFormat format, size_t count,
                            const std::function<ResultTableRow(size_t)>& row, bool withKeys) {
    TableFileWriter writer(format, ResultTableColumns(withKeys));
    if (const WriteStatus opened = writer.Open(path); !opened)
        return opened;
    // One vector serves all rows; each pass overwrites every cell, so nothing carries over from
    // the row before.
    std::vector<TableCell> cells(ResultTableColumns(withKeys).size());
    for (size_t i = 0; i < count; ++i) {
        // Content and Key are views, so what they point to must live until they are copied into
        // the cells below.
        const ResultTableRow result = row(i);
        size_t cell = 0;
        cells[cell++] = result.Number;
        if (withKeys)
            cells[cell++] = Text(result.Key);
        cells[cell++] = result.Length;
        // A uniqueness not yet measured becomes an empty cell, which is an empty field in CSV and
        // null in JSON, and so differs from a measured 0.
        cells[cell++] = result.Uniqueness ? TableCell(int64_t{*result.Uniqueness}) : TableCell();
        cells[cell] = Text(result.Content);
        if (const WriteStatus added = writer.Add(cells); !added)
            return added;
    }
    return writer.Commit();
}
