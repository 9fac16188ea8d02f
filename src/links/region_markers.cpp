// Marker removal runs two passes, "/!" first and "!/" second, over the
// text. Removing characters that are not brackets never changes which
// characters lie inside tags, so the tag positions are computed once and
// carried along with the characters that stay.

#include "links/region_markers.h"

#include "postprocess/protected_positions.h"

#include <cstdint>
#include <cstring>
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

// True when a "/!" or "!/" stands anywhere in the text. Most texts have no
// "!" next to a "/" at all, so the scan looks for "!" four units at a time
// and looks at the neighbours only where one is found.
bool HasMarker(TextView text) {
    constexpr uint64_t kBangs = 0x0021002100210021ull;
    constexpr uint64_t kOnes = 0x0001000100010001ull;
    constexpr uint64_t kHighs = 0x8000800080008000ull;
    const auto isMarkerAt = [&](size_t i) {
        return text[i] == u'!' &&
               ((i > 0 && text[i - 1] == u'/') || (i + 1 < text.size() && text[i + 1] == u'/'));
    };
    size_t i = 0;
    for (; i + 4 <= text.size(); i += 4) {
        uint64_t units;
        std::memcpy(&units, text.data() + i, sizeof units);
        const uint64_t x = units ^ kBangs; // a zero unit where a "!" stands
        if (((x - kOnes) & ~x & kHighs) == 0)
            continue;
        for (size_t k = i; k < i + 4; ++k) {
            if (isMarkerAt(k))
                return true;
        }
    }
    for (; i < text.size(); ++i) {
        if (isMarkerAt(i))
            return true;
    }
    return false;
}

} // namespace

void RemoveRegionMarkers(Text& text) {
    if (!HasMarker(text))
        return;
    std::vector<uint8_t> insideTags = ProtectedPositions(text);
    insideTags.resize(text.size(), 0);
    RemoveMarker(text, insideTags, u'/', u'!');
    RemoveMarker(text, insideTags, u'!', u'/');
}
