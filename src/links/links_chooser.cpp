// The pick loop shared by every chooser.
//
// After each pick the working list is thinned so that no later pick can
// overlap it: every position whose own occurrence would share a character
// with the picked one (p .. p+m-1) goes, p itself included, so an anchor
// contained in another one ("tea" in "green tea") is never linked twice
// over. Then the option rules remove the picked entry (identical URLs) or
// every anchor with the picked text (identical anchors).

#include "links/links_chooser.h"

#include "links/frequency_expansion.h"
#include "links/links_chooser_in_order.h"
#include "links/links_chooser_random.h"

#include <algorithm>
#include <utility>

namespace {

// Removes every position q whose occurrence q .. q+len-1 overlaps
// p .. p+m-1, that is p-len < q < p+m.
void RemoveOverlapping(std::vector<LinkRecord>& work, int64_t p, int64_t m) {
    for (LinkRecord& link : work) {
        for (AnchorRecord& anchor : link.Anchors) {
            const int64_t len = static_cast<int64_t>(anchor.Text.size());
            auto first = std::upper_bound(anchor.Positions.begin(), anchor.Positions.end(),
                                          p - std::max<int64_t>(len, 1));
            auto last =
                std::lower_bound(first, anchor.Positions.end(), p + std::max<int64_t>(m, 1));
            anchor.Positions.erase(first, last);
        }
    }
}

void RemoveEmptyAnchors(LinkRecord& link) {
    std::erase_if(link.Anchors, [](const AnchorRecord& a) { return a.Positions.empty(); });
}

} // namespace

CLinksChooserBase::CLinksChooserBase(const LinkGroupOptions& options,
                                     std::vector<LinkRecord> candidates)
    : TotalLinks(options.TotalLinks), Candidates(std::move(candidates)),
      DoNotAllowLinksWithIdenticalUrls(options.DoNotAllowLinksWithIdenticalUrls),
      DoNotAllowLinksWithIdenticalAnchors(options.DoNotAllowLinksWithIdenticalAnchors),
      FrequencyOptions(options.FrequencyOptions) {}

void CLinksChooserBase::SelectLinks(std::vector<LinkRecord>& results) {
    std::vector<LinkRecord> work =
        FrequencyOptions == 1 ? ExpandByFrequency(Candidates) : Candidates;
    // Entries without a usable anchor can never be picked.
    for (LinkRecord& link : work)
        RemoveEmptyAnchors(link);
    std::erase_if(work, [](const LinkRecord& l) { return l.Anchors.empty(); });

    while (!work.empty() && std::cmp_less(results.size(), TotalLinks)) {
        const size_t linkIndex = ChooseLink(work);
        const LinkRecord& link = work[linkIndex];
        const AnchorRecord& anchor = link.Anchors[ChooseAnchor(link.Anchors)];
        const int32_t position = anchor.Positions[ChoosePosition(anchor.Positions)];

        LinkRecord entry;
        entry.Url = link.Url;
        entry.Weight = link.Weight;
        entry.Anchors.push_back(AnchorRecord{anchor.Text, {position}});
        results.push_back(entry);
        const Text& pickedText = entry.Anchors.front().Text;

        RemoveOverlapping(work, position, static_cast<int64_t>(pickedText.size()));
        for (LinkRecord& l : work)
            RemoveEmptyAnchors(l);

        if (DoNotAllowLinksWithIdenticalUrls == 1) {
            work.erase(work.begin() + static_cast<std::ptrdiff_t>(linkIndex));
        } else if (DoNotAllowLinksWithIdenticalAnchors == 1) {
            for (LinkRecord& l : work)
                std::erase_if(l.Anchors,
                              [&](const AnchorRecord& a) { return a.Text == pickedText; });
        }
        std::erase_if(work, [](const LinkRecord& l) { return l.Anchors.empty(); });
    }
}

std::unique_ptr<CLinksChooserBase> MakeLinksChooser(const LinkGroupOptions& options,
                                                    std::vector<LinkRecord> candidates) {
    switch (options.ChooseMethod) {
    case 1:
        return std::make_unique<CLinksChooserRandom>(options, std::move(candidates));
    case 0:
        return std::make_unique<CLinksChooserInOrder>(options, std::move(candidates));
    default:
        return nullptr;
    }
}
