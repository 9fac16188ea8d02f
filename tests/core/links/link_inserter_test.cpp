#include "links/link_inserter.h"

#include <gtest/gtest.h>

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

InsertRun Insert(const std::vector<LinkGroupOptions>& options,
           const std::vector<std::vector<Text>>& lines, Text text) {
    LinkInserter inserter(BuildLinkGroups(options, lines));
    const bool accepted = inserter.InsertIntoText(text);
    return {accepted, text};
}

Text A(const char16_t* url, const char16_t* visible) {
    return Text(u"<a href=\"") + url + u"\">" + visible + u"</a>";
}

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
