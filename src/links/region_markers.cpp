// Marker removal runs two passes, "/!" first and "!/" second, over the
// text. Removing characters that are not brackets never changes which
// characters lie inside tags, so the tag positions are computed once and
// carried along with the characters that stay.

#include "links/region_markers.h"

#include "postprocess/protected_positions.h"

#include <cstdint>
#include <vector>

namespace {

void RemoveMarker(Text& text, std::vector<uint8_t>& insideTags, char16_t first, char16_t second) {
    Text kept;
    std::vector<uint8_t> keptTags;
    kept.reserve(text.size());
    keptTags.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (i + 1 < text.size() && text[i] == first && text[i + 1] == second && !insideTags[i]) {
            ++i;
            continue;
        }
        kept += text[i];
        keptTags.push_back(insideTags[i]);
    }
    text = std::move(kept);
    insideTags = std::move(keptTags);
}

} // namespace

void RemoveRegionMarkers(Text& text) {
    if (text.find(u"/!") == Text::npos && text.find(u"!/") == Text::npos)
        return;
    std::vector<uint8_t> insideTags = ProtectedPositions(text);
    insideTags.resize(text.size(), 0);
    RemoveMarker(text, insideTags, u'/', u'!');
    RemoveMarker(text, insideTags, u'!', u'/');
}
