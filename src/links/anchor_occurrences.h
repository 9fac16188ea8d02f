#pragma once
// Where an anchor phrase may be linked in a lower-cased text: the rules that
// do not depend on the positions other links have taken.

#include "platform/text.h"

#include <cstdint>
#include <vector>

// Characters that end a word around an anchor.
bool IsAnchorSeparator(char16_t ch);

// Positions of the text that take no link: inside tags or marked regions
// (no occurrence may start there) and inside link elements (no occurrence
// may touch them). Shorter vectors leave the rest of the text unmarked.
struct AnchorMarks {
    const std::vector<uint8_t>& protectedPositions;
    const std::vector<uint8_t>& excludedPositions;
    const std::vector<uint8_t>& insideLinks;
};

// True when an occurrence of `length` characters at `at` starts outside
// tags, regions and link elements and runs into no link element. Word
// boundaries are not checked here.
bool AnchorMarksAllow(const AnchorMarks& marks, size_t at, size_t length);

// True when some overlapping pair of occurrences of `anchor` could hide a
// whole-word occurrence: the anchor repeats itself after a separator, as
// "ha ha" does. Only for such anchors does an occurrence that is rejected
// move the search past another that would be taken.
bool AnchorCanHideOccurrences(TextView anchor);

// The admissible starts of `anchor` at or after `start`, ascending: the
// occurrences found one after another, each search resuming past the last
// occurrence (so they never overlap), that are whole words and pass the
// marks.
std::vector<int32_t> ScanAnchorOccurrences(TextView anchor, TextView lowerText, int32_t start,
                                           const AnchorMarks& marks);
