/*
 * Turns link lines into two-column rows and back. Text is cut into trimmed, non-empty lines, and
 * each line is split at its trailing digits. The implied mark set at the split later decides
 * whether joining a row adds its coefficient.
 */
#include "links/link_list_rows.h"

#include "links/link_line.h"
#include "links/link_white_space.h"

#include <algorithm>
#include <limits>

LinkListRow LinkRowFromLine(TextView line) {
    SplitLinkLine split = SplitCoefficient(line);
    LinkListRow row;
    // SplitCoefficient gives "1" only when the line has no trailing digits
    // or ends in the digit run "1"; the lengths tell the two apart.
    row.coefficientImplied = split.text.size() == line.size();
    // The length comparison has to come before this move, which leaves split.text unspecified.
    row.text = std::move(split.text);
    row.coefficient = std::move(split.coefficient);
    return row;
}

Text LinkLineFromRow(const LinkListRow& row) {
    if (row.coefficientImplied)
        return Text(TrimLinkWhiteSpace(row.text));
    // One allocation for the usual line, which has nothing to trim.
    Text joined;
    joined.reserve(row.text.size() + row.coefficient.size());
    joined += row.text;
    joined += row.coefficient;
    const TextView trimmed = TrimLinkWhiteSpace(joined);
    if (trimmed.size() == joined.size())
        return joined;
    return Text(trimmed);
}

std::vector<Text> TrimmedLines(TextView text, size_t maxLineLength) {
    std::vector<Text> lines;
    size_t begin = 0;
    // A text that ends in a line break gets one last pass with an empty line, which is dropped
    // below.
    while (begin <= text.size()) {
        size_t end = begin;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        TextView line = text.substr(begin, end - begin);
        // The cut comes before the trim, so leading blanks count: with a limit of 5, "  /tea"
        // gives "/te".
        if (maxLineLength > 0 && line.size() > maxLineLength)
            line = line.substr(0, maxLineLength);
        line = TrimLinkWhiteSpace(line);
        if (!line.empty())
            lines.emplace_back(line);
        if (end >= text.size())
            break;
        // CR LF is stepped over as one break: in "a\r\nb" end is 1 and begin becomes 3.
        begin =
            end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    return lines;
}

std::vector<LinkListRow> LinkRowsFromText(TextView text, size_t maxLineLength) {
    const std::vector<Text> lines = TrimmedLines(text, maxLineLength);
    std::vector<LinkListRow> rows;
    rows.reserve(lines.size());
    for (const Text& line : lines)
        rows.push_back(LinkRowFromLine(line));
    return rows;
}

int64_t CoefficientColumnValue(TextView coefficient) {
    constexpr int64_t limit = std::numeric_limits<int32_t>::max();
    int64_t value = 0;
    for (const char16_t ch : coefficient) {
        if (ch < u'0' || ch > u'9')
            break;
        // Clamping at every digit keeps the product far inside 64 bits, however long the column;
        // an empty column gives 0.
        value = std::min(limit, value * 10 + (ch - u'0'));
    }
    return value;
}
