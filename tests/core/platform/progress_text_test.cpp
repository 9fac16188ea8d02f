// The speed and time left of a terminal's progress line.

#include "platform/progress_text.h"

#include <gtest/gtest.h>

namespace {

// Checks the text after a progress line as two tables of pure input and output, one for speed and
// one for time left, then checks how the two are joined. Each table row becomes its own test, so
// one wrong row does not hide the others. An empty expected string means the value is unknown and
// nothing is shown.
struct RateCase {
    int64_t done;
    double seconds;
    const char* expected;
};

class FormatRateTest : public testing::TestWithParam<RateCase> {};

TEST_P(FormatRateTest, Formats) {
    EXPECT_EQ(FormatRate(GetParam().done, GetParam().seconds), GetParam().expected);
}

// The rate is done divided by seconds: 5 / 2 gives 2,5 and 123456 / 2 gives 61728.
INSTANTIATE_TEST_SUITE_P(Table, FormatRateTest,
                         testing::Values(RateCase{0, 5, ""},        // nothing done yet
                                         RateCase{10, 0, ""},       // no time passed
                                         RateCase{-1, 1, ""},       //
                                         RateCase{5, 2, "2,5/с"},   // a decimal comma below 10
                                         RateCase{1, 3, "0,3/с"},   //
                                         RateCase{99, 10, "9,9/с"}, //
                                         RateCase{10, 1, "10/с"},   // whole from 10 up
                                         RateCase{999, 100,
                                                  "10/с"}, // 9.99 rounds to 10, not "10,0"
                                         RateCase{123456, 2, "61728/с"}));

struct TimeLeftCase {
    // Share of the work done: 1 is still valid, while 0 and 1.5 give no text.
    double fraction;
    double seconds;
    const char* expected;
};

class FormatTimeLeftTest : public testing::TestWithParam<TimeLeftCase> {};

TEST_P(FormatTimeLeftTest, Formats) {
    EXPECT_EQ(FormatTimeLeft(GetParam().fraction, GetParam().seconds), GetParam().expected);
}

// Time left is seconds * (1 - fraction) / fraction: 20 * 0.75 / 0.25 = 60 s, shown as 1:00, and 60
// * 0.99 / 0.01 = 5940 s, shown as 1:39:00.
INSTANTIATE_TEST_SUITE_P(Table, FormatTimeLeftTest,
                         testing::Values(TimeLeftCase{0, 10, ""},   // nothing done: unknown
                                         TimeLeftCase{1.5, 10, ""}, // out of range
                                         TimeLeftCase{1, 10, "осталось 0:00"},    // done
                                         TimeLeftCase{0.5, 10, "осталось 0:10"},  //
                                         TimeLeftCase{0.25, 20, "осталось 1:00"}, //
                                         TimeLeftCase{0.3, 1, "осталось 0:03"}, // 2.33 s rounds up
                                         TimeLeftCase{0.01, 60, "осталось 1:39:00"}, // hours
                                         TimeLeftCase{0.0001, 3600, ""})); // past a hundred hours

// Arguments are done, fraction and seconds. Each known part brings its own leading separator, so a
// missing one leaves no stray dot.
TEST(ProgressTailTest, JoinsTheKnownParts) {
    EXPECT_EQ(ProgressTail(10, 0.5, 2), " · 5,0/с · осталось 0:02");
    EXPECT_EQ(ProgressTail(0, 0.5, 2), " · осталось 0:02");
    EXPECT_EQ(ProgressTail(10, 0, 2), " · 5,0/с");
    EXPECT_EQ(ProgressTail(0, 0, 0), "");
}

} // namespace
