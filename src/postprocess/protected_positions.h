#pragma once
// The positions of a text that lie inside HTML tags: every position from a
// "<" through its matching ">" inclusive, the match found backwards from each
// ">" with FindMatchingBracket. Used by autocorrection and link insertion.

#include "platform/text.h"

#include <cstdint>
#include <vector>

// One entry per character of `text`: 1 when protected, 0 otherwise.
std::vector<uint8_t> ProtectedPositions(TextView text);

// The same into a caller's buffer (resized to the text length), for callers
// that run once per variant and want to reuse their storage. Returns true
// when at least one position is protected.
bool FillProtectedPositions(TextView text, std::vector<uint8_t>& marks);
