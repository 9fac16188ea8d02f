#pragma once
// Constant sets: definition lines "#const = { value1 | value2 | ... }" and
// uses "%const%[n]". With k sets the text becomes a choice between k copies,
// copy i taking its values from set i.

#include "platform/text.h"
#include "template/check_result.h"

#include <vector>

struct ConstantSets {
    // Each set holds its values exactly as written between the delimiters.
    std::vector<std::vector<Text>> sets;
    // The size of the first set; every other set must have as many values.
    size_t expectedSize = 0;
};

// Reads the definitions and validates the uses of `text`. Faults (codes
// 102-112) carry the position of the offending character; a use whose index
// is missing at the end of its line is code 108 without a position.
CheckResult ParseConstants(TextView text, ConstantSets& constants);

// When at least one set exists: deletes every line holding "#const" and
// builds "{" + copy 1 + "|" + ... + "}" where each "%const%[n]" use of copy i
// is replaced by value n of set i. A use that is malformed or names a value
// the sets lack (it can only arise from substituted variables) is code 117
// at position 0, and so is a result longer than kMaxProcessedLength.
CheckResult SubstituteConstants(Text& text, const ConstantSets& constants);
