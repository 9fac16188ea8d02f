#pragma once
// Which bracket pair the template editor highlights for a caret, and which
// bars of that group stand at its top level.

#include "platform/text.h"

#include <vector>

struct BracketPairHighlight {
    int open = -1;         // position of the opening bracket, -1 for none
    int close = -1;        // position of the closing bracket, -1 for none
    int kind = -1;         // 0 braces, 1 square brackets, -1 none
    std::vector<int> bars; // the group's top-level bars
    bool IsEmpty() const { return kind < 0; }
    bool operator==(const BracketPairHighlight&) const = default;
};

// The pair for a caret at `caret` with nothing selected. The bracket taken
// is, in this order: a "{" or "[" before the caret, a bracket at the caret,
// a "}" or "]" before the caret; its partner is searched over the whole
// text. Bars count as top level when no "{" or "[" between the pair is open
// at their place (counted character by character).
BracketPairHighlight FindBracketPairHighlight(TextView text, int caret);
