/*
 * Judges a template's brackets and rewrites its shared separators with plain index scans.
 * CheckBrackets wraps the text in braces and passes it to Group, which calls itself for nested
 * groups and Separators for [...] groups, and stops at the first fault it meets. ExpandSeparators
 * goes through the '[' signs from left to right and replaces each closed group with the result of
 * RewriteGroup.
 */
#pragma once
// Plain, literal versions of the checker and the separator rewriting, written
// straight from the rules with the scanning bracket matchers. They are slow
// (quadratic, recursive) and serve only as the gold standard that the fast
// implementations are compared with on many small templates.

#include "platform/bracket_matching.h"
#include "template/check_result.h"

#include <string>

namespace reference {

// Positions count from open, and Group adds its own index back. The last item ends at no bar, so
// its trailing '>' needs no '<': [a|b>] passes.
inline CheckResult Separators(TextView w, int open, int close) {
    int bar = FindTopLevelBar(w, open, close);
    if (w[open + 1] == u'<' &&
        FindMatchingBracket(w, open + 1, bar != -1 ? bar : close, open + 1) == -1)
        return {1, 7};
    int start = open;
    while (bar != -1) {
        if (w[bar - 1] == u'>' && FindMatchingBracket(w, start, bar - 1, bar - 1) == -1)
            return {bar - 1 - open, 7};
        start = bar;
        bar = FindTopLevelBar(w, bar, close);
    }
    return {};
}

inline CheckResult Group(TextView w, int open, int close) {
    CheckResult result;
    int square = 0;
    int brace = 0;
    const int length = static_cast<int>(w.size());
    for (int b = open + 1; b < close;) {
        switch (w[b]) {
        case u'[': {
            ++square;
            // The search spans the whole text, not just this group, so a ']' past close can be
            // found and the '}' between them gives code 5, as in {x[a}b]}.
            const int m = FindMatchingBracket(w, 0, length - 1, b);
            if (m == -1)
                return {b, 4};
            const CheckResult s = Separators(w, b, m);
            if (s.code == 7)
                return {b + s.position, 7};
            result = Group(w, b, m);
            if (result.code != 0)
                return result;
            // Goes on at the closing bracket without ++b, so that its own case takes the counter
            // back down.
            b = m;
            continue;
        }
        case u'{': {
            ++brace;
            const int m = FindMatchingBracket(w, 0, length - 1, b);
            if (m == -1)
                return {b, 3};
            result = Group(w, b, m);
            if (result.code != 0)
                return result;
            b = m;
            continue;
        }
        case u']':
            if (--square < 0)
                return {b, w[open] == u'{' && open != 0 ? 6 : 2};
            break;
        case u'}':
            if (--brace < 0) {
                if (w[open] == u'[')
                    return {b, 5};
                if (open == 0)
                    return {b, 1};
                result.position = b;
                return result;
            }
            break;
        default:
            break;
        }
        ++b;
    }
    return result;
}

inline CheckResult CheckBrackets(TextView text) {
    // The closing index is simply the last character, so an early '}' is met inside the scan: {a}}
    // becomes {{a}}} and the brace at 4 gives code 1.
    const Text w = u"{" + Text(text) + u"}";
    return Group(w, 0, static_cast<int>(w.size()) - 1);
}

// The group at the start of `group` rewritten as one step of the separator
// expansion does it.
inline Text RewriteGroup(Text group) {
    if (group.size() < 2 || group[1] != u'<')
        return group;
    const int g = FindMatchingBracket(group, 1, static_cast<int>(group.size()) - 1, 1);
    if (g == -1)
        return group;
    const Text separator = group.substr(1, g);
    group.erase(1, g);
    int bar = FindTopLevelBar(group, 0, static_cast<int>(group.size()) - 1);
    while (bar != -1) {
        // An item ending in '>' keeps its own separator. In [<, >x|y|z] the first bar is at 2 once
        // the separator is cut out, and the insertion moves it to 6.
        if (group[bar - 1] != u'>') {
            group.insert(bar, separator);
            bar += static_cast<int>(separator.size());
        }
        bar = FindTopLevelBar(group, bar, static_cast<int>(group.size()) - 1);
    }
    return group;
}

inline Text ExpandSeparators(Text text) {
    size_t pos = text.find(u'[');
    while (pos != Text::npos) {
        const int m =
            FindMatchingBracket(text, 0, static_cast<int>(text.size()) - 1, static_cast<int>(pos));
        if (m != -1) {
            const Text rewritten = RewriteGroup(text.substr(pos, m - pos + 1));
            text.replace(pos, m - pos + 1, rewritten);
        }
        // Going on just inside the rewritten group also reaches groups in the copied separators:
        // [a<[<1>x|y]>|b] becomes [a<[x<1>|y]>|b].
        pos = text.find(u'[', pos + 1);
    }
    return text;
}

} // namespace reference
