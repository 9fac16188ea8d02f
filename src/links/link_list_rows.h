#pragma once
// The form a link line takes as a row of a link list on the links page: the
// text part and the coefficient part in two columns, split at the digits
// that end the line.
//
// A line that does not end in digits is shown with the coefficient 1, which
// it means, but that 1 is not part of the line: joining the columns would
// turn "/t [green tea" into "/t [green tea1" or "/page" into "/page1". Such
// a row remembers that its coefficient was only implied, and the line it
// gives back is its text alone.

#include "platform/text.h"

#include <cstdint>
#include <vector>

struct LinkListRow {
    Text text;                       // column 0
    Text coefficient;                // column 1: digits only, "1" when implied
    bool coefficientImplied = false; // the line had no trailing digits

    bool operator==(const LinkListRow&) const = default;
};

// The row of a link line (SplitCoefficient, with the implied mark).
LinkListRow LinkRowFromLine(TextView line);

// The link line of a row, trimmed at both ends: the text followed directly
// by the coefficient, or the text alone when the coefficient was implied.
Text LinkLineFromRow(const LinkListRow& row);

// The non-empty lines of a text, each trimmed, in order. Lines end at CR LF,
// LF or CR. At most `maxLineLength` characters of each line are read (0: no
// limit).
std::vector<Text> TrimmedLines(TextView text, size_t maxLineLength = 0);

// The rows of TrimmedLines(text, maxLineLength).
std::vector<LinkListRow> LinkRowsFromText(TextView text, size_t maxLineLength = 0);

// The value of a coefficient column for the frequency display: its decimal
// digits (the column holds nothing else), saturating at the 32-bit maximum.
int64_t CoefficientColumnValue(TextView coefficient);
