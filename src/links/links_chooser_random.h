#pragma once
// Every choice uniformly at random from the operating system's secure
// source: index = trunc(u * 2^-32 * n) for a fresh 32-bit draw u. No seed,
// no state.

#include "links/links_chooser.h"

class CLinksChooserRandom final : public CLinksChooserBase {
public:
    using CLinksChooserBase::CLinksChooserBase;

    size_t ChoosePosition(const std::vector<int32_t>& positions) override;
    size_t ChooseAnchor(const std::vector<AnchorRecord>& anchors) override;
    size_t ChooseLink(const std::vector<LinkRecord>& links) override;
};
