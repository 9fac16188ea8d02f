#pragma once
// Choosers pick, for one group and one text, up to TotalLinks triples
// (link, anchor, position) from the candidates that link insertion found.
// A chooser is made for one group of one text, owns its copy of the
// candidates, runs SelectLinks once and is thrown away. It touches nothing
// shared, so it may run on any thread.

#include "links/link_group_options.h"
#include "links/link_records.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CLinksChooserBase {
public:
    CLinksChooserBase(const LinkGroupOptions& options, std::vector<LinkRecord> candidates);
    virtual ~CLinksChooserBase() = default;
    CLinksChooserBase(const CLinksChooserBase&) = delete;
    CLinksChooserBase& operator=(const CLinksChooserBase&) = delete;

    // Each returns the index of the chosen element in a non-empty list; the
    // positions of an anchor are ascending.
    virtual size_t ChoosePosition(const std::vector<int32_t>& positions) = 0;
    virtual size_t ChooseAnchor(const std::vector<AnchorRecord>& anchors) = 0;
    virtual size_t ChooseLink(const std::vector<LinkRecord>& links) = 0;

    // Appends one entry per pick to `results`, in the order of picking, until
    // it holds TotalLinks entries or nothing is left to pick. An entry is
    // the link's Url and Weight with one anchor holding only the chosen
    // position.
    void SelectLinks(std::vector<LinkRecord>& results);

protected:
    int32_t TotalLinks;
    std::vector<LinkRecord> Candidates;
    int32_t DoNotAllowLinksWithIdenticalUrls;
    int32_t DoNotAllowLinksWithIdenticalAnchors;
    int32_t FrequencyOptions;
};

// ChooseMethod 1 gives a random chooser, 0 an in-order one; any other value
// gives none (the group then picks nothing).
std::unique_ptr<CLinksChooserBase> MakeLinksChooser(const LinkGroupOptions& options,
                                                    std::vector<LinkRecord> candidates);
