#pragma once
// The in-memory form of the link lists: a group holds links, a link holds a
// URL, a weight and its anchor phrases. Plain values; copies are deep.

#include "links/link_group_options.h"
#include "platform/text.h"

#include <cstdint>
#include <vector>

struct AnchorRecord {
    ::Text Text; // trimmed, lower-cased, never empty
    // Ascending start positions at which the anchor may be linked in the text
    // now being processed; empty in the groups built from the link lines.
    std::vector<int32_t> Positions;

    bool operator==(const AnchorRecord&) const = default;
};

struct LinkRecord {
    ::Text Url;                        // trimmed, case kept, never empty
    int32_t Weight = 1;                // the coefficient; 1 when the line gives none
    std::vector<AnchorRecord> Anchors; // at least one, no two with equal Text

    bool operator==(const LinkRecord&) const = default;
};

struct LinkGroup {
    std::vector<LinkRecord> Links; // no two with equal Url (case-sensitive)
    LinkGroupOptions Options;
};
