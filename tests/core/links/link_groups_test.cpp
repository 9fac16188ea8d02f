// The indexed group builder against the plain one it replaced: both must
// give the same groups, link for link and anchor for anchor.

#include "links/link_groups.h"
#include "links/link_line.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

// The builder as it was before URLs were indexed: a linear search of the
// group for the URL and of the link for every anchor.
void ReferenceAddLink(LinkGroup& group, const ParsedLinkLine& parsed) {
    // Compares anchor texts exactly, so any folding of case has to happen while the line is
    // parsed.
    auto hasText = [](const std::vector<AnchorRecord>& list, const Text& text) {
        return std::any_of(list.begin(), list.end(),
                           [&](const AnchorRecord& a) { return a.Text == text; });
    };
    auto existing = std::find_if(group.Links.begin(), group.Links.end(),
                                 [&](const LinkRecord& link) { return link.Url == parsed.Url; });
    // A known URL only gains the anchors it lacks, added at the end in line order. Its weight
    // stays that of the first line; the coefficient of the later line is not read.
    if (existing != group.Links.end()) {
        for (const Text& anchor : parsed.Anchors) {
            if (!hasText(existing->Anchors, anchor))
                existing->Anchors.push_back(AnchorRecord{anchor, {}});
        }
        return;
    }
    LinkRecord link;
    link.Url = parsed.Url;
    link.Weight = CoefficientWeight(parsed.Coefficient);
    // The link's own list is checked as it grows, so an anchor given twice on one line is kept
    // once.
    for (const Text& anchor : parsed.Anchors) {
        if (!hasText(link.Anchors, anchor))
            link.Anchors.push_back(AnchorRecord{anchor, {}});
    }
    // A link without anchors is not stored, so its URL stays unknown and a later line with the
    // same URL sets the weight.
    if (!link.Anchors.empty())
        group.Links.push_back(std::move(link));
}

// Lines that fail to parse are skipped without ending the group, and the order of the rest decides
// the order of links and anchors.
LinkGroup ReferenceGroup(const std::vector<Text>& lines) {
    LinkGroup group;
    for (const Text& line : lines) {
        const ParsedLinkLine parsed = ParseLinkLine(line);
        if (parsed.ok)
            ReferenceAddLink(group, parsed);
    }
    return group;
}

Text Numbered(const char16_t* prefix, int number) {
    const std::string digits = std::to_string(number);
    // Decimal digits and the minus sign are ASCII, so each char can be widened to one UTF-16 unit.
    return Text(prefix) + Text(digits.begin(), digits.end());
}

struct GroupCase {
    const char* name;
    std::vector<Text> lines;
};

// Small cases for one merging rule each, then two large ones that put many lines through the URL
// and anchor lookups.
std::vector<GroupCase> GroupCases() {
    std::vector<GroupCase> cases = {
        {"empty", {}},
        {"distinct urls", {u"/a [x]", u"/b [y]3", u"/c [z; w]0"}},
        {"same url merges anchors in order",
         {u"/tea [tea; green tea]3", u"/other [x]", u"/tea [Green Tea; black tea]9",
          u"/tea [tea; white tea]", u"/other [x; y]2"}},
        {"urls compare case-sensitively", {u"/A [x]", u"/a [y]", u"/A [y]"}},
        {"unparsable lines are skipped",
         {u"no bracket", u"[starts]", u"/a [ ; b]", u"/a []", u"/a [b]-4", u"/a [c]"}},
        {"weights", {u"/a [x]0", u"/b [x]-5", u"/c [x]abc", u"/d [x]99999999999", u"/a [y]7"}},
        {"cyrillic anchors", {u"/чай [Зелёный ЧАЙ]", u"/чай [зелёный чай; Чёрный]2"}},
    };
    // Many lines, many repeats: every third URL comes back with an anchor
    // it has and one it lacks.
    GroupCase many{"many lines with repeats", {}};
    // Each of the 1000 URLs comes three times, /page0 for example at i = 0, 1000 and 2000. The
    // result must hold 1000 links in order of first appearance.
    for (int i = 0; i < 3000; ++i) {
        const int url = i % 1000;
        many.lines.push_back(Numbered(u"/page", url) + u" [" + Numbered(u"anchor ", i % 7) + u"; " +
                             Numbered(u"word ", i) + u"]" + Numbered(u"", i % 5));
    }
    cases.push_back(std::move(many));
    // One URL on every line: the merge path alone.
    GroupCase one{"one url on every line", {}};
    // The "a" anchors repeat from i = 500 on while every "b" is new, so the single link ends up
    // with 500 + 2000 = 2500 anchors.
    for (int i = 0; i < 2000; ++i)
        one.lines.push_back(u"/one [" + Numbered(u"a", i % 500) + u"; " + Numbered(u"b", i) + u"]");
    cases.push_back(std::move(one));
    return cases;
}

TEST(LinkGroupBuilder, GivesTheSameGroupsAsTheLinearSearch) {
    for (const GroupCase& c : GroupCases()) {
        LinkGroupOptions options;
        options.TotalLinks = 5;
        // Two groups but lines only for the first: the second must come out empty instead of
        // sharing or repeating the first group's links.
        const LinkGroupsBuild build = BuildLinkGroups({options, options}, {c.lines, {}});
        // Fatal, because the checks below index both groups.
        ASSERT_EQ(build.groups.size(), 2u) << c.name;
        const LinkGroup expected = ReferenceGroup(c.lines);
        EXPECT_EQ(build.groups[0].Links, expected.Links) << c.name;
        EXPECT_EQ(build.groups[0].Options, options) << c.name;
        EXPECT_TRUE(build.groups[1].Links.empty()) << c.name;
    }
}

// The builder writes into the group it is given, so the checks read that group directly. Links
// already there must be known to its lookup, or "/a" would be added a second time.
TEST(LinkGroupBuilder, ContinuesAGroupThatAlreadyHasLinks) {
    LinkGroup group = ReferenceGroup({u"/a [x; y]4", u"/b [z]"});
    LinkGroupBuilder builder(group);
    // "y" is already there, so only "q" is added as the third anchor, and the weight stays 4
    // despite the new 9.
    builder.AddLink(u"/a", {u"y", u"q"}, u"9");
    // The repeated "r" and the empty anchor leave one anchor, and an empty coefficient gives
    // weight 1. The next two calls add nothing, for want of a URL or of anchors, so three links
    // remain.
    builder.AddLink(u"/c", {u"r", u"r", u""}, u"");
    builder.AddLink(u"", {u"s"}, u"2");
    builder.AddLink(u"/d", {}, u"2");

    ASSERT_EQ(group.Links.size(), 3u);
    EXPECT_EQ(group.Links[0].Weight, 4);
    ASSERT_EQ(group.Links[0].Anchors.size(), 3u);
    EXPECT_EQ(group.Links[0].Anchors[2].Text, u"q");
    EXPECT_EQ(group.Links[2].Url, u"/c");
    ASSERT_EQ(group.Links[2].Anchors.size(), 1u);
    EXPECT_EQ(group.Links[2].Weight, 1);
}

} // namespace

namespace {

// The result is the index of the first group that can never reach its number of links, or -1 if
// there is none.
TEST(FindGroupRejectingEveryText, NeedsTheSkipOptionLinksWantedAndNoUsableLine) {
    LinkGroupOptions skip;
    skip.SkipTextsNotMatchedAllTotalLinksNumbers = 1;
    LinkGroupOptions skipNone = skip;
    skipNone.TotalLinks = 0;
    const LinkGroupOptions keep;

    EXPECT_EQ(FindGroupRejectingEveryText({skip, skip}, {{u"/a [x]"}, {u"/b [y]"}}), -1);
    EXPECT_EQ(FindGroupRejectingEveryText({skip, skip}, {{u"/a [x]"}, {}}), 1);
    // Neither line gives a link, and the second group has no lines at all; the lower index wins.
    EXPECT_EQ(FindGroupRejectingEveryText({skip, skip}, {{u"no bracket", u"[x]"}, {}}), 0);
    // A group with no entry in the list of lines counts as a group without lines.
    EXPECT_EQ(FindGroupRejectingEveryText({skip, skip}, {}), 0);
    EXPECT_EQ(FindGroupRejectingEveryText({keep, keep}, {{}, {}}), -1);
    EXPECT_EQ(FindGroupRejectingEveryText({skipNone, skipNone}, {{}, {}}), -1);
    EXPECT_EQ(FindGroupRejectingEveryText({}, {}), -1);
}

// Like the check above, it returns the index of the first hopeless group or -1, but here the lines
// are usable and it is their words that the template lacks. One possible anchor is enough to clear
// a group.
TEST(FindGroupWithoutPossibleAnchors, NeedsAnAnchorWhoseWordsAreAllInTheTemplate) {
    LinkGroupOptions skip;
    skip.SkipTextsNotMatchedAllTotalLinksNumbers = 1;
    LinkGroupOptions keep;
    struct Case {
        const char16_t* templateText;
        std::vector<Text> firstGroup;
        int expected;
    };
    // An anchor is ruled out as soon as one of its words is missing: "белый чай" fails although
    // "чай" is in the template.
    const Case cases[] = {
        {u"{Зелёный|Чёрный} чай", {u"/t [зелёный чай]"}, -1},
        {u"{Зелёный|Чёрный} ЧАЙ", {u"/t [Чёрный  чай]"}, -1}, // case and spaces aside
        {u"{Зелёный|Чёрный} чай", {u"/c [кофе]"}, 0},
        {u"{Зелёный|Чёрный} чай", {u"/c [кофе; белый чай]"}, 0}, // "белый" never occurs
        {u"{Зелёный|Чёрный} чай", {u"/c [кофе]", u"/t [чай]"}, -1},
        {u"{Зелёный|Чёрный} чай", {u"no link here"}, -1}, // no link: the other check's case
        {u"{Зелёный|Чёрный} чай", {}, -1},
    };
    // The second group's anchor "чай" occurs in every template here, so the result depends on the
    // first group alone.
    for (const Case& c : cases)
        EXPECT_EQ(FindGroupWithoutPossibleAnchors({skip, skip}, {c.firstGroup, {u"/ [чай]"}},
                                                  c.templateText),
                  c.expected)
            << TextToUtf8(c.templateText);
    // Only a group that discards incomplete texts counts.
    EXPECT_EQ(FindGroupWithoutPossibleAnchors({keep, skip}, {{u"/c [кофе]"}, {u"/ [чай]"}}, u"чай"),
              -1);
    // Group 0 has no possible anchor either but does not discard texts, so the search passes over
    // it and reports group 1.
    EXPECT_EQ(FindGroupWithoutPossibleAnchors({keep, skip}, {{u"/c [кофе]"}, {u"/ [сок]"}}, u"чай"),
              1);
}

} // namespace
