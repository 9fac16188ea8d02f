#include "links/anchor_occurrences.h"

#include <algorithm>

bool IsAnchorSeparator(char16_t ch) {
    switch (ch) {
    case u'.':
    case u',':
    case u'!':
    case u'?':
    case u':':
    case u';':
    case u'(':
    case u')':
    case u' ':
    case u'\r':
    case u'\n':
    case u'\t':
    case u'/':
        return true;
    default:
        return false;
    }
}

namespace {

bool Marked(const std::vector<uint8_t>& marks, size_t at) {
    return at < marks.size() && marks[at];
}

bool AnyMarked(const std::vector<uint8_t>& marks, size_t from, size_t to) {
    for (size_t i = from; i < to && i < marks.size(); ++i) {
        if (marks[i])
            return true;
    }
    return false;
}

} // namespace

bool AnchorMarksAllow(const AnchorMarks& marks, size_t at, size_t length) {
    if (Marked(marks.protectedPositions, at) || Marked(marks.excludedPositions, at))
        return false;
    // A link inside a link is invalid HTML: skip an occurrence that starts
    // in, or runs into, an existing link element.
    return !AnyMarked(marks.insideLinks, at, at + length);
}

bool AnchorCanHideOccurrences(TextView anchor) {
    // Occurrences at x and x + p overlap only when p is a period of the
    // anchor; the later one is a whole word only when anchor[p - 1] is a
    // separator.
    const size_t m = anchor.size();
    for (size_t p = 1; p < m; ++p) {
        if (IsAnchorSeparator(anchor[p - 1]) && anchor.substr(p) == anchor.substr(0, m - p))
            return true;
    }
    return false;
}

std::vector<int32_t> ScanAnchorOccurrences(TextView anchor, TextView lowerText, int32_t start,
                                           const AnchorMarks& marks) {
    std::vector<int32_t> positions;
    const size_t m = anchor.size();
    const size_t n = lowerText.size();
    if (m == 0)
        return positions;
    size_t s = static_cast<size_t>(std::max(start, 0));
    while (s < n) {
        const size_t x = lowerText.find(anchor, s);
        if (x == TextView::npos)
            break;
        s = x + m; // occurrences of one anchor never overlap
        if (x > 0 && !IsAnchorSeparator(lowerText[x - 1]))
            continue;
        if (x + m < n && !IsAnchorSeparator(lowerText[x + m]))
            continue;
        if (AnchorMarksAllow(marks, x, m))
            positions.push_back(static_cast<int32_t>(x));
    }
    return positions;
}
