/*
 * Checks how the texts typed into the settings boxes become numbers and limits. Digits are read
 * the same way throughout, while the exact words "Unlimited" and "Max" stand for the largest value
 * in a length limit and in the requested count. LengthLimits only converts; judging whether the
 * two limits fit together, and giving the message, is left to CheckLengthLimits.
 */
#include "records/generation_settings.h"

#include <gtest/gtest.h>

namespace {

// Reading stops at the first character that is not a digit, so "12abc" gives 12, while a leading
// space, minus or letter gives 0. Values too large for an int stay at 2147483647 instead of
// wrapping round.
TEST(ConvertNumberText, TakesTheLeadingDigitsOnly) {
    const struct {
        const char16_t* text;
        int value;
    } cases[] = {
        {u"", 0},
        {u"0", 0},
        {u"42", 42},
        {u"00017", 17},
        {u"12abc", 12},
        {u"abc12", 0},
        {u" 12", 0},
        {u"-5", 0},
        {u"Max", 0},
        {u"Unlimited", 0},
        {u"2147483647", 2147483647},
        {u"2147483648", 2147483647},
        {u"99999999999999999999", 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertNumberText(c.text), c.value) << TextToUtf8(c.text);
}

TEST(LengthLimits, OffWhenTheCheckBoxIsOff) {
    GenerationSettings settings;
    settings.AllowedLength = false;
    settings.AllowedLengthFrom = u"10";
    settings.AllowedLengthTo = u"20";
    // The boxes hold a valid range, so only the check box can be what turns the limits off.
    EXPECT_FALSE(LengthLimits(settings).Enabled);
}

TEST(LengthLimits, ConvertsBothBoxes) {
    const struct {
        const char16_t* from;
        const char16_t* to;
        LengthLimitValues limits;
    } cases[] = {
        {u"", u"", {true, 0, 0}}, // empty boxes count as "0"
        {u"0", u"Unlimited", {true, 0, kUnlimitedNumber}},
        {u"50", u"500", {true, 50, 500}},
        {u"100", u"unlimited", {true, 100, 0}}, // only the exact spelling is unlimited
        {u"7x", u"9y", {true, 7, 9}},
    };
    // AllowedLength is left at its default, which is on, hence the true in every row. The pair 100
    // and 0 comes back as it is, although its maximum is below its minimum.
    for (const auto& c : cases) {
        GenerationSettings settings;
        settings.AllowedLengthFrom = c.from;
        settings.AllowedLengthTo = c.to;
        EXPECT_EQ(LengthLimits(settings), c.limits)
            << TextToUtf8(c.from) << ".." << TextToUtf8(c.to);
    }
}

// The word must match exactly: "MAX" has no leading digits and so reads as 0.
TEST(RequestedCount, MaxIsTheLargestIntAndEmptyIsZero) {
    const struct {
        const char16_t* text;
        int count;
    } cases[] = {{u"Max", kUnlimitedNumber}, {u"", 0}, {u"MAX", 0}, {u"500", 500}, {u"0", 0},
                 {u"10000", 10000}};
    for (const auto& c : cases) {
        GenerationSettings settings;
        settings.VersionCount = c.text;
        EXPECT_EQ(RequestedCount(settings), c.count) << TextToUtf8(c.text);
    }
}

TEST(CheckLengthLimits, RefusesAMaximumBelowTheMinimum) {
    const struct {
        const char16_t* from;
        const char16_t* to;
        bool ok;
    } cases[] = {
        {u"500", u"100", false},    {u"100", u"500", true}, {u"100", u"100", true},
        {u"", u"", true},           {u"1", u"", false},     {u"500", u"Unlimited", true},
        {u"0", u"Unlimited", true},
    };
    // The converted values are compared, and equal limits pass: two empty boxes are 0 and 0, but
    // "1" with an empty maximum is 1 to 0 and is refused.
    for (const auto& c : cases) {
        const LengthLimitsCheck check = CheckLengthLimits(c.from, c.to);
        EXPECT_EQ(check.Ok, c.ok) << TextToUtf8(c.from) << ".." << TextToUtf8(c.to);
        // The message is filled exactly when the check fails.
        EXPECT_EQ(check.Message.empty(), c.ok);
    }
}

TEST(CheckLengthLimits, ChecksEvenWhenTheLimitsAreOffAndGivesTheMessage) {
    GenerationSettings settings;
    settings.AllowedLength = false;
    settings.AllowedLengthFrom = u"500";
    settings.AllowedLengthTo = u"100";
    const LengthLimitsCheck check = CheckLengthLimits(settings);
    EXPECT_FALSE(check.Ok);
    EXPECT_EQ(check.Message, u"Минимальная длина строки больше максимальной.");
}

} // namespace
