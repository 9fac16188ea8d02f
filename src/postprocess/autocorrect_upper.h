#pragma once
// Upper-casing with tag skipping, for the two capital-letter rules: when the
// character to capitalise opens a tag ("<"), the tag and the blanks after it
// are passed over (a row of tags included) and the first character after
// them is capitalised instead.
//
// Lives for the two rules that use it, which change letters only, never the
// text length or its brackets; so "<" partners found once stay valid.

#include "platform/text.h"

#include <vector>

namespace autocorrect {

// For every position p that holds "<": the position of its ">" as
// FindMatchingBracket(text, 0, length - 1, p) gives it, or -1; found for all
// of them in one linear pass. Other positions hold unspecified values.
std::vector<int> OpeningAngleMatches(TextView text);

// Where a forward scan for ">" that starts at each position i (0 ... length)
// stops, or -1; the partner of the "<" at p is entry p + 1. The table lives
// per thread and stays valid until the next call on the same thread.
const std::vector<int>& BuildForwardStops(TextView text);

class TagSkippingUpperCaser {
public:
    explicit TagSkippingUpperCaser(Text& text);

    // Capitalises the character at `pos`, or the first one after the tags
    // that start there. Changes nothing when a tag has no ">" or nothing
    // but blanks follows it.
    void UpperAt(std::size_t pos);

private:
    int MatchOfOpeningAngle(std::size_t pos);

    Text& m_text;
    // Characters the direct bracket searches may still scan before a table
    // of all "<" partners (one linear pass) becomes the cheaper way.
    long long m_scanBudget;
    // Once built (per thread, reused): where a forward scan for ">" that
    // starts at i stops; the partner of the "<" at p is entry p + 1.
    const std::vector<int>* m_forward = nullptr;
};

} // namespace autocorrect
