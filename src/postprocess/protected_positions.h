#pragma once
// The positions of a text that lie inside HTML tags: every position from a
// "<" through its matching ">" inclusive, the match found backwards from each
// ">" with FindMatchingBracket. Used by autocorrection and link insertion.

#include "platform/text.h"

#include <cstdint>
#include <vector>

// One entry per character of `text`: 1 when protected, 0 otherwise.
std::vector<uint8_t> ProtectedPositions(TextView text);
