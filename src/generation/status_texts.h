#pragma once
// The status-bar texts of a generation job, built by the window from the
// job's counters whenever it refreshes its status panes.

#include "platform/text.h"

#include <cstdint>

// Counts above this are shown as "> 10^10".
constexpr double kLargestShownCount = 1e10;

// A whole number with its digits grouped in threes from the right, the groups
// separated by single spaces: 1234567 gives "1 234 567". Negative numbers
// keep their sign in front.
Text GroupDigits(int64_t value);

// "Max возможных вариантов:   " followed by the variant count: nothing when
// the count is negative or 0, the grouped whole number up to 10^10, and
// "> 10^10" above.
Text VariantCountStatusText(double total);

// "Сгенерировано вариантов:   " followed by the grouped accepted count; when
// skip-similar is on, then " / " and the grouped attempts count. Both numbers
// are left out before the run has counted (accepted below 0).
Text GeneratedStatusText(int64_t accepted, int64_t attempts, bool skipSimilar);

// Why a run kept no variant, in one line: the variants each test turned away
// (the length limits, the similarity filter, the link groups), the tests
// that turned none away left out. Empty when the run kept a variant or no
// test turned any away.
Text RejectionStatusText(int64_t accepted, int64_t outsideLengthLimits, int64_t similar,
                         int64_t withoutAllLinks);
