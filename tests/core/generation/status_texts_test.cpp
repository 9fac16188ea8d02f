/*
 * Pins the exact strings of the status texts: digits grouped in threes, the count of possible
 * variants, the count generated, and the reasons why no variant was accepted. The later tests
 * expect their larger counts in the grouped form that the first test checks, so a changed
 * separator shows up in several of them. A negative count stands for "not known yet" and leaves
 * the bare label, trailing spaces included, or an empty text.
 */
#include "generation/status_texts.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// The smallest int64_t has no positive counterpart in its type, so its row catches code that
// negates the value before taking digits.
TEST(GroupDigits, GroupsInThreesFromTheRight) {
    const struct {
        int64_t value;
        const char16_t* text;
    } cases[] = {
        {0, u"0"},
        {7, u"7"},
        {999, u"999"},
        {1000, u"1 000"},
        {12345, u"12 345"},
        {1234567, u"1 234 567"},
        {10000000000, u"10 000 000 000"},
        {-1234, u"-1 234"},
        {std::numeric_limits<int64_t>::min(), u"-9 223 372 036 854 775 808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GroupDigits(c.value), c.text) << c.value;
}

TEST(VariantCountStatusText, EmptyAtOrBelowZeroAndCappedAboveTenToTheTen) {
    const Text label = u"Max возможных вариантов:   ";
    EXPECT_EQ(VariantCountStatusText(-1), label);
    EXPECT_EQ(VariantCountStatusText(0), label);
    EXPECT_EQ(VariantCountStatusText(6), label + u"6");
    EXPECT_EQ(VariantCountStatusText(1234567), label + u"1 234 567");
    EXPECT_EQ(VariantCountStatusText(1e10), label + u"10 000 000 000");
    // 1e10 is the last value shown in full. A double still tells 1e10 + 1 apart from it, so this
    // line tests the first integer past the cap.
    EXPECT_EQ(VariantCountStatusText(1e10 + 1), label + u"> 10^10");
    EXPECT_EQ(VariantCountStatusText(1.7e300), label + u"> 10^10");
}

TEST(GeneratedStatusText, ShowsAttemptsOnlyWithSkipSimilar) {
    const Text label = u"Сгенерировано вариантов:   ";
    EXPECT_EQ(GeneratedStatusText(-1, -1, false), label);
    // A run that kept nothing says 0, not nothing.
    EXPECT_EQ(GeneratedStatusText(0, 5, false), label + u"0");
    // The same counts as above, 0 and 5, gain the "/ 5" only through the flag.
    EXPECT_EQ(GeneratedStatusText(0, 5, true), label + u"0 / 5");
    EXPECT_EQ(GeneratedStatusText(1, 2, true), label + u"1 / 2");
    EXPECT_EQ(GeneratedStatusText(1500, 2000, false), label + u"1 500");
    EXPECT_EQ(GeneratedStatusText(1500, 20000, true), label + u"1 500 / 20 000");
}

TEST(RejectionStatusText, NamesTheTestsThatTurnedVariantsAway) {
    struct Case {
        int64_t accepted, length, similar, links;
        const char16_t* expected;
    };
    // A text needs accepted == 0 and at least one reason above zero. Zero reasons are left out,
    // the others keep the order length, similar, links.
    const Case cases[] = {
        {0, 0, 0, 12, u"Ни один вариант не принят: не вместили ссылки всех групп — 12."},
        {0, 1500, 0, 0, u"Ни один вариант не принят: не подошли по длине — 1 500."},
        {0, 3, 4, 5,
         u"Ни один вариант не принят: не подошли по длине — 3; отброшены как похожие — 4; "
         u"не вместили ссылки всех групп — 5."},
        {0, 0, 0, 0, u""},  // nothing turned away (an empty template)
        {1, 3, 4, 5, u""},  // a variant was kept
        {-1, 0, 0, 0, u""}, // not counted yet
    };
    for (const Case& c : cases)
        EXPECT_EQ(RejectionStatusText(c.accepted, c.length, c.similar, c.links), c.expected)
            << c.accepted << " " << c.length << " " << c.similar << " " << c.links;
}

} // namespace
