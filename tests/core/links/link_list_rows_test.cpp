// Link lines shown as list rows and stored back: a line is never changed
// (beyond trimming), whether or not it ends in a coefficient.

#include "links/link_list_rows.h"

#include <gtest/gtest.h>

namespace {

struct RowCase {
    const char16_t* line;
    const char16_t* text;
    const char16_t* coefficient;
    bool implied;
    const char16_t* stored;
};

class LinkRowRoundTrip : public ::testing::TestWithParam<RowCase> {};

TEST_P(LinkRowRoundTrip, StoresTheLineItWasShownFrom) {
    const RowCase& c = GetParam();
    const LinkListRow row = LinkRowFromLine(c.line);
    EXPECT_EQ(row.text, Text(c.text));
    EXPECT_EQ(row.coefficient, Text(c.coefficient));
    EXPECT_EQ(row.coefficientImplied, c.implied);
    EXPECT_EQ(LinkLineFromRow(row), Text(c.stored));
    // Showing the stored line again gives the same row and the same line.
    EXPECT_EQ(LinkLineFromRow(LinkRowFromLine(LinkLineFromRow(row))), Text(c.stored));
}

INSTANTIATE_TEST_SUITE_P(
    TypedLines, LinkRowRoundTrip,
    ::testing::Values(
        RowCase{u"/tea.html [green tea; black tea]5", u"/tea.html [green tea; black tea]", u"5",
                false, u"/tea.html [green tea; black tea]5"},
        RowCase{u"/tea.html [tea]120", u"/tea.html [tea]", u"120", false, u"/tea.html [tea]120"},
        RowCase{u"/tea.html [tea]1", u"/tea.html [tea]", u"1", false, u"/tea.html [tea]1"},
        RowCase{u"/tea.html [tea]", u"/tea.html [tea]", u"1", true, u"/tea.html [tea]"},
        // No closing bracket, no digits: neither the anchor nor the URL may
        // gain a "1".
        RowCase{u"/t [green tea", u"/t [green tea", u"1", true, u"/t [green tea"},
        RowCase{u"/page", u"/page", u"1", true, u"/page"},
        // Trailing digits without a "]" still move to the coefficient.
        RowCase{u"/page2", u"/page", u"2", false, u"/page2"},
        RowCase{u"/t [tea]-5", u"/t [tea]-", u"5", false, u"/t [tea]-5"},
        RowCase{u"/t [tea] 7", u"/t [tea] ", u"7", false, u"/t [tea] 7"},
        RowCase{u"  /t [tea]  ", u"  /t [tea]  ", u"1", true, u"/t [tea]"},
        RowCase{u"/t [чай]٣", u"/t [чай]٣", u"1", true, u"/t [чай]٣"},
        RowCase{u"42", u"", u"42", false, u"42"}, RowCase{u"", u"", u"1", true, u""}));

TEST(LinkRowsFromText, SkipsBlankLinesAndTrims) {
    const std::vector<LinkListRow> rows =
        LinkRowsFromText(u"  /a [x]2\r\n\r\n\t\n/b [y]\r/page3\n   \n/c [z]");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (LinkListRow{u"/a [x]", u"2", false}));
    EXPECT_EQ(rows[1], (LinkListRow{u"/b [y]", u"1", true}));
    EXPECT_EQ(rows[2], (LinkListRow{u"/page", u"3", false}));
    EXPECT_EQ(rows[3], (LinkListRow{u"/c [z]", u"1", true}));
    EXPECT_TRUE(LinkRowsFromText(u"").empty());
    EXPECT_TRUE(LinkRowsFromText(u"\r\n \n").empty());
}

TEST(LinkRowsFromText, ReadsAtMostTheLimitOfEachLine) {
    const Text longLine = u"/a [" + Text(5000, u'x') + u"]7";
    const std::vector<LinkListRow> rows = LinkRowsFromText(longLine + u"\n/b [y]", 4095);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text.size(), 4095u);
    EXPECT_TRUE(rows[0].coefficientImplied);
    EXPECT_EQ(rows[1].text, u"/b [y]");
}

TEST(CoefficientColumnValue, ReadsDigitsWithSaturation) {
    EXPECT_EQ(CoefficientColumnValue(u"0"), 0);
    EXPECT_EQ(CoefficientColumnValue(u"17"), 17);
    EXPECT_EQ(CoefficientColumnValue(u""), 0);
    EXPECT_EQ(CoefficientColumnValue(u"99999999999999999999"), 2147483647);
}

} // namespace
