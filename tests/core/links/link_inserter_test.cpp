/*
 * Checks how link options and link lines turn into anchors inside a text. Both go through
 * BuildLinkGroups into a LinkInserter, whose InsertIntoText edits the text in place and returns
 * whether it was accepted. Tests with choose method 0 compare exact output, because that method
 * picks in a fixed order; the test with method 1 checks properties that hold for whatever was
 * picked. Positions reserved by FindCandidates stay in the inserter until ClearUsedPositions is
 * called.
 */
#include "links/link_inserter.h"

#include <gtest/gtest.h>
#include <set>

namespace {

LinkGroupOptions InOrder(int32_t total) {
    LinkGroupOptions options;
    options.TotalLinks = total;
    options.ChooseMethod = 0;
    return options;
}

// Runs one text through an inserter built from the given groups.
struct InsertRun {
    bool accepted;
    Text text;
};

// Entry i of the lines belongs to entry i of the options. The text is taken by value, so a test
// can compare a rejected result with its own original.
InsertRun Insert(const std::vector<LinkGroupOptions>& options,
                 const std::vector<std::vector<Text>>& lines, Text text) {
    LinkInserter inserter(BuildLinkGroups(options, lines));
    const bool accepted = inserter.InsertIntoText(text);
    return {accepted, text};
}

// Adds 15 characters besides the URL, so 17 with "/t". The URL goes in as given; a case that
// expects escaping passes the escaped form, as QuoteInUrl does.
Text A(const char16_t* url, const char16_t* visible) {
    return Text(u"<a href=\"") + url + u"\">" + visible + u"</a>";
}

// With no groups even the trailing blanks survive; once a group exists they are trimmed.
TEST(LinkInserter, DefaultInserterAcceptsUnchanged) {
    LinkInserter inserter;
    Text text = u"green tea  \r\n";
    EXPECT_TRUE(inserter.InsertIntoText(text));
    EXPECT_EQ(text, u"green tea  \r\n");
}

struct InsertCase {
    const char* name;
    const char16_t* line;
    const char16_t* text;
    Text expected;
};

class OneGroupInOrder : public ::testing::TestWithParam<InsertCase> {};

TEST_P(OneGroupInOrder, LinksWholeWordOccurrences) {
    const InsertCase& c = GetParam();
    const InsertRun run = Insert({InOrder(3)}, {{c.line}}, c.text);
    EXPECT_TRUE(run.accepted);
    EXPECT_EQ(TextToUtf8(run.text), TextToUtf8(c.expected));
}

// Whether an occurrence is linked depends on its neighbours. A letter, digit, hyphen, quote,
// guillemet or "<" beside it rules it out; blanks, commas, full stops, round brackets, slashes and
// the ends of the text do not. In "steam tea" the match at 1 has "s" before it, so the one at 6 is
// linked. Matching ignores case, but the visible text is copied from the input.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, OneGroupInOrder,
    ::testing::Values(
        InsertCase{"CaseKeptFromText", u"/t [green tea]", u"Green tea, and more",
                   A(u"/t", u"Green tea") + u", and more"},
        InsertCase{"InsideWordSkipped", u"/t [tea]", u"steam tea", u"steam " + A(u"/t", u"tea")},
        InsertCase{"HyphenAfter", u"/t [tea]", u"tea-time", u"tea-time"},
        InsertCase{"QuoteAfter", u"/t [tea]", u"\"tea\"", u"\"tea\""},
        InsertCase{"GuillemetBefore", u"/t [tea]", u"«tea»", u"«tea»"},
        InsertCase{"DigitAfter", u"/t [tea]", u"tea2", u"tea2"},
        InsertCase{"SlashAndBrackets", u"/t [tea]", u"(tea)/tea",
                   Text(u"(") + A(u"/t", u"tea") + u")/" + A(u"/t", u"tea")},
        InsertCase{"TextEnds", u"/t [tea]", u"tea", A(u"/t", u"tea")},
        InsertCase{"Cyrillic", u"/ч [Зелёный Чай]", u"ЗЕЛЁНЫЙ ЧАЙ.",
                   A(u"/ч", u"ЗЕЛЁНЫЙ ЧАЙ") + u"."},
        InsertCase{"ThreeEarliest", u"/t [tea]", u"tea tea tea tea tea",
                   A(u"/t", u"tea") + u" " + A(u"/t", u"tea") + u" " + A(u"/t", u"tea") +
                       u" tea tea"},
        InsertCase{"InsideTagSkipped", u"/t [tea]", u"<img alt=\"x tea\"> tea",
                   u"<img alt=\"x tea\"> " + A(u"/t", u"tea")},
        InsertCase{"InsideRegionSkipped", u"/t [tea]", u"/!tea!/ tea",
                   u"/!tea!/ " + A(u"/t", u"tea")},
        InsertCase{"RunsIntoRegion", u"/t [tea cup]", u"tea /!cup!/",
                   u"tea /!cup!/"}, // "/" is not inside "tea cup" anyway
        InsertCase{"StartsBeforeTagRunsIn", u"/t [tea]", u"tea<b>x</b>", u"tea<b>x</b>"},
        InsertCase{"QuoteInUrl", u"/t\"onclick=\"x [tea]", u"tea",
                   A(u"/t&quot;onclick=&quot;x", u"tea")}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(LinkInserter, TrailingWhiteSpaceGoesEvenWithoutLinks) {
    const InsertRun run = Insert({InOrder(3)}, {{u"/t [coffee]"}}, u"  green tea \t\r\n\r\n");
    EXPECT_TRUE(run.accepted);
    EXPECT_EQ(run.text, u"  green tea");
}

} // namespace

namespace {

TEST(LinkInserter, MarkersInsideTagsDoNotMakeRegions) {
    // If the "/!" in the attribute opened a region, the "tea" after the tag could stay unlinked.
    const InsertRun run1 = Insert({InOrder(3)}, {{u"/t [tea]"}}, u"<img src=\"/!x.png\"> tea");
    EXPECT_EQ(run1.text, u"<img src=\"/!x.png\"> " + A(u"/t", u"tea"));
    const InsertRun run2 = Insert({InOrder(3)}, {{u"/t [tea]"}}, u"tea <img src=\"#!/x.png\">");
    EXPECT_EQ(run2.text, A(u"/t", u"tea") + u" <img src=\"#!/x.png\">");
}

TEST(LinkInserter, ExistingLinkElementsTakeNoLinks) {
    struct Case {
        const char16_t* text;
        Text expected;
    };
    // The tag name counts in either case when ">" or white space follows it, and the closing tag
    // may hold a blank. In the "<abbr>" row a full stop follows "tea", since a "<" there would
    // rule the word out by itself.
    for (const Case& c : std::vector<Case>{
             {u"<a href=\"/x\">green tea</a> and tea",
              u"<a href=\"/x\">green tea</a> and " + A(u"/t", u"tea")},
             {u"<A HREF=\"/x\">tea</A> tea", u"<A HREF=\"/x\">tea</A> " + A(u"/t", u"tea")},
             {u"<a>tea</a > tea", u"<a>tea</a > " + A(u"/t", u"tea")},
             {u"<a\nhref=/x>tea</a> tea", u"<a\nhref=/x>tea</a> " + A(u"/t", u"tea")},
             // Without a closing tag the element runs to the end of the text.
             {u"<a href=\"/x\"> tea. More tea.", u"<a href=\"/x\"> tea. More tea."},
             // Other tags that start with "<a" are not links.
             {u"<abbr>x tea.</abbr>", u"<abbr>x " + A(u"/t", u"tea") + u".</abbr>"},
         }) {
        const InsertRun run = Insert({InOrder(3)}, {{u"/t [tea]"}}, c.text);
        EXPECT_TRUE(run.accepted);
        EXPECT_EQ(TextToUtf8(run.text), TextToUtf8(c.expected)) << TextToUtf8(c.text);
    }
}

TEST(LinkInserter, SecondGroupLeavesTheFirstGroupsLinksAlone) {
    // "tea" inside group 1's visible text is bounded by blanks, yet linking
    // it would put a link inside a link.
    const InsertRun run = Insert({InOrder(3), InOrder(3)}, {{u"/g [green tea cup]"}, {u"/t [tea]"}},
                                 u"green tea cup and tea");
    EXPECT_TRUE(run.accepted);
    EXPECT_EQ(run.text, A(u"/g", u"green tea cup") + u" and " + A(u"/t", u"tea"));
}

// "tea" starts at 6, 11 and 22, "green tea" at 0 and 16. The first link takes its three. The two
// places left of the total of 5 stay empty, because each "green tea" covers a linked "tea".
TEST(LinkInserter, AnchorInsideAnotherAnchorOfTheSameGroup) {
    const InsertRun run =
        Insert({InOrder(5)}, {{u"/t [tea]", u"/g [green tea]"}}, u"green tea, tea; green tea");
    EXPECT_TRUE(run.accepted);
    // "tea" comes first and takes both of its own occurrences it can; the
    // "green tea" around a linked "tea" is dropped, so nothing nests.
    EXPECT_EQ(TextToUtf8(run.text), TextToUtf8(u"green " + A(u"/t", u"tea") + u", " +
                                               A(u"/t", u"tea") + u"; green " + A(u"/t", u"tea")));
}

TEST(LinkInserter, MinimumDistanceWithinAGroup) {
    LinkGroupOptions options = InOrder(3);
    // Distance runs from start to start: the "tea" at 12 passes, although just 9 characters lie
    // between it and the end of the first one.
    options.MinSymbolsBetweenLinks = 10;
    // Occurrences at 0, 4, 8, ... 28: only 0, 12 and 24 are far enough apart.
    const InsertRun run = Insert({options}, {{u"/t [tea]"}}, u"tea tea tea tea tea tea tea tea");
    const Text link = A(u"/t", u"tea");
    EXPECT_EQ(run.text, link + u" tea tea " + link + u" tea tea " + link + u" tea");
}

TEST(LinkInserter, MinimumDistanceAcrossGroupsCountsReservedStarts) {
    // Group 1 reserves "tea" at 0 and at 40 but links only the first; its
    // markup (17 characters) moves "cup" from 44 to 61. Group 2 compares 61
    // with the reserved 40 as it stands.
    const Text text = u"tea " + Text(35, u'b') + u" tea cup";
    const Text expectedStart = A(u"/t", u"tea") + u" " + Text(35, u'b') + u" tea ";
    // 61 - 40 = 21, so a distance of 21 passes and 22 does not. Measured from the linked "tea" at
    // 0, "cup" would pass in each row; the refusals come from the reserved but unlinked 40.
    for (const auto& [distance, cupLinked] :
         std::vector<std::pair<int32_t, bool>>{{30, false}, {21, true}, {22, false}, {0, true}}) {
        LinkGroupOptions first = InOrder(1);
        first.MinSymbolsBetweenLinks = distance;
        const InsertRun run = Insert({first, InOrder(1)}, {{u"/t [tea]"}, {u"/c [cup]"}}, text);
        EXPECT_TRUE(run.accepted);
        EXPECT_EQ(run.text, expectedStart + (cupLinked ? A(u"/c", u"cup") : Text(u"cup")))
            << "distance " << distance;
    }
}

TEST(LinkInserter, OnlyTheFirstGroupsDistanceCounts) {
    LinkGroupOptions second = InOrder(3);
    second.MinSymbolsBetweenLinks = 100;
    // The two starts are 4 apart, so the second group's distance of 100 would leave one link if it
    // counted.
    const InsertRun run = Insert({InOrder(3), second}, {{}, {u"/t [tea]"}}, u"tea tea");
    EXPECT_EQ(run.text, A(u"/t", u"tea") + u" " + A(u"/t", u"tea"));
}

TEST(LinkInserter, SkipIncompleteTexts) {
    struct Case {
        const char* name;
        int32_t total;
        int32_t method;
        int32_t skip;
        bool accepted;
    };
    const Text text = u"tea and tea cup  ";
    // The text holds "tea" twice. With skip at 1 it is rejected when fewer links than the total
    // are placed; totals of 0 and -1 are met without links. Method 7 has no chooser, so nothing is
    // picked and a total of 1 is missed.
    for (const Case& c : std::vector<Case>{
             {"TwoOfThree", 3, 0, 1, false},
             {"TwoOfThreeRandom", 3, 1, 1, false},
             {"TwoOfTwo", 2, 0, 1, true},
             {"TwoOfThreeNoSkip", 3, 0, 0, true},
             {"TotalZero", 0, 0, 1, true},
             {"TotalNegative", -1, 0, 1, true},
             {"NoChooser", 1, 7, 1, false},
             {"NoChooserNoSkip", 1, 7, 0, true},
         }) {
        LinkGroupOptions options = InOrder(c.total);
        options.ChooseMethod = c.method;
        options.SkipTextsNotMatchedAllTotalLinksNumbers = c.skip;
        const InsertRun run = Insert({options}, {{u"/t [tea]"}}, text);
        EXPECT_EQ(run.accepted, c.accepted) << c.name;
        if (!run.accepted) {
            EXPECT_EQ(run.text, text) << c.name; // a rejected text is left as it was
        } else {
            EXPECT_EQ(run.text.back(), u'p') << c.name; // trimmed
        }
    }
}

TEST(LinkInserter, LaterGroupRejectingLeavesTheInputUnchanged) {
    LinkGroupOptions second = InOrder(2);
    second.SkipTextsNotMatchedAllTotalLinksNumbers = 1;
    // The first group can link "tea", but the second finds one "cup" where it needs two. Neither
    // that link nor the trim may show in the result.
    const InsertRun run = Insert({InOrder(3), second}, {{u"/t [tea]"}, {u"/c [cup]"}}, u"tea cup ");
    EXPECT_FALSE(run.accepted);
    EXPECT_EQ(run.text, u"tea cup ");
}

TEST(LinkInserter, LastParagraphOnly) {
    LinkGroupOptions options = InOrder(3);
    options.PutLinksInLastParagraphOnly = 1;
    const Text link = A(u"/t", u"tea");
    struct Case {
        const char16_t* text;
        Text expected;
    };
    // The last paragraph starts after the last line break, and a text without breaks is one
    // paragraph. Had the breaks of the third row stayed, its last paragraph would be empty.
    for (const Case& c : std::vector<Case>{
             {u"tea\r\ntea", u"tea\r\n" + link},
             {u"tea, tea", link + u", " + link},
             {u"tea\r\n\r\n", link}, // trailing breaks go before the search
             {u"tea\r\nx\r\n tea", u"tea\r\nx\r\n " + link},
         }) {
        const InsertRun run = Insert({options}, {{u"/t [tea]"}}, c.text);
        EXPECT_EQ(TextToUtf8(run.text), TextToUtf8(c.expected));
    }
}

TEST(LinkInserter, FindCandidatesServesEarlierLinksFirst) {
    const LinkGroupsBuild build =
        BuildLinkGroups({InOrder(3)}, {{u"/a [tea; cup]", u"/b [tea; pot]", u"/c [mug]"}});
    LinkInserter inserter(build);
    const Text text = u"Tea, cup and tea. Pot!";
    const std::vector<uint8_t> none(text.size(), 0);
    // The search reserves each start it accepts. /a takes 0 and 13 for "tea" and 5 for "cup", so
    // /b finds both "tea" starts taken. Anchors and links left without a position are dropped.
    const auto candidates = inserter.FindCandidates(build.groups[0], text, 0, none, none);
    ASSERT_EQ(candidates.size(), 2u); // /c has no occurrence
    EXPECT_EQ(candidates[0].Url, u"/a");
    ASSERT_EQ(candidates[0].Anchors.size(), 2u);
    EXPECT_EQ(candidates[0].Anchors[0].Positions, (std::vector<int32_t>{0, 13}));
    EXPECT_EQ(candidates[0].Anchors[1].Positions, (std::vector<int32_t>{5}));
    EXPECT_EQ(candidates[1].Url, u"/b"); // "tea" was taken, only "pot" is left
    ASSERT_EQ(candidates[1].Anchors.size(), 1u);
    EXPECT_EQ(candidates[1].Anchors[0].Text, u"pot");
    EXPECT_EQ(candidates[1].Anchors[0].Positions, (std::vector<int32_t>{18}));

    // The reservations stay until they are cleared.
    EXPECT_FALSE(inserter.ReservePosition(18));
    // 19 lies inside "Pot" and is still free: a reservation holds a start, not the length of the
    // word.
    EXPECT_TRUE(inserter.ReservePosition(19));
    inserter.ClearUsedPositions();
    EXPECT_TRUE(inserter.ReservePosition(18));
}

TEST(LinkInserter, RandomChoiceLinksValidOccurrencesOnly) {
    LinkGroupOptions options;
    options.TotalLinks = 4;
    options.ChooseMethod = 1;
    // Valid here are "green tea" at 0, "tea" at 6 and 11, and the last "tea". As "green tea"
    // covers 6, three links at most fit, and the text must be accepted although the total is 4.
    const Text text = u"green tea, tea; <b title='tea'>green tea</b> /!tea!/ tea-tea tea";
    LinkInserter inserter(BuildLinkGroups({options}, {{u"/t [tea]", u"/g [green tea]"}}));
    std::set<Text> seen;
    // One inserter serves all 200 rounds with no ClearUsedPositions in between, so a round must
    // not be held back by the reservations of the one before.
    for (int i = 0; i < 200; ++i) {
        Text work = text;
        ASSERT_TRUE(inserter.InsertIntoText(work));
        // Removing the markup gives the text back, and links never nest.
        Text plain = work;
        for (const char16_t* url : {u"/t", u"/g"}) {
            const Text open = Text(u"<a href=\"") + url + u"\">";
            // The input has no link elements of its own, so erasing every match undoes exactly
            // what the inserter added.
            for (size_t at; (at = plain.find(open)) != Text::npos;)
                plain.erase(at, open.size());
        }
        for (size_t at; (at = plain.find(u"</a>")) != Text::npos;)
            plain.erase(at, 4);
        EXPECT_EQ(plain, text);
        // Goes up at an opening tag and down at a closing one; a link inside a link would bring it
        // to 2.
        size_t depth = 0;
        for (size_t at = 0; at < work.size(); ++at) {
            if (work.compare(at, 3, u"<a ") == 0) {
                EXPECT_EQ(++depth, 1u) << TextToUtf8(work);
            }
            if (work.compare(at, 4, u"</a>") == 0)
                --depth;
        }
        seen.insert(work);
    }
    EXPECT_GT(seen.size(), 1u); // the choice does vary
}

} // namespace
