/*
 * Checks the text form of a link, which is a URL, anchors in square brackets and a coefficient,
 * and how such lines become link groups. ParseLinkLine takes a line apart in full,
 * SplitCoefficient just cuts off trailing digits, and ComposeLinkLine joins the parts again. The
 * two readers can disagree: for "/t [tea]-5" the parser gives "-5" and the splitter "5".
 * BuildLinkGroups then merges parsed lines by URL within each group.
 */
#include "links/link_groups.h"
#include "links/link_line.h"

#include <gtest/gtest.h>

namespace {

// The fields are compared for failed lines too, because a failure can leave some of them filled: "
// [tea]" has no URL but still yields the anchor.
struct ParseCase {
    const char16_t* line;
    bool ok;
    const char16_t* url;
    std::vector<Text> anchors;
    const char16_t* coefficient;
};

class ParseLinkLineTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseLinkLineTable, ReadsUrlAnchorsAndCoefficient) {
    const ParseCase& c = GetParam();
    const ParsedLinkLine parsed = ParseLinkLine(c.line);
    EXPECT_EQ(parsed.ok, c.ok);
    EXPECT_EQ(parsed.Url, Text(c.url));
    EXPECT_EQ(parsed.Anchors, c.anchors);
    EXPECT_EQ(parsed.Coefficient, Text(c.coefficient));
}

// Anchors are trimmed, put in lower case and kept once; the URL keeps its case. An empty token, as
// in "a;;b", is passed over, but a blank one stops the parse. In "[green]tea; black]3" the piece
// "green]tea" gives the anchor "green" and the coefficient "tea", then "black]3" gives "black" and
// replaces the coefficient with "3".
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseLinkLineTable,
    ::testing::Values(
        ParseCase{u"/tea.html [green tea; black tea]5",
                  true,
                  u"/tea.html",
                  {u"green tea", u"black tea"},
                  u"5"},
        ParseCase{u"/tea.html [Green Tea]", true, u"/tea.html", {u"green tea"}, u""},
        ParseCase{u"/tea.html [a;;b; a]2", true, u"/tea.html", {u"a", u"b"}, u"2"},
        ParseCase{u"/Tea.HTML [Green Tea; green tea]", true, u"/Tea.HTML", {u"green tea"}, u""},
        ParseCase{u"  /tea.html\t [ Чай Зелёный ]7 ", true, u"/tea.html", {u"чай зелёный"}, u"7"},
        // Failures: no "[", "[" first, empty URL, no anchor.
        ParseCase{u"", false, u"", {}, u""}, ParseCase{u"/tea.html tea", false, u"", {}, u""},
        ParseCase{u"[tea]", false, u"", {}, u""}, ParseCase{u"   [tea]", false, u"", {u"tea"}, u""},
        ParseCase{u"/tea.html []", false, u"/tea.html", {}, u""},
        // A blank token ends the parse at once.
        ParseCase{u"/tea.html [ ; tea]", false, u"/tea.html", {}, u""},
        ParseCase{u"/tea.html [tea] ;7", true, u"/tea.html", {u"tea"}, u""},
        // ";" splits an anchor; "]" inside an anchor cuts it, the next piece
        // is the coefficient and pieces after a later ";" are anchors again.
        ParseCase{u"/t [a;b]", true, u"/t", {u"a", u"b"}, u""},
        ParseCase{u"/t [green]tea; black]3", true, u"/t", {u"green", u"black"}, u"3"},
        ParseCase{u"/t [tea]ABC", true, u"/t", {u"tea"}, u"abc"},
        ParseCase{u"/t [tea]-5", true, u"/t", {u"tea"}, u"-5"},
        ParseCase{u"/t [tea]2]3", true, u"/t", {u"tea"}, u"3"}));

TEST(SplitCoefficient, SeparatesTrailingDigits) {
    struct Case {
        const char16_t* line;
        const char16_t* text;
        const char16_t* coefficient;
    };
    // Brackets play no part here: "/page2" loses its "2" and "42" leaves no text. Without trailing
    // digits the coefficient is "1", although the line does not contain it.
    for (const Case& c : std::vector<Case>{
             {u"/tea.html [tea]5", u"/tea.html [tea]", u"5"},
             {u"/tea.html [tea]120", u"/tea.html [tea]", u"120"},
             {u"/tea.html [tea]", u"/tea.html [tea]", u"1"},
             {u"/page2", u"/page", u"2"},
             {u"/t [tea]-5", u"/t [tea]-", u"5"},
             {u"", u"", u"1"},
             {u"42", u"", u"42"},
             {u"/t [tea]٣", u"/t [tea]٣", u"1"}, // only ASCII digits count
         }) {
        const SplitLinkLine split = SplitCoefficient(c.line);
        EXPECT_EQ(split.text, Text(c.text)) << TextToUtf8(c.line);
        EXPECT_EQ(split.coefficient, Text(c.coefficient)) << TextToUtf8(c.line);
    }
}

TEST(ComposeLinkLine, JoinsPartsAndSplitsBack) {
    EXPECT_EQ(ComposeLinkLine(u"/tea.html", {u"green tea", u"black tea"}, u"5"),
              u"/tea.html [green tea; black tea]5");
    EXPECT_EQ(ComposeLinkLine(u"/tea.html", {}, u""), u"/tea.html []");

    const Text line = ComposeLinkLine(u"/x", {u"a", u"b"}, u"17");
    const SplitLinkLine split = SplitCoefficient(line);
    EXPECT_EQ(split.text, u"/x [a; b]");
    EXPECT_EQ(split.coefficient, u"17");
    // Holds because the line ends in digits. For a line without them, the implied "1" would be
    // added to the text.
    EXPECT_EQ(split.text + split.coefficient, line);

    const ParsedLinkLine parsed = ParseLinkLine(line);
    EXPECT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.Anchors, (std::vector<Text>{u"a", u"b"}));
    EXPECT_EQ(parsed.Coefficient, u"17");
}

TEST(CoefficientWeight, ReadsDecimalIntegerWithFallbackToOne) {
    struct Case {
        const char16_t* coefficient;
        int32_t weight;
    };
    // Reading skips leading blanks, takes a sign and stops at the first character that is not a
    // digit. Zero and unreadable text both give 1, while negative values stay. Too large values
    // are clamped; the lowest int32_t is written as a difference because 2147483648 does not fit
    // an int.
    for (const Case& c : std::vector<Case>{{u"", 1},
                                           {u"0", 1},
                                           {u"5", 5},
                                           {u"-5", -5},
                                           {u"+4", 4},
                                           {u" 7x", 7},
                                           {u"abc", 1},
                                           {u"-", 1},
                                           {u"99999999999999", 2147483647},
                                           {u"-99999999999999", -2147483647 - 1}}) {
        EXPECT_EQ(CoefficientWeight(c.coefficient), c.weight) << TextToUtf8(c.coefficient);
    }
}

TEST(BuildLinkGroups, MergesSameUrlWithinAGroupOnly) {
    LinkGroupOptions first;
    first.MinSymbolsBetweenLinks = 40;
    LinkGroupOptions second;
    second.MinSymbolsBetweenLinks = 7;
    // The second "/tea.html" line of the first group adds just "black tea", since "Green Tea" in
    // lower case is already there. The two lines that fail to parse leave no link. The other group
    // keeps its own "/tea.html", and its distance of 7 is not used.
    const LinkGroupsBuild build = BuildLinkGroups(
        {first, second}, {{u"/tea.html [tea; green tea]3", u"no bracket", u"[starts]",
                           u"/tea.html [Green Tea; black tea]9", u"/other [x]"},
                          {u"/tea.html [tea]2"}});

    EXPECT_EQ(build.minDistance, 40);
    ASSERT_EQ(build.groups.size(), 2u);
    const LinkGroup& g1 = build.groups[0];
    EXPECT_EQ(g1.Options, first);
    ASSERT_EQ(g1.Links.size(), 2u);
    EXPECT_EQ(g1.Links[0].Url, u"/tea.html");
    EXPECT_EQ(g1.Links[0].Weight, 3); // the first line's weight stays
    ASSERT_EQ(g1.Links[0].Anchors.size(), 3u);
    EXPECT_EQ(g1.Links[0].Anchors[0].Text, u"tea");
    EXPECT_EQ(g1.Links[0].Anchors[1].Text, u"green tea");
    EXPECT_EQ(g1.Links[0].Anchors[2].Text, u"black tea");
    EXPECT_TRUE(g1.Links[0].Anchors[0].Positions.empty());
    EXPECT_EQ(g1.Links[1].Url, u"/other");

    const LinkGroup& g2 = build.groups[1];
    ASSERT_EQ(g2.Links.size(), 1u);
    EXPECT_EQ(g2.Links[0].Weight, 2);
}

TEST(BuildLinkGroups, UrlsCompareCaseSensitively) {
    const LinkGroupsBuild build = BuildLinkGroups({LinkGroupOptions{}}, {{u"/A [x]", u"/a [y]"}});
    ASSERT_EQ(build.groups.size(), 1u);
    EXPECT_EQ(build.groups[0].Links.size(), 2u);
}

TEST(BuildLinkGroups, MissingLineListsAndEmptyOptions) {
    const LinkGroupsBuild two = BuildLinkGroups({LinkGroupOptions{}, LinkGroupOptions{}}, {});
    ASSERT_EQ(two.groups.size(), 2u);
    EXPECT_TRUE(two.groups[0].Links.empty());
    EXPECT_TRUE(two.groups[1].Links.empty());

    // The options decide how many groups there are, so a list of lines without options is ignored.
    const LinkGroupsBuild none = BuildLinkGroups({}, {{u"/a [x]"}});
    EXPECT_TRUE(none.groups.empty());
    EXPECT_EQ(none.minDistance, 0);

    const LinkGroupsBuild skipped =
        BuildLinkGroups({LinkGroupOptions{}}, {{u"x", u"[y]", u"/a [ ; b]"}});
    ASSERT_EQ(skipped.groups.size(), 1u);
    EXPECT_TRUE(skipped.groups[0].Links.empty());
}

} // namespace
