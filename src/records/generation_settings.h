#pragma once
// The options a generation job reads. Field names are the project file's
// element names. The three number fields keep the text the user typed; they
// become numbers only when a job starts.

#include "links/link_group_options.h"
#include "platform/text.h"
#include "postprocess/autocorrection_options.h"
#include "postprocess/similarity_options.h"

#include <cstddef>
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
    SimilarityOptions DeletingSimilarVersionsOptions;

    // Link data: two parallel lists, group 1 first. A fresh project has the
    // two option records but may have no line lists at all; readers treat a
    // missing list as empty.
    std::vector<LinkGroupOptions> LinkGroups{LinkGroupOptions{}, LinkGroupOptions{}};
    std::vector<std::vector<Text>> LinkLines;

    bool operator==(const GenerationSettings&) const = default;
};

// The length limits a job applies: off, or minimum … maximum characters.
struct LengthLimitValues {
    bool Enabled = false;
    int Minimum = 0;
    int Maximum = 0;

    bool operator==(const LengthLimitValues&) const = default;

    // Whether a text of `length` characters passes (always when off).
    bool Admit(size_t length) const {
        return !Enabled || (length >= static_cast<size_t>(Minimum < 0 ? 0 : Minimum) &&
                            length <= static_cast<size_t>(Maximum < 0 ? 0 : Maximum));
    }
};

// The word AllowedLengthTo holds for no maximum (the project file's form;
// the window shows it in Russian).
inline constexpr char16_t kUnlimitedLengthText[] = u"Unlimited";

// The value that stands for "Unlimited" and "Max".
constexpr int kUnlimitedNumber = 2147483647;

// The decimal value of the leading digits of a number field; no digits give
// 0. Values beyond the int range (only a hand-edited file can hold them)
// saturate at kUnlimitedNumber.
int ConvertNumberText(TextView text);

// The limits of a job: off when AllowedLength is off; otherwise the converted
// AllowedLengthFrom, and kUnlimitedNumber for "Unlimited" in AllowedLengthTo
// (exact spelling) or its converted value.
LengthLimitValues LengthLimits(const GenerationSettings& settings);

// kUnlimitedNumber for VersionCount "Max" (exact spelling), else its value.
int RequestedCount(const GenerationSettings& settings);

// The check Generate makes on the two length boxes before it starts, whether
// or not the limits are switched on. An empty box counts as "0" (the strip
// shows that "0" afterwards). Ok is false when the maximum is below the
// minimum; Message then holds the warning to show.
struct LengthLimitsCheck {
    bool Ok = true;
    Text Message;
};
LengthLimitsCheck CheckLengthLimits(TextView fromText, TextView toText);
LengthLimitsCheck CheckLengthLimits(const GenerationSettings& settings);
