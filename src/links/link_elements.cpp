/*
 * Marks link elements in one pass from left to right, where the search for an opening and the
 * search for its close take turns. A further "<a" met before the close therefore opens nothing of
 * its own.
 */
#include "links/link_elements.h"

#include "links/link_white_space.h"

namespace {

constexpr size_t kNone = TextView::npos;

size_t FindLinkStart(TextView text, size_t from) {
    for (size_t at = text.find(u"<a", from); at != kNone; at = text.find(u"<a", at + 1)) {
        // The third character keeps "<abbr>" from counting as a link; a "<a" that ends the text
        // has none and is passed over.
        if (at + 2 < text.size() && (text[at + 2] == u'>' || IsLinkWhiteSpace(text[at + 2])))
            return at;
    }
    return kNone;
}

// The index just past the "</a>" that closes an element opened before
// `from`, or the text length when there is none.
size_t FindLinkEnd(TextView text, size_t from) {
    for (size_t at = text.find(u"</a", from); at != kNone; at = text.find(u"</a", at + 1)) {
        size_t i = at + 3;
        while (i < text.size() && IsLinkWhiteSpace(text[i]))
            ++i;
        if (i < text.size() && text[i] == u'>')
            return i + 1;
    }
    return text.size();
}

} // namespace

std::vector<uint8_t> LinkElementPositions(TextView lowerText) {
    std::vector<uint8_t> marks(lowerText.size(), 0);
    size_t from = 0;
    while (true) {
        const size_t start = FindLinkStart(lowerText, from);
        if (start == kNone)
            break;
        const size_t end = FindLinkEnd(lowerText, start + 2);
        // `end` is exclusive and at most the text length: "x<a>y</a>z" gives start 1 and end 9, so
        // 1 to 8 are marked.
        for (size_t i = start; i < end; ++i)
            marks[i] = 1;
        from = end;
    }
    return marks;
}
