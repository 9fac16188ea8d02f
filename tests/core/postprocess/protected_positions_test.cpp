#include "autocorrect_reference.h"
#include "postprocess/protected_positions.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// The marks as a string of '0' and '1', for readable expectations.
std::string MarkString(const std::vector<uint8_t>& marks) {
    std::string s;
    for (uint8_t m : marks)
        s += m ? '1' : '0';
    return s;
}

struct ProtectedCase {
    const char16_t* text;
    const char* marks;
};

void PrintTo(const ProtectedCase& c, std::ostream* out) {
    *out << TextToUtf8(c.text);
}

class ProtectedPositionsTable : public ::testing::TestWithParam<ProtectedCase> {};

TEST_P(ProtectedPositionsTable, MarksEveryPositionFromTheOpeningToTheClosingBracket) {
    const ProtectedCase& c = GetParam();
    EXPECT_EQ(MarkString(ProtectedPositions(c.text)), c.marks);
    EXPECT_EQ(MarkString(ReferenceProtectedPositions(c.text)), c.marks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProtectedPositionsTable,
    ::testing::Values(ProtectedCase{u"", ""}, ProtectedCase{u"plain text", "0000000000"},
                      ProtectedCase{u"a<b>c", "01110"},
                      ProtectedCase{u"<a href='x.html'>т</a>", "11111111111111111"
                                                               "0"
                                                               "1111"},
                      // Nested pairs: the outer ">" passes the inner pair.
                      ProtectedCase{u"<<a>>", "11111"},
                      // A ">" whose "<" is taken by an inner pair has no match.
                      ProtectedCase{u"<a>>", "1110"}, ProtectedCase{u"x>", "00"},
                      ProtectedCase{u"a < b", "00000"},
                      // A "{" on the way back ends the search.
                      ProtectedCase{u"<a{b>", "00000"},
                      // An unmatched "}" ends it too; a complete group is jumped over.
                      ProtectedCase{u"<a}b>", "00000"}, ProtectedCase{u"<{a}b>", "111111"},
                      // A "]" jumps back to its "[" counting square brackets only, so the
                      // ">" inside the group is not seen by the outer search.
                      ProtectedCase{u"<[x>]>", "111111"}, ProtectedCase{u"<[x{]>", "111111"},
                      ProtectedCase{u"<a]>", "0000"}, ProtectedCase{u"{<a>}", "01110"},
                      ProtectedCase{u"<p>a</p> <b>", "111011110111"}));

// Random texts over the characters that matter, against the plain version
// that runs one bracket search per ">".
TEST(ProtectedPositions, EqualsOneBracketSearchPerClosingAngle) {
    std::mt19937 rng(12345); // test data only
    const std::u16string alphabet = u"<><>{}[]a ";
    for (int round = 0; round < 30000; ++round) {
        const size_t length = rng() % 40;
        Text text;
        for (size_t i = 0; i < length; ++i)
            text += alphabet[rng() % alphabet.size()];
        ASSERT_EQ(MarkString(ProtectedPositions(text)),
                  MarkString(ReferenceProtectedPositions(text)))
            << TextToUtf8(text);
    }
}

TEST(ProtectedPositions, LongTextsOfNestedAndUnmatchedBrackets) {
    std::mt19937 rng(777); // test data only
    const std::u16string alphabet = u"<<>>>{}[]]ab";
    for (int round = 0; round < 20; ++round) {
        Text text;
        for (int i = 0; i < 3000; ++i)
            text += alphabet[rng() % alphabet.size()];
        ASSERT_EQ(ProtectedPositions(text), ReferenceProtectedPositions(text));
    }
    // Many ">" after one "<": the first closes it, none of the others matches.
    const Text closes = u"<" + Text(5000, u'>');
    const auto marks = ProtectedPositions(closes);
    EXPECT_EQ(marks[0], 1);
    EXPECT_EQ(marks[1], 1);
    EXPECT_EQ(marks[2], 0);
    EXPECT_EQ(marks.back(), 0);
    // Deep nesting resolves without recursion.
    const Text deep = Text(100000, u'<') + Text(100000, u'>');
    const auto deepMarks = ProtectedPositions(deep);
    EXPECT_EQ(std::count(deepMarks.begin(), deepMarks.end(), 1), 200000);
}

TEST(ProtectedPositions, FillReportsWhetherAnythingIsProtected) {
    std::vector<uint8_t> marks(3, 1);
    EXPECT_FALSE(FillProtectedPositions(u"a > b", marks));
    EXPECT_EQ(MarkString(marks), "00000");
    EXPECT_TRUE(FillProtectedPositions(u"<b>", marks));
    EXPECT_EQ(MarkString(marks), "111");
}

} // namespace
