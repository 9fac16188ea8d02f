#pragma once
// One accepted variant of a run, as the result list, the saves and the
// command line hold it.

#include "platform/text.h"

// One accepted variant, as the result list shows it.
struct ResultRow {
    int Number = 0; // 1-based, in acceptance order; the 0-based index is Number - 1
    int Length = 0; // UTF-16 code units of Content (line breaks count two)
    Text Content;

    bool operator==(const ResultRow&) const = default;
};
