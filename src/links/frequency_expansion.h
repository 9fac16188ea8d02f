#pragma once
// Applying the links' weights before a choice: each link becomes as many
// entries of the working list as its weight asks for, so a chooser that
// picks entries with equal chance picks heavier links more often.

#include "links/link_records.h"

#include <vector>

// Per link L with weight k, a anchors and n occurrences in all:
//   k = 1: L itself; k < 1: nothing;
//   k > 1, a = k: one entry per anchor;
//   k > 1, a > k: anchors 1 .. k-1 one each, then one entry with the rest;
//   k > 1, a < k, n <= k: one entry per occurrence;
//   k > 1, a < k, n > k: the occurrences cut into k consecutive shares.
// Every entry keeps L's Url and Weight.
std::vector<LinkRecord> ExpandByFrequency(const std::vector<LinkRecord>& links);
