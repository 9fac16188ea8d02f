// Rewrites the shared separator of permutation groups into per-item
// separators: [<S>a|b|c] becomes [a<S>|b<S>|c], and an item that already ends
// in ">" (its own separator) keeps it.
//
// Rewriting one group depends only on its own top level (its first
// character, the "<" partner scanned at that level, its top-level bars and the
// character before each), and a rewritten nested group is still one complete
// group with the same brackets at its ends. So the groups can be rewritten in
// one left-to-right pass that keeps a stack of the groups it is inside: the
// separator S of a group is streamed into a buffer of its own (nested groups
// inside it rewritten on the way) and copied in before every qualifying
// top-level bar. The pass is linear in the output, keeps its own stack and
// never copies the text per group.

#include "template/bracket_pairs.h"
#include "template/template_text.h"

#include <deque>

namespace SyntaxStringGenerator {

namespace {

struct OpenGroup {
    int close = -1;       // position of the closing bracket
    bool square = false;  // a [...] group (only these are rewritten)
    Text* home = nullptr; // the output the group belongs to
    Text* out = nullptr;  // where its characters go now (home, or the separator)
    Text separator;       // the rewritten leading <...>, if any
    bool hasSeparator = false;
    int separatorEnd = -1; // position of the separator's ">" while inside it
    char16_t last = u'[';  // last character at this group's level, S removed
};

} // namespace

Text ExpandSeparators(TextView text) {
    const BracketPairs pairs(text);
    const int n = pairs.size();
    Text result;
    result.reserve(text.size() + text.size() / 8);

    // Groups the pass is inside; a deque keeps the separator buffers in place
    // while groups are pushed and popped.
    std::deque<OpenGroup> open;
    auto target = [&]() -> Text& { return open.empty() ? result : *open.back().out; };

    for (int i = 0; i < n; ++i) {
        const char16_t ch = text[i];
        if (!open.empty() && i == open.back().close) {
            const char16_t closing = ch;
            Text& out = *open.back().out;
            out += closing;
            open.pop_back();
            if (!open.empty())
                open.back().last = closing;
            continue;
        }
        if (ch == u'{' || ch == u'[') {
            const int close = pairs.ForwardMatch(i, n);
            // Only a group that lies wholly inside the current one is entered.
            if (close != -1 && (open.empty() || close < open.back().close)) {
                Text& out = target();
                out += ch;
                OpenGroup& group = open.emplace_back();
                group.close = close;
                group.square = ch == u'[';
                group.home = &out;
                group.out = &out;
                if (group.square && i + 1 < close && text[i + 1] == u'<') {
                    const int end = pairs.Match(i + 1, close, i + 1);
                    if (end != -1) {
                        group.hasSeparator = true;
                        group.separatorEnd = end;
                        group.out = &group.separator;
                    }
                }
                continue;
            }
        }
        OpenGroup* group = open.empty() ? nullptr : &open.back();
        if (group != nullptr && group->square && ch == u'|' && group->hasSeparator &&
            group->separatorEnd == -1 && group->last != u'>') {
            *group->out += group->separator;
        }
        target() += ch;
        if (group != nullptr) {
            group->last = ch;
            if (i == group->separatorEnd) {
                // The separator is complete: the group goes on in its parent's
                // output, as if the separator had never been there.
                group->separatorEnd = -1;
                group->out = group->home;
                group->last = u'[';
            }
        }
    }
    return result;
}

} // namespace SyntaxStringGenerator
