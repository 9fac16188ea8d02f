#pragma once
// The options of one link group. Eight signed 32-bit integers, named as in
// project files; five of them are global and kept equal in both groups.

#include <cstdint>

struct LinkGroupOptions {
    int32_t TotalLinks = 3;
    int32_t ChooseMethod = 1; // 1 = random ("Случайно"), 0 = in order ("По порядку")
    int32_t PutLinksInLastParagraphOnly = 0;
    int32_t DoNotAllowLinksWithIdenticalUrls = 0;
    int32_t DoNotAllowLinksWithIdenticalAnchors = 0;
    int32_t SkipTextsNotMatchedAllTotalLinksNumbers = 0;
    int32_t MinSymbolsBetweenLinks = 0;
    int32_t FrequencyOptions = 0;

    bool operator==(const LinkGroupOptions&) const = default;
};
