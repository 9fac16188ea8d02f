/*
 * Pins down how project settings are turned into words and numbers, and how the text page and the
 * links page are written and read. Single values are checked first, then whole pages travel from
 * settings structures through a ProjectDocument to bytes and back. Reading starts from a second
 * document loaded from those bytes, so the text is all that passes between writer and reader. The
 * small helpers build settings, cut elements out of written text or wrap the links functions. Each
 * writer needs a root element, so the helpers add it before a page.
 */
#include "project/project_document.h"
#include "project/project_pages.h"
#include "project/project_values.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

TEST(ProjectValues, ReadAsOlderFilesExpect) {
    struct SwitchCase {
        const char16_t* text;
        bool on;
    };
    // Just the exact text "0" is off. Empty text and words such as "off" are on, and so are "00"
    // and "-0", which a reader that converted to a number first would turn off.
    for (const SwitchCase& c : {SwitchCase{u"0", false},
                                {u"1", true},
                                {u"", true},
                                {u"yes", true},
                                {u"00", true},
                                {u"off", true},
                                {u"-0", true}})
        EXPECT_EQ(ReadSwitch(c.text), c.on) << TextToUtf8(c.text);

    // Words are matched with their case: "random" gives 1, while "Random", an empty text and the
    // other known word all give 0. A misspelt value therefore never fails, it falls back.
    EXPECT_EQ(ReadGenerationType(u"random"), 1);
    EXPECT_EQ(ReadGenerationType(u"Random"), 0);
    EXPECT_EQ(ReadGenerationType(u"series"), 0);
    EXPECT_EQ(ReadGenerationType(u""), 0);
    EXPECT_EQ(ReadChooseMethod(u"random"), 1);
    EXPECT_EQ(ReadChooseMethod(u"RANDOM"), 0);
    EXPECT_EQ(ReadChooseMethod(u"order"), 0);
    // The fallback here is Shingles, so an unknown or empty word must not select ExactMatches.
    EXPECT_EQ(ReadRemoveOption(u"exact"), RemoveMethod::ExactMatches);
    EXPECT_EQ(ReadRemoveOption(u"EXACT"), RemoveMethod::Shingles);
    EXPECT_EQ(ReadRemoveOption(u""), RemoveMethod::Shingles);

    struct IntegerCase {
        const char16_t* text;
        int32_t value;
    };
    // Leading blanks and one sign are accepted, then digits count up to the first other character:
    // "\t+7x" gives 7 and "1 2" gives 1. Text without digits gives 0. A number too large for 32
    // bits stops at the nearest limit instead of wrapping, so 99999999999 becomes 2147483647, and
    // the two limits themselves are read exactly.
    for (const IntegerCase& c : {IntegerCase{u"12abc", 12},
                                 {u"  -3", -3},
                                 {u"\t+7x", 7},
                                 {u"", 0},
                                 {u"abc", 0},
                                 {u"-", 0},
                                 {u"1 2", 1},
                                 {u"99999999999", INT_MAX},
                                 {u"-99999999999", INT_MIN},
                                 {u"2147483647", INT_MAX},
                                 {u"-2147483648", INT_MIN},
                                 {u"０", 0}})
        EXPECT_EQ(ReadLeadingInteger(c.text), c.value) << TextToUtf8(c.text);
}

TEST(ProjectValues, WriteTheWordsOfTheFormat) {
    EXPECT_EQ(SwitchText(true), u"1");
    EXPECT_EQ(SwitchText(false), u"0");
    EXPECT_EQ(GenerationTypeText(1), u"random");
    EXPECT_EQ(GenerationTypeText(0), u"series");
    // A number that has no word is written as the word for 0, so a 5 would come back as 0 after
    // saving and loading.
    EXPECT_EQ(GenerationTypeText(5), u"series");
    EXPECT_EQ(ChooseMethodText(1), u"random");
    EXPECT_EQ(ChooseMethodText(0), u"order");
    EXPECT_EQ(RemoveOptionText(RemoveMethod::ExactMatches), u"exact");
    EXPECT_EQ(RemoveOptionText(RemoveMethod::Shingles), u"shingles");
    EXPECT_EQ(IntegerText(-42), u"-42");
}

// Every value differs from the built-in defaults, so each one read can be
// told from one left alone. RemoveExtraParagraph alone is on, so that the
// reader turning it off shows.
GenerationSettings DistinctSettings() {
    GenerationSettings s;
    s.AllowedLength = false;
    s.AllowedLengthFrom = u"10";
    s.AllowedLengthTo = u"20";
    s.EnableAutoCorrection = false;
    s.AutoCorrection = AutoCorrectionOptions::AllOff();
    // This must follow the AllOff() assignment, which replaces the whole set of switches and would
    // clear it again.
    s.AutoCorrection.RemoveExtraParagraph = true;
    s.VersionCount = u"50";
    s.SkipSimilarVersion = true;
    s.GenerationType = 0;
    s.InsertLinks = true;
    s.DeletingSimilarVersionsOptions.RemoveOption = RemoveMethod::Shingles;
    s.DeletingSimilarVersionsOptions.ShingleLength = 4;
    s.DeletingSimilarVersionsOptions.AllowedPercentOfSimilarity = 60;
    return s;
}

// The bytes of a document holding `settings`, with the element `omit`
// (and everything inside it) removed.
std::string TextPageBytes(const GenerationSettings& settings, const std::string& omit) {
    // The page is written in full and then cut as text, so what remains is exactly the writer's
    // output, and the writer needs no way to leave an element out.
    ProjectDocument doc;
    EXPECT_TRUE(doc.AddRoot("ZORProject", {}));
    EXPECT_TRUE(WriteTextPage(doc, settings));
    std::string bytes = doc.ToBytes();
    if (!omit.empty()) {
        // The closing bracket belongs to the search: "<AllowedLength" alone would also match
        // AllowedLengthFrom and AllowedLengthTo.
        const size_t begin = bytes.find("<" + omit + ">");
        const std::string close = "</" + omit + ">";
        const size_t end = bytes.find(close);
        EXPECT_NE(begin, std::string::npos) << omit;
        // The length runs from the first byte of the opening tag to the last byte of the closing
        // tag. Cutting an outer element such as TextOptions thus takes its children along, while
        // the line break and indent around it stay as harmless blanks.
        bytes.erase(begin, end + close.size() - begin);
    }
    return bytes;
}

TEST(ReadTextPage, ChainsItsReadsAsProjectFilesExpect) {
    struct Case {
        const char* omit;
        bool ok;
        // Counts the options read before the missing one. With AllowedLengthTo cut out it is 2:
        // the first two come from the file, the last two keep their defaults.
        int textOptionsRead; // of AllowedLength, From, To, EnableAutoCorrection
        // Stays 0 whenever a text option is missing, because the switches come later in the same
        // chain of reads.
        int switchesRead;    // of the first eight switches
    };
    // Two kinds of gaps are told apart. A missing text option or one of the first eight switches
    // ends its chain quietly and the page still reads. A missing ninth switch, general option or
    // enclosing element makes the whole read fail.
    const Case cases[] = {
        {"", true, 4, 8},
        {"AllowedLength", true, 0, 0},
        {"AllowedLengthFrom", true, 1, 0},
        {"AllowedLengthTo", true, 2, 0},
        {"EnableAutoCorrection", true, 3, 0},
        {"RemoveLeftAndRightSpaceInTheLine", true, 4, 0},
        {"RemoveExtraSpaces", true, 4, 2},
        {"RemoveExtraPunctuationMarks", true, 4, 6},
        {"RemoveExtraParagraph", true, 4, 7},
        {"DoNotApplyAutoCorrectionToHtmlTags", false, 0, 0},
        {"AutoCorrectionOptions", false, 0, 0},
        {"TextOptions", false, 0, 0},
        {"GeneralOptions", false, 0, 0},
        {"VersionCount", false, 0, 0},
        {"SkipSimilarVersion", false, 0, 0},
        {"GenerationType", false, 0, 0},
        {"InsertLinks", false, 0, 0},
        {"DeletingSimilarVersionsOptions", false, 0, 0},
        {"RemoveOption", false, 0, 0},
        {"ShingleLength", false, 0, 0},
        {"AllowedPercentOfSimilarity", false, 0, 0},
    };
    const GenerationSettings file = DistinctSettings();
    // A default-constructed object supplies the expected value of each text option the reader did
    // not get to; `read` below starts from the same state.
    const GenerationSettings defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.omit);
        ProjectDocument doc;
        ASSERT_TRUE(doc.LoadFromBytes(TextPageBytes(file, c.omit)));
        GenerationSettings read;
        ASSERT_EQ(ReadTextPage(doc, read), c.ok);
        // After a failed read just the result is checked; what the settings then hold is left
        // open.
        if (!c.ok)
            continue;

        GenerationSettings expected = file;
        const int t = c.textOptionsRead;
        // The four tests build on each other: the smaller the count, the more fields go back to
        // defaults. For a count of 1, AllowedLength stays as in the file and the three others are
        // reset.
        if (t < 1)
            expected.AllowedLength = defaults.AllowedLength;
        if (t < 2)
            expected.AllowedLengthFrom = defaults.AllowedLengthFrom;
        if (t < 3)
            expected.AllowedLengthTo = defaults.AllowedLengthTo;
        if (t < 4)
            expected.EnableAutoCorrection = defaults.EnableAutoCorrection;
        auto switches = file.AutoCorrection.ToArray();
        // Switches after the break are expected on, although the file has them off. With
        // RemoveExtraSpaces missing the count is 2, so indexes 0 and 1 stay off and 2 to 6 become
        // on. The ninth, index 8, keeps the file's value in every case, since the page fails
        // without it.
        for (int k = c.switchesRead; k < 7; ++k)
            switches[static_cast<size_t>(k)] = true;
        // The eighth switch goes the other way: the file has it on, and a chain that breaks before
        // or at it leaves it off.
        if (c.switchesRead < 8)
            switches[7] = false;
        expected.AutoCorrection = AutoCorrectionOptions::FromArray(switches);
        EXPECT_EQ(read, expected);
    }
}

TEST(ReadTextPage, FailsOnAnEmptyOrForeignDocument) {
    for (const char* bytes : {"<ZORProject/>", "<Other><TextPage/></Other>"}) {
        ProjectDocument doc;
        // Both texts are well-formed and must load, so the failure expected next comes from the
        // page reader and not from the parser.
        ASSERT_TRUE(doc.LoadFromBytes(bytes));
        GenerationSettings s;
        EXPECT_FALSE(ReadTextPage(doc, s)) << bytes;
    }
}

// The two vectors run in parallel: lines[i] belongs to groups[i]. For writing, `lines` may be
// shorter than `groups`; after a successful read both have the same length.
struct LinkData {
    std::vector<LinkGroupOptions> groups;
    std::vector<std::vector<Text>> lines;
};

LinkGroupOptions Group(int32_t total, int32_t method, int32_t frequency, int32_t distance,
                       int32_t flags) {
    LinkGroupOptions g;
    g.TotalLinks = total;
    g.ChooseMethod = method;
    g.FrequencyOptions = frequency;
    g.MinSymbolsBetweenLinks = distance;
    // The flags are bits, lowest first: last paragraph, identical URLs, identical anchors, skipped
    // texts. For example 0b1101 sets the first, third and fourth and leaves the URL option at 0.
    g.PutLinksInLastParagraphOnly = flags & 1;
    g.DoNotAllowLinksWithIdenticalUrls = (flags >> 1) & 1;
    g.DoNotAllowLinksWithIdenticalAnchors = (flags >> 2) & 1;
    g.SkipTextsNotMatchedAllTotalLinksNumbers = (flags >> 3) & 1;
    return g;
}

// Returns the writer's answer instead of asserting it, so that a test can expect a refusal.
// `bytes` is filled in either case.
bool WriteLinks(const LinkData& data, std::string& bytes) {
    ProjectDocument doc;
    EXPECT_TRUE(doc.AddRoot("ZORProject", {}));
    const bool ok = WriteLinksPage(doc, data.lines, data.groups);
    bytes = doc.ToBytes();
    return ok;
}

// Text that does not load is reported here as a failure of its own, so a false result speaks about
// the links page. Note that ReadLinksPage takes the groups before the lines, the reverse of
// WriteLinksPage.
bool ReadLinks(const std::string& bytes, LinkData& data) {
    ProjectDocument doc;
    EXPECT_TRUE(doc.LoadFromBytes(bytes)) << bytes;
    return ReadLinksPage(doc, data.groups, data.lines);
}

// Every element name, value word and the order of the elements, as project
// files have always had them.
TEST(ProjectPages, WriteTheElementsProjectFilesHold) {
    ProjectDocument doc;
    ASSERT_TRUE(doc.AddRoot("ZORProject", {}));
    ASSERT_TRUE(WriteTextPage(doc, DistinctSettings()));
    // There are two groups but one list of lines, so the second group must still get its empty
    // LinkList element.
    ASSERT_TRUE(WriteLinksPage(doc, {{u"/a.html [x]", u"/b.html"}},
                               {Group(2, 0, 1, 150, 0b1101), Group(99, 1, 0, 150, 0b1101)}));
    // The comparison is byte for byte, so indentation, the final line break and the absence of an
    // XML declaration are part of the format. The distance and the four flags appear once for the
    // page, while each group carries just its total, method and frequency.
    EXPECT_EQ(doc.ToBytes(), R"(<ZORProject>
  <TextPage>
    <TextOptions>
      <AllowedLength>0</AllowedLength>
      <AllowedLengthFrom>10</AllowedLengthFrom>
      <AllowedLengthTo>20</AllowedLengthTo>
      <EnableAutoCorrection>0</EnableAutoCorrection>
      <AutoCorrectionOptions>
        <RemoveLeftAndRightSpaceInTheLine>0</RemoveLeftAndRightSpaceInTheLine>
        <RemoveSpacesBeforePunctuationMarks>0</RemoveSpacesBeforePunctuationMarks>
        <RemoveExtraSpaces>0</RemoveExtraSpaces>
        <SwitchTheFirstLetterOfTheLineToUppercase>0</SwitchTheFirstLetterOfTheLineToUppercase>
        <SwitchTheFirstLetterOfTheSentenceToUppercase>0</SwitchTheFirstLetterOfTheSentenceToUppercase>
        <AddSpacesAfterPunctuationMarksIfNecessary>0</AddSpacesAfterPunctuationMarksIfNecessary>
        <RemoveExtraPunctuationMarks>0</RemoveExtraPunctuationMarks>
        <RemoveExtraParagraph>1</RemoveExtraParagraph>
        <DoNotApplyAutoCorrectionToHtmlTags>0</DoNotApplyAutoCorrectionToHtmlTags>
      </AutoCorrectionOptions>
    </TextOptions>
    <GeneralOptions>
      <VersionCount>50</VersionCount>
      <SkipSimilarVersion>1</SkipSimilarVersion>
      <GenerationType>series</GenerationType>
      <InsertLinks>1</InsertLinks>
      <DeletingSimilarVersionsOptions>
        <RemoveOption>shingles</RemoveOption>
        <ShingleLength>4</ShingleLength>
        <AllowedPercentOfSimilarity>60</AllowedPercentOfSimilarity>
      </DeletingSimilarVersionsOptions>
    </GeneralOptions>
  </TextPage>
  <LinksPage>
    <LinksGlobalOptions>
      <MinSymbolsBetweenLinks>150</MinSymbolsBetweenLinks>
      <SkipTextsNotMatchedAllTotalLinksNumbers>1</SkipTextsNotMatchedAllTotalLinksNumbers>
      <PutLinksInLastParagraphOnly>1</PutLinksInLastParagraphOnly>
      <DoNotAllowLinksWithIdenticalUrls>0</DoNotAllowLinksWithIdenticalUrls>
      <DoNotAllowLinksWithIdenticalAnchors>1</DoNotAllowLinksWithIdenticalAnchors>
    </LinksGlobalOptions>
    <LinksGroup>
      <GroupLinksOption>
        <TotalLinks>2</TotalLinks>
        <ChooseMethod>order</ChooseMethod>
        <FrequencyOptions>1</FrequencyOptions>
      </GroupLinksOption>
      <LinkList>
        <Link>/a.html [x]</Link>
        <Link>/b.html</Link>
      </LinkList>
    </LinksGroup>
    <LinksGroup>
      <GroupLinksOption>
        <TotalLinks>99</TotalLinks>
        <ChooseMethod>random</ChooseMethod>
        <FrequencyOptions>0</FrequencyOptions>
      </GroupLinksOption>
      <LinkList></LinkList>
    </LinksGroup>
  </LinksPage>
</ZORProject>
)");
}

TEST(LinksPage, RoundTripsGroupsInOrderWithTheirLines) {
    LinkData written;
    // All three groups share the distance 150 and the flags 0b1011, because the file has a single
    // place for them; groups that differed there could not come back equal.
    written.groups = {Group(2, 0, 1, 150, 0b1011), Group(99, 1, 0, 150, 0b1011),
                      Group(0, 1, 1, 150, 0b1011)};
    // The lists cover what is easily lost: an empty line between two others, a group with no
    // lines, letters outside ASCII, and an ampersand, which XML has to escape.
    written.lines = {{u"/a [a]2", u"", u"/чай?x=1&y=2 [Чай; чай]"}, {}, {u"/c [c]"}};
    std::string bytes;
    ASSERT_TRUE(WriteLinks(written, bytes));
    LinkData read;
    ASSERT_TRUE(ReadLinks(bytes, read));
    EXPECT_EQ(read.groups, written.groups);
    EXPECT_EQ(read.lines, written.lines);
}

TEST(LinksPage, GlobalOptionsComeFromTheFirstGroup) {
    LinkData written;
    // The groups differ just in the values shared by the page. The 999 and 0b1110 of the second
    // are dropped on writing, and it reads back with the first group's 10 and 0b0001.
    written.groups = {Group(3, 1, 0, 10, 0b0001), Group(3, 1, 0, 999, 0b1110)};
    written.lines = {{}, {}};
    std::string bytes;
    ASSERT_TRUE(WriteLinks(written, bytes));
    LinkData read;
    ASSERT_TRUE(ReadLinks(bytes, read));
    ASSERT_EQ(read.groups.size(), 2u);
    EXPECT_EQ(read.groups[1], Group(3, 1, 0, 10, 0b0001));
}

TEST(LinksPage, GroupsWithoutLineListsAreWrittenWithEmptyLists) {
    struct Case {
        const char* name;
        size_t groups;
        size_t lineLists;
        bool ok;
    };
    // Too few lists are filled up, but too many are refused, since lines without a group would
    // have nowhere to go.
    const Case cases[] = {
        {"fresh project", 2, 0, true},         {"one list short", 2, 1, true},
        {"no groups at all", 0, 0, true},      {"more lists than groups", 1, 2, false},
        {"lists without groups", 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkData written;
        written.groups.assign(c.groups, Group(5, 0, 1, 20, 0b0100));
        written.lines.assign(c.lineLists, {u"/x [x]"});
        std::string bytes;
        ASSERT_EQ(WriteLinks(written, bytes), c.ok);
        if (!c.ok)
            continue;
        size_t lists = 0;
        // Counts opening tags in the raw text, so a missing list shows even if the reader would
        // make up for it.
        for (size_t at = bytes.find("<LinkList>"); at != std::string::npos;
             at = bytes.find("<LinkList>", at + 1))
            ++lists;
        EXPECT_EQ(lists, c.groups);
        LinkData read;
        ASSERT_TRUE(ReadLinks(bytes, read));
        EXPECT_EQ(read.groups, written.groups);
        std::vector<std::vector<Text>> expected = written.lines;
        // Pads the expectation with empty lists: two groups and one list give {"/x [x]"} and {}.
        // Nothing is cut off, because the cases that get here have no more lists than groups.
        expected.resize(c.groups);
        EXPECT_EQ(read.lines, expected);
    }
}

TEST(LinksPage, ReadsWhatTheReaderFindsAndNoMore) {
    // A complete set of shared options: distance 7 and the last-paragraph flag alone, which is
    // 0b0001 in the terms of Group().
    const std::string global =
        "<LinksGlobalOptions><MinSymbolsBetweenLinks>7</MinSymbolsBetweenLinks>"
        "<SkipTextsNotMatchedAllTotalLinksNumbers>0</SkipTextsNotMatchedAllTotalLinksNumbers>"
        "<PutLinksInLastParagraphOnly>1</PutLinksInLastParagraphOnly>"
        "<DoNotAllowLinksWithIdenticalUrls>0</DoNotAllowLinksWithIdenticalUrls>"
        "<DoNotAllowLinksWithIdenticalAnchors>0</DoNotAllowLinksWithIdenticalAnchors>"
        "</LinksGlobalOptions>";
    const std::string options =
        "<GroupLinksOption><TotalLinks>4</TotalLinks><ChooseMethod>order</ChooseMethod>"
        "<FrequencyOptions>1</FrequencyOptions></GroupLinksOption>";
    struct Case {
        const char* name;
        std::string page;
        bool ok;
        size_t groups;
        std::vector<std::vector<Text>> lines;
    };
    // In the expected lines, {} means no group was read and {{}} means one group with an empty
    // list. A group counts once its options are complete: the one with missing options adds
    // nothing, while the one with a second LinkList fails the read but keeps its first list.
    const Case cases[] = {
        {"no groups", global, true, 0, {}},
        {"group without a list",
         global + "<LinksGroup>" + options + "</LinksGroup>",
         true,
         1,
         {{}}},
        {"group with an empty list",
         global + "<LinksGroup>" + options + "<LinkList/></LinksGroup>",
         true,
         1,
         {{}}},
        {"empty link",
         global + "<LinksGroup>" + options +
             "<LinkList><Link/><Link>/b [b]</Link></LinkList></LinksGroup>",
         true,
         1,
         {{u"", u"/b [b]"}}},
        {"missing global option",
         "<LinksGlobalOptions><MinSymbolsBetweenLinks>7</MinSymbolsBetweenLinks></"
         "LinksGlobalOptions>",
         false,
         0,
         {}},
        {"no links page", "", false, 0, {}},
        {"group option missing",
         global + "<LinksGroup><GroupLinksOption><TotalLinks>4</TotalLinks></GroupLinksOption></"
                  "LinksGroup>",
         false,
         0,
         {}},
        {"two lists in one group",
         global + "<LinksGroup>" + options +
             "<LinkList><Link>1</Link><Link>2</Link></LinkList><LinkList><Link>3</Link><Link>4</"
             "Link></LinkList>"
             "</LinksGroup>",
         false,
         1,
         {{u"1", u"2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case with an empty page text still has a LinksPage element, just without content, and
        // that must fail too.
        const std::string bytes = "<ZORProject><LinksPage>" + c.page + "</LinksPage></ZORProject>";
        LinkData read;
        // Checked without stopping the test, because what a failed read leaves behind is compared
        // as well.
        EXPECT_EQ(ReadLinks(bytes, read), c.ok);
        EXPECT_EQ(read.groups.size(), c.groups);
        EXPECT_EQ(read.lines, c.lines);
        // Each group that was read, even before a failure, must combine its own options with the
        // shared ones: total 4, order, frequency 1, distance 7.
        for (const LinkGroupOptions& g : read.groups)
            EXPECT_EQ(g, Group(4, 0, 1, 7, 0b0001));
    }
}

} // namespace
