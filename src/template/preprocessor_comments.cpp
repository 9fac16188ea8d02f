// Comment markers. The scan walks the markers left to right: a comment runs
// from its "/#" to the first "#/" after it; the first comment may not close
// on the "#" of its own opening (the text "/#/" opens a comment and does not
// close it), while a later one closes on the first "#/" found from its "/#"
// onwards. Between comments, a "#/" is a stray closing marker.

#include "template/preprocessor_comments.h"

#include "template/preprocessor_text.h"

#include <utility>
#include <vector>

namespace {

constexpr TextView kOpen = u"/#";
constexpr TextView kClose = u"#/";

} // namespace

CheckResult BlankComments(Text& text) {
    const TextView view = text;
    const int firstOpen = Find(view, kOpen, 0);
    int close = Find(view, kClose, 0);
    if (firstOpen < 0 && close < 0)
        return {};
    if (firstOpen < 0 || (close >= 0 && close < firstOpen))
        return {close, 120};
    if (close == firstOpen + 1)
        close = Find(view, kClose, firstOpen + 2);
    if (close < 0)
        return {firstOpen + 2, 121};

    std::vector<std::pair<int, int>> comments; // first and last position
    int open = firstOpen;
    for (;;) {
        comments.emplace_back(open, close + 1);
        const int nextOpen = Find(view, kOpen, close + 2);
        const int nextClose = Find(view, kClose, close + 2);
        if (nextOpen < 0 && nextClose < 0)
            break;
        if (nextOpen < 0 || (nextClose >= 0 && nextClose < nextOpen))
            return {nextClose, 120};
        open = nextOpen;
        close = Find(view, kClose, open);
        if (close < 0)
            return {open + 2, 121};
    }
    for (const auto& [first, last] : comments) {
        for (int i = first; i <= last; ++i)
            text[static_cast<size_t>(i)] = kCommentPlaceholder;
    }
    return {};
}
