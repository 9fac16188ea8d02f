// Builds the pair index with one stack per bracket kind. For an opening
// bracket, the first closing bracket of its kind at nesting depth 0 after it
// is exactly the one that pops it off a stack that counts only that kind; for
// a closing bracket, the nearest unmatched opening one before it is exactly
// the one it pops. So the stack pairing reproduces both scanning directions of
// FindMatchingBracket, and a bounded search succeeds exactly when the partner
// lies inside the bound.

#include "template/bracket_pairs.h"

#include <algorithm>

namespace SyntaxStringGenerator {

BracketPairs::BracketPairs(TextView text) : m_text(text), m_partner(text.size(), -1) {
    std::vector<int> braces;
    std::vector<int> squares;
    const int n = size();
    for (int i = 0; i < n; ++i) {
        switch (text[i]) {
        case u'{':
            braces.push_back(i);
            break;
        case u'[':
            squares.push_back(i);
            break;
        case u'}':
            if (!braces.empty()) {
                m_partner[i] = braces.back();
                m_partner[braces.back()] = i;
                braces.pop_back();
            }
            break;
        case u']':
            if (!squares.empty()) {
                m_partner[i] = squares.back();
                m_partner[squares.back()] = i;
                squares.pop_back();
            }
            break;
        default:
            break;
        }
    }
}

int BracketPairs::Match(int low, int high, int pos) const {
    if (pos < 0 || pos >= size())
        return -1;
    switch (m_text[pos]) {
    case u'{':
    case u'[':
        return ForwardMatch(pos, std::min(high, size()));
    case u'}':
    case u']':
        return BackwardMatch(pos, std::max(low, 0));
    case u'<':
        return AngleForward(low, high, pos);
    case u'>':
        return AngleBackward(low, high, pos);
    default:
        return -1;
    }
}

// "<" forwards: nested angle pairs are counted, complete groups are jumped
// over (bounded by high), a "}" means there is no partner.
int BracketPairs::AngleForward(int low, int high, int pos) const {
    int depth = 0;
    const int last = std::min(high, size() - 1);
    for (int i = pos + 1; i <= last; ++i) {
        switch (m_text[i]) {
        case u'<':
            ++depth;
            break;
        case u'>':
            if (depth == 0)
                return i;
            --depth;
            break;
        case u'}':
            return -1;
        case u'{':
        case u'[':
            i = Match(low, high, i);
            if (i < 0)
                return -1;
            break;
        default:
            break;
        }
    }
    return -1;
}

// ">" backwards: nested angle pairs are counted, complete groups are jumped
// back over (bounded by low), a "{" means there is no partner.
int BracketPairs::AngleBackward(int low, int high, int pos) const {
    int depth = 0;
    for (int i = pos - 1; i >= std::max(low, 0); --i) {
        switch (m_text[i]) {
        case u'>':
            ++depth;
            break;
        case u'<':
            if (depth == 0)
                return i;
            --depth;
            break;
        case u'{':
            return -1;
        case u'}':
        case u']':
            i = Match(low, high, i);
            if (i < 0)
                return -1;
            break;
        default:
            break;
        }
    }
    return -1;
}

int BracketPairs::TopLevelBar(int from, int to) const {
    const int end = std::min(to, size());
    for (int i = std::max(from + 1, 0); i < end; ++i) {
        const char16_t ch = m_text[i];
        if (ch == u'|')
            return i;
        if (ch == u'{' || ch == u'[') {
            i = ForwardMatch(i, end);
            if (i < 0)
                return -1;
        }
    }
    return -1;
}

bool IsProperlyNested(TextView text, int first, int last) {
    std::vector<char16_t> open;
    for (int i = std::max(first, 0); i <= last && i < static_cast<int>(text.size()); ++i) {
        const char16_t ch = text[i];
        if (ch == u'{' || ch == u'[') {
            open.push_back(ch);
        } else if (ch == u'}' || ch == u']') {
            const char16_t expected = ch == u'}' ? u'{' : u'[';
            if (open.empty() || open.back() != expected)
                return false;
            open.pop_back();
        }
    }
    return open.empty();
}

} // namespace SyntaxStringGenerator
