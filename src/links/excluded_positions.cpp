// Finding the marked regions. The scan looks for the next opening and
// closing markers from a scan position; "/!/" and "!/!" share their "!", in
// which case the second marker is searched again past the first. Marking
// stops as soon as it meets a position that is already marked, so a closing
// marker without an opening one protects only back to the previous region.

#include "links/excluded_positions.h"

#include <algorithm>

namespace {

constexpr size_t kNone = TextView::npos;

size_t FindMarker(TextView text, TextView marker, size_t from,
                  const std::vector<uint8_t>& insideTags) {
    for (size_t at = text.find(marker, from); at != kNone; at = text.find(marker, at + 1)) {
        if (at >= insideTags.size() || !insideTags[at])
            return at;
    }
    return kNone;
}

void MarkForward(std::vector<uint8_t>& marks, size_t from, size_t to) {
    for (size_t i = from; i <= to && i < marks.size(); ++i) {
        if (marks[i])
            return;
        marks[i] = 1;
    }
}

void MarkBackward(std::vector<uint8_t>& marks, size_t from) {
    for (size_t i = std::min(from, marks.size() - 1) + 1; i-- > 0;) {
        if (marks[i])
            return;
        marks[i] = 1;
    }
}

} // namespace

std::vector<uint8_t> ExcludedPositions(TextView text, const std::vector<uint8_t>& insideTags) {
    std::vector<uint8_t> marks(text.size(), 0);
    size_t scan = 0;
    while (true) {
        size_t open = FindMarker(text, u"/!", scan, insideTags);
        size_t close = FindMarker(text, u"!/", scan, insideTags);
        if (open == kNone && close == kNone)
            break;
        if (open != kNone && close != kNone && (open + 1 == close || close + 1 == open)) {
            if (open < close)
                close = FindMarker(text, u"!/", open + 2, insideTags);
            else
                open = FindMarker(text, u"/!", close + 2, insideTags);
        }
        if (open != kNone && close == kNone) {
            MarkForward(marks, open, marks.size() - 1);
            scan = open + 2;
        } else if (open != kNone && close > open) {
            MarkForward(marks, open, close + 1);
            scan = close + 2;
        } else {
            MarkBackward(marks, close + 1);
            scan = close + 2;
        }
    }
    return marks;
}
