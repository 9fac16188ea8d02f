/*
 * Finds bracket partners and top-level bars by scanning outwards from a position, without building
 * a parse tree. FindMatchingBracket picks a scanner by the character at the position. Curly and
 * square brackets use plain depth counting, while the angle scanners call back into
 * FindMatchingBracket to jump over groups. That recursion ends after one step, because they call
 * it only on curly or square brackets. FindTopLevelBar uses the same jump.
 */
#include "platform/bracket_matching.h"

#include <algorithm>

namespace {

// Other bracket kinds count as plain characters. For "{a{b}c}" with pos 0 and high 7, depth rises
// to 1 at index 2, falls to 0 at 4, and index 6 is returned.
int MatchForward(TextView text, int pos, int high, char16_t open, char16_t close) {
    int depth = 0;
    const int end = std::min(high, static_cast<int>(text.size()));
    for (int i = pos + 1; i < end; ++i) {
        if (text[i] == open) {
            ++depth;
        } else if (text[i] == close) {
            if (depth == 0)
                return i;
            --depth;
        }
    }
    return -1;
}

int MatchBackward(TextView text, int low, int pos, char16_t open, char16_t close) {
    int depth = 0;
    for (int i = pos - 1; i >= std::max(low, 0); --i) {
        if (text[i] == close) {
            ++depth;
        } else if (text[i] == open) {
            if (depth == 0)
                return i;
            --depth;
        }
    }
    return -1;
}

// "<" forwards: nested angle pairs are counted, complete {...} and [...]
// groups are jumped over, and a "}" means the "<" was no opening of a pair.
int MatchAngleForward(TextView text, int low, int high, int pos) {
    int depth = 0;
    const int last = std::min(high, static_cast<int>(text.size()) - 1);
    for (int i = pos + 1; i <= last; ++i) {
        switch (text[i]) {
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
            // The index lands on the group's closing bracket and the loop steps past it, so a ">"
            // inside is not counted: "<{a>b}>" with pos 0 and high 6 gives 6, not 3.
            i = FindMatchingBracket(text, low, high, i);
            if (i < 0)
                return -1;
            break;
        default:
            break;
        }
    }
    return -1;
}

// Mirrors MatchAngleForward: a group is met at its closing bracket, and the jump lands on its
// opener, from which the scan goes on leftwards.
int MatchAngleBackward(TextView text, int low, int high, int pos) {
    int depth = 0;
    for (int i = pos - 1; i >= std::max(low, 0); --i) {
        switch (text[i]) {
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
            i = FindMatchingBracket(text, low, high, i);
            if (i < 0)
                return -1;
            break;
        default:
            break;
        }
    }
    return -1;
}

} // namespace

int FindMatchingBracket(TextView text, int low, int high, int pos) {
    if (pos < 0 || pos >= static_cast<int>(text.size()))
        return -1;
    switch (text[pos]) {
    case u'{':
        return MatchForward(text, pos, high, u'{', u'}');
    case u'[':
        return MatchForward(text, pos, high, u'[', u']');
    case u'}':
        return MatchBackward(text, low, pos, u'{', u'}');
    case u']':
        return MatchBackward(text, low, pos, u'[', u']');
    case u'<':
        return MatchAngleForward(text, low, high, pos);
    case u'>':
        return MatchAngleBackward(text, low, high, pos);
    default:
        return -1;
    }
}

// Passing -1 as `from` includes index 0: "{a|b}|c" with `to` 7 jumps from 0 to 4 and returns 5.
// Angle brackets do not hide a bar.
int FindTopLevelBar(TextView text, int from, int to) {
    const int end = std::min(to, static_cast<int>(text.size()));
    for (int i = std::max(from + 1, 0); i < end; ++i) {
        const char16_t ch = text[i];
        if (ch == u'|')
            return i;
        if (ch == u'{' || ch == u'[') {
            i = FindMatchingBracket(text, from, to, i);
            if (i < 0)
                return -1;
        }
    }
    return -1;
}
