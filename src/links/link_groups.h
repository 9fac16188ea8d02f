#pragma once
// Building the link groups of a generation job from the link lines.
// Group 1 comes first; every text starts from the same groups.

#include "links/link_group_options.h"
#include "links/link_records.h"
#include "platform/text.h"

#include <cstdint>
#include <vector>

// The weight a coefficient stands for: a decimal integer (leading white
// space, an optional sign, digits; the rest ignored), 1 for 0, for an empty
// or non-numeric coefficient, and clamped to the 32-bit range.
int32_t CoefficientWeight(TextView coefficient);

// Adds one parsed link to a group. A link whose URL the group already has
// only gains the anchors it lacks; its weight stays.
void AddLink(LinkGroup& group, TextView url, const std::vector<Text>& anchors,
             TextView coefficient);

struct LinkGroupsBuild {
    std::vector<LinkGroup> groups;
    int32_t minDistance = 0; // MinSymbolsBetweenLinks of the first group
};

// One group per options record, group i filled from line list i; lines that
// do not parse are skipped silently, missing line lists count as empty.
LinkGroupsBuild BuildLinkGroups(const std::vector<LinkGroupOptions>& options,
                                const std::vector<std::vector<Text>>& lines);
