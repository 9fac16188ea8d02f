#pragma once
// The nine autocorrection switches, in the order the settings record and
// project files keep them. All default to on.

#include <array>
#include <cstddef>

struct AutoCorrectionOptions {
    bool RemoveLeftAndRightSpaceInTheLine = true;
    bool RemoveSpacesBeforePunctuationMarks = true;
    bool RemoveExtraSpaces = true;
    bool SwitchTheFirstLetterOfTheLineToUppercase = true;
    bool SwitchTheFirstLetterOfTheSentenceToUppercase = true;
    bool AddSpacesAfterPunctuationMarksIfNecessary = true;
    bool RemoveExtraPunctuationMarks = true;
    bool RemoveExtraParagraph = true;
    bool DoNotApplyAutoCorrectionToHtmlTags = true;

    static constexpr size_t kCount = 9;

    // The switches as one block, in the order above.
    std::array<bool, kCount> ToArray() const {
        return {RemoveLeftAndRightSpaceInTheLine,
                RemoveSpacesBeforePunctuationMarks,
                RemoveExtraSpaces,
                SwitchTheFirstLetterOfTheLineToUppercase,
                SwitchTheFirstLetterOfTheSentenceToUppercase,
                AddSpacesAfterPunctuationMarksIfNecessary,
                RemoveExtraPunctuationMarks,
                RemoveExtraParagraph,
                DoNotApplyAutoCorrectionToHtmlTags};
    }
    static AutoCorrectionOptions FromArray(const std::array<bool, kCount>& f) {
        return {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]};
    }
    static AutoCorrectionOptions AllOff() { return FromArray({}); }
    bool AnyOn() const {
        for (bool on : ToArray())
            if (on)
                return true;
        return false;
    }
    bool operator==(const AutoCorrectionOptions&) const = default;
};
