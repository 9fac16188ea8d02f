#pragma once
// A one-pass index of the {...} and [...] pairs of a text, so that the
// checker and the separator rewriting can answer the questions of
// FindMatchingBracket and FindTopLevelBar in constant time per jump instead of
// rescanning the text. Every query gives exactly the answer the scanning
// operations of bracket_matching.h give for the same bounds; the index only
// makes deeply nested or very long templates linear instead of quadratic.
//
// The index refers to the text it was built from; that text must outlive it
// and stay unchanged.

#include "platform/text.h"

#include <vector>

namespace SyntaxStringGenerator {

class BracketPairs {
public:
    explicit BracketPairs(TextView text);

    TextView text() const { return m_text; }
    int size() const { return static_cast<int>(m_text.size()); }

    // The partner of the "{" or "[" at `pos` scanning pos+1 ... high-1, as
    // FindMatchingBracket does for an opening bracket; -1 if none.
    int ForwardMatch(int pos, int high) const {
        const int partner = m_partner[pos];
        return partner > pos && partner < high ? partner : -1;
    }
    // The partner of the "}" or "]" at `pos` scanning pos-1 ... low; -1 if none.
    int BackwardMatch(int pos, int low) const {
        const int partner = m_partner[pos];
        return partner >= 0 && partner < pos && partner >= low ? partner : -1;
    }

    // FindMatchingBracket (text, low, high, pos) for every kind of bracket.
    int Match(int low, int high, int pos) const;
    // FindTopLevelBar (text, from, to).
    int TopLevelBar(int from, int to) const;

private:
    int AngleForward(int low, int high, int pos) const;
    int AngleBackward(int low, int high, int pos) const;

    TextView m_text;
    // For every bracket of the two group kinds, its partner of the same kind
    // over the whole text (counting only that kind), or -1.
    std::vector<int> m_partner;
};

// True when the {...} and [...] brackets of text[first ... last] nest
// properly: every closing bracket closes the innermost open group, which must
// be of its own kind, and nothing stays open.
bool IsProperlyNested(TextView text, int first, int last);

} // namespace SyntaxStringGenerator
