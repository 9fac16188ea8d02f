#pragma once
// The options a generation job reads. Field names are the project file's
// element names. The three number fields keep the text the user typed; they
// become numbers only when a job starts.

#include "links/link_group_options.h"
#include "platform/text.h"
#include "postprocess/autocorrection_options.h"

#include <vector>

struct GenerationSettings {
    // TextOptions
    bool AllowedLength = true;
    Text AllowedLengthFrom; // empty: shown as "0"
    Text AllowedLengthTo;   // empty: shown as "Unlimited"
    bool EnableAutoCorrection = true;
    AutoCorrectionOptions AutoCorrection;

    // GeneralOptions
    Text VersionCount; // empty: shown as "Max"
    bool SkipSimilarVersion = false;
    int GenerationType = 1; // 0 = in order ("По порядку"), 1 = random ("Случайно")
    bool InsertLinks = false;

    // GeneralOptions/DeletingSimilarVersionsOptions
    int RemoveOption = 0; // 0 = exact matches, 1 = shingle method
    int ShingleLength = 7;
    int AllowedPercentOfSimilarity = 20;

    // Link data: two parallel lists, group 1 first. A fresh project has the
    // two option records but may have no line lists at all; readers treat a
    // missing list as empty.
    std::vector<LinkGroupOptions> LinkGroups{LinkGroupOptions{}, LinkGroupOptions{}};
    std::vector<std::vector<Text>> LinkLines;

    bool operator==(const GenerationSettings&) const = default;
};
