#pragma once
// Every choice is the first element: the first link, its first anchor, the
// anchor's smallest position.

#include "links/links_chooser.h"

class CLinksChooserInOrder final : public CLinksChooserBase {
public:
    using CLinksChooserBase::CLinksChooserBase;

    size_t ChoosePosition(const std::vector<int32_t>&) override { return 0; }
    size_t ChooseAnchor(const std::vector<AnchorRecord>&) override { return 0; }
    size_t ChooseLink(const std::vector<LinkRecord>&) override { return 0; }
};
