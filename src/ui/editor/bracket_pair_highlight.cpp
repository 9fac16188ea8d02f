/*
 * Picks one bracket next to the caret, gets its partner from FindMatchingBracket, then walks the
 * text between them for the bars at depth zero. When no bracket or no partner is found, the result
 * keeps its defaults and IsEmpty() is true.
 */
#include "ui/editor/bracket_pair_highlight.h"

#include "platform/bracket_matching.h"

namespace {

bool IsOpening(char16_t ch) {
    return ch == u'{' || ch == u'[';
}

bool IsClosing(char16_t ch) {
    return ch == u'}' || ch == u']';
}

} // namespace

BracketPairHighlight FindBracketPairHighlight(TextView text, int caret) {
    BracketPairHighlight result;
    const int length = static_cast<int>(text.size());
    if (caret < 0 || caret > length)
        return result;
    const char16_t before = caret > 0 ? text[caret - 1] : u'\0';
    const char16_t at = caret < length ? text[caret] : u'\0';
    int taken = -1;
    // In "[a]{b}" with the caret at 3, "]" is before it and "{" at it, so the brace at 3 is taken.
    if (IsOpening(before))
        taken = caret - 1;
    else if (IsOpening(at) || IsClosing(at))
        taken = caret;
    else if (IsClosing(before))
        taken = caret - 1;
    if (taken < 0)
        return result;

    // The high bound is one past the text, so that a closing bracket at the
    // very end is found too.
    const int partner = FindMatchingBracket(text, 0, length, taken);
    if (partner < 0)
        return result;
    result.open = std::min(taken, partner);
    result.close = std::max(taken, partner);
    result.kind = text[result.open] == u'{' ? 0 : 1;

    // In "{a|[b|c]|d}" the bars at 2 and 8 are kept; the one at 5 has depth 1.
    int depth = 0;
    for (int i = result.open + 1; i < result.close; ++i) {
        const char16_t ch = text[i];
        if (IsOpening(ch))
            ++depth;
        else if (IsClosing(ch))
            --depth;
        else if (ch == u'|' && depth == 0)
            result.bars.push_back(i);
    }
    return result;
}
