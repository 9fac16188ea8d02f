/*
 * Checks autocorrection from the smallest piece up: first the tests of a single position, then the
 * whole pipeline, then each rule alone, and after that random and extreme texts. The tables of
 * texts state the expected result by hand and hold both AutoCorrectText and the plain reference to
 * it, while the random texts need no expected result because the two versions are compared with
 * each other. The random generators have fixed seeds, so a failing text comes back on the next
 * run. The extreme texts are corrected on a separate thread under a time limit, so that an endless
 * loop is reported as well.
 */
#include "autocorrect_reference.h"
#include "platform/bracket_matching.h"
#include "postprocess/autocorrect.h"
#include "postprocess/autocorrect_checks.h"
#include "postprocess/autocorrect_upper.h"
#include "postprocess/domain_suffixes.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <thread>

using namespace autocorrect;

namespace {

// Takes the text by value, so the caller's own text is untouched and the corrected copy comes
// back.
Text Corrected(Text text, const AutoCorrectionOptions& options = {}) {
    AutoCorrectText(options, text);
    return text;
}

// Only the rule at `index` (in AutoCorrectionOptions order), with the HTML
// exception as given.
AutoCorrectionOptions OnlyRule(size_t index, bool protectTags) {
    // The braces start every switch at false, so only the chosen rule and slot 8, the HTML
    // exception, can be on. The index has to be below kCount, because operator[] does not check
    // it.
    std::array<bool, AutoCorrectionOptions::kCount> switches{};
    switches[index] = true;
    switches[8] = protectTags;
    return AutoCorrectionOptions::FromArray(switches);
}

// The values are slots in the switch array and go to OnlyRule as they are, so they have to follow
// the order of AutoCorrectionOptions. They do not give the order in which the rules run: kTrim is
// 0, yet the reference trims last.
enum Rule : size_t {
    kTrim = 0,
    kSpaceBeforeMark = 1,
    kExtraSpaces = 2,
    kLineCapital = 3,
    kSentenceCapital = 4,
    kSpaceAfterMark = 5,
    kDoubleDot = 6,
    kEmptyParagraph = 7,
};

// ---------------------------------------------------------------- shared tests

struct PositionCase {
    const char16_t* text;
    // Counted from 0 in UTF-16 units, so the first dot of "т.е." is at 1.
    size_t pos;
    bool expected;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// PositionCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const PositionCase& c, std::ostream* out) {
    *out << TextToUtf8(c.text) << " @" << c.pos;
}

class DecimalTest : public ::testing::TestWithParam<PositionCase> {};
TEST_P(DecimalTest, HoldsBetweenTwoDigits) {
    EXPECT_EQ(DecimalTestAt(GetParam().text, GetParam().pos), GetParam().expected);
}
// ".5" and "5." have a neighbour on one side only, so they check that the edge of the text does
// not count as a digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalTest,
    ::testing::Values(PositionCase{u"3.14", 1, true}, PositionCase{u"10:30", 2, true},
                      PositionCase{u"1,5", 1, true}, PositionCase{u"a.5", 1, false},
                      PositionCase{u"5.a", 1, false}, PositionCase{u".5", 0, false},
                      PositionCase{u"5.", 1, false}));

class AbbreviationTest : public ::testing::TestWithParam<PositionCase> {};
TEST_P(AbbreviationTest, HoldsForADotWithAnotherDotTwoPlacesOn) {
    EXPECT_EQ(AbbreviationTestAt(GetParam().text, GetParam().pos), GetParam().expected);
}
// For "т.е." at 1 the second dot is at 3. In "т.е" position 3 is past the end, and in "a. b." it
// holds the letter, so both are false.
INSTANTIATE_TEST_SUITE_P(Cases, AbbreviationTest,
                         ::testing::Values(PositionCase{u"т.е.", 1, true},
                                           PositionCase{u"и т.д.", 3, true},
                                           PositionCase{u"т.е", 1, false},
                                           PositionCase{u"т,е.", 1, false},
                                           PositionCase{u"a. b.", 1, false}));

class DomainTest : public ::testing::TestWithParam<PositionCase> {};
TEST_P(DomainTest, HoldsForAKnownSuffixAfterTheDot) {
    EXPECT_EQ(DomainTestAt(GetParam().text, GetParam().pos), GetParam().expected);
}
// The whole run after the dot is compared: "com" ends at the slash and matches, while "travels" is
// longer than the listed "travel" and does not. Case counts, so "site.RU" fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, DomainTest,
    ::testing::Values(PositionCase{u"site.ru", 4, true}, PositionCase{u"site.RU", 4, false},
                      PositionCase{u"site.rus", 4, false}, PositionCase{u"a.com/x", 1, true},
                      PositionCase{u"a.travel", 1, true}, PositionCase{u"a.travels", 1, false},
                      PositionCase{u"a.xn--jxalpdlp", 1, true}, PositionCase{u"a.b", 1, false},
                      // Only two characters after the dot are required.
                      PositionCase{u"a.r", 1, false}, PositionCase{u"a.oz", 1, true},
                      // The run after the dot holds Latin letters and hyphens
                      // only, so suffixes with digits never match.
                      PositionCase{u"a.i2p", 1, false}, PositionCase{u"a.ru", 0, false}));

class MarkerTest : public ::testing::TestWithParam<PositionCase> {};
TEST_P(MarkerTest, HoldsForAClosingMarkerAndANonBreakingSpaceEntity) {
    EXPECT_EQ(MarkerTestAt(GetParam().text, GetParam().pos), GetParam().expected);
}
// The entity counts only with two more characters behind it: in "a&nbsp;bc" the semicolon is at 6
// of 9 characters and holds, in "a&nbsp;b" just one follows. "&nbsp;bc" puts the ampersand at 0,
// the lowest index that looking back may reach.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkerTest,
    ::testing::Values(PositionCase{u"Конец!/", 5, true}, PositionCase{u"Конец!", 5, false},
                      PositionCase{u"a&nbsp;bc", 6, true}, PositionCase{u"a&nbsp;b", 6, false},
                      PositionCase{u"&nbsp;bc", 5, true}, PositionCase{u"a&nbsq;bc", 6, false}));

TEST(CharacterClasses, TheOpeningMarkersExclamationIsNoMark) {
    EXPECT_TRUE(IsPunctuationMarkAt(u"a!", 1));
    EXPECT_TRUE(IsSentenceEndAt(u"a!", 1));
    EXPECT_FALSE(IsPunctuationMarkAt(u"a/!", 2));
    EXPECT_FALSE(IsSentenceEndAt(u"a/!", 2));
    // A text of one character has nothing before the mark, so these answers depend on the
    // character alone.
    for (char16_t ch : TextView(u".,!?:;"))
        EXPECT_TRUE(IsPunctuationMarkAt(Text(1, ch), 0));
    for (char16_t ch : TextView(u"-/\"'()"))
        EXPECT_FALSE(IsPunctuationMarkAt(Text(1, ch), 0));
}

TEST(DomainSuffixes, HoldsTheFixedListInOrder) {
    const auto suffixes = DomainSuffixes();
    // The size is asserted first, because the fixed indexes, up to 268, would read out of range in
    // a shorter list.
    ASSERT_EQ(suffixes.size(), 289u);
    EXPECT_EQ(suffixes.front(), u".aero");
    EXPECT_EQ(suffixes[19], u".travel");
    EXPECT_EQ(suffixes[20], u".ac");
    EXPECT_EQ(suffixes[268], u".xn--0zwm56d");
    EXPECT_EQ(suffixes.back(), u".uucp");
    for (TextView suffix : suffixes) {
        // This stops the test on an empty entry, for which suffix[0] and substr(1) would be out of
        // range.
        ASSERT_GE(suffix.size(), 2u);
        EXPECT_EQ(suffix[0], u'.');
        for (char16_t ch : suffix.substr(1))
            EXPECT_TRUE((ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9') || ch == u'-');
        // Each listed entry goes back through the lookup, so one that the lookup misses is caught.
        // The refusals after the loop show that it wants the dot and lower case.
        EXPECT_TRUE(IsDomainSuffix(suffix));
    }
    EXPECT_FALSE(IsDomainSuffix(u".RU"));
    EXPECT_FALSE(IsDomainSuffix(u"ru"));
    EXPECT_FALSE(IsDomainSuffix(u".рф"));
    EXPECT_EQ(LongestDomainSuffixLength(), 19u);
}

// ---------------------------------------------------------------- whole pipeline

struct TextCase {
    const char16_t* input;
    const char16_t* expected;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << TextToUtf8(c.input);
}

class AllRules : public ::testing::TestWithParam<TextCase> {};

// Both versions are held to the same written result, so a mistake they share still fails here, and
// the failing line tells which of them is wrong. The comparison is made in UTF-8 so that a failure
// message shows readable text.
TEST_P(AllRules, CorrectTheText) {
    EXPECT_EQ(TextToUtf8(Corrected(GetParam().input)), TextToUtf8(GetParam().expected));
    Text reference = GetParam().input;
    ReferenceAutoCorrectText({}, reference);
    EXPECT_EQ(TextToUtf8(reference), TextToUtf8(GetParam().expected));
}

// The first case passes through several rules in turn: the comma and the second dot get a space
// after them, the space before the comma goes, the two dots become one, and then "д" and at last
// "п" are capitalised.
INSTANTIATE_TEST_SUITE_P(
    Examples, AllRules,
    ::testing::Values(TextCase{u"привет ,мир..да", u"Привет, мир. Да"}, TextCase{u"3.14", u"3.14"},
                      TextCase{u"10:30", u"10:30"}, TextCase{u"1,5", u"1,5"},
                      TextCase{u"и т.д. далее", u"И т.д. Далее"},
                      TextCase{u"сайт site.ru открыт", u"Сайт site.ru открыт"},
                      TextCase{u"a.b", u"A. B"}, TextCase{u"Конец!/", u"Конец!/"},
                      TextCase{u"a&nbsp;bc", u"A&nbsp;bc"}, TextCase{u"a&nbsp;b", u"A&nbsp; b"},
                      TextCase{u"Раз...два", u"Раз... Два"},
                      TextCase{u"Hello.\r\nWorld", u"Hello. \r\nWorld"},
                      TextCase{u"<a href='x.html'>текст</a>", u"<a href='x.html'>текст</a>"},
                      TextCase{u"abc\r\n<p>текст", u"Abc\r\n<p>Текст"},
                      TextCase{u"abc\r\n\r\n\r\nx", u"Abc\r\nX"}, TextCase{u"\r\n\r\nabc", u"Abc"},
                      TextCase{u"abc\r\n", u"Abc"}, TextCase{u"abc\r\nx", u"Abc\r\nX"},
                      TextCase{u"abc.", u"Abc."}, TextCase{u"   a   b   ", u"A b"},
                      TextCase{u"", u""}, TextCase{u"     ", u""},
                      TextCase{u"ёлка, ель!и сосна ?да", u"Ёлка, ель! И сосна? Да"},
                      // The markers of a region stay clean: no space and no capital after
                      // the opening "!", none after the closing one.
                      TextCase{u"Важно: /!не трогать!/ текст", u"Важно: /!не трогать!/ текст"},
                      TextCase{u"смотри /!сюда!/,а не туда", u"Смотри /!сюда!/, а не туда"},
                      TextCase{u"/!начало!/ конец", u"/!начало!/ конец"},
                      TextCase{u"Конец. /!ссылка!/ дальше", u"Конец. /!ссылка!/ дальше"}));

// Without protection the dot inside the attribute is an ordinary mark: it gets a space, and the
// "h" after it then starts a sentence. The first letter of the line is still "т", since the tag in
// front of it is stepped over and not capitalised.
TEST(AutoCorrect, HtmlExceptionOffTouchesTagsToo) {
    AutoCorrectionOptions options;
    options.DoNotApplyAutoCorrectionToHtmlTags = false;
    EXPECT_EQ(Corrected(u"<a href='x.html'>текст</a>", options), u"<a href='x. Html'>Текст</a>");
    // The same result as with protection on: the capital-letter rule passes the tag by its
    // matching bracket when there are no marks to skip it by.
    EXPECT_EQ(Corrected(u"abc\r\n<p>текст", options), u"Abc\r\n<p>Текст");
}

// Each text holds something that a rule would change, so a rule that ignores its switch shows up
// here.
TEST(AutoCorrect, NothingChangesWhenEverySwitchIsOff) {
    for (const char16_t* text : {u"привет ,мир..да", u"  a  ", u"\r\n\r\nx.y", u"<a,b>..."})
        EXPECT_EQ(Corrected(text, AutoCorrectionOptions::AllOff()), text);
}

// ---------------------------------------------------------------- one rule at a time

struct RuleCase {
    // Also the index of the switch that OnlyRule turns on.
    Rule rule;
    bool protectTags;
    const char16_t* input;
    const char16_t* expected;
};

// The rule appears as its number, the slot in the switch array, because a plain enum is streamed
// as an integer.
void PrintTo(const RuleCase& c, std::ostream* out) {
    *out << "rule " << c.rule << (c.protectTags ? " tags protected: " : ": ")
         << TextToUtf8(c.input);
}

class SingleRule : public ::testing::TestWithParam<RuleCase> {};

// With the other rules off, whatever they would change has to stay in the expected text, such as
// the small first letters in most tables.
TEST_P(SingleRule, ChangesOnlyWhatItIsFor) {
    const RuleCase& c = GetParam();
    const AutoCorrectionOptions options = OnlyRule(c.rule, c.protectTags);
    EXPECT_EQ(TextToUtf8(Corrected(c.input, options)), TextToUtf8(c.expected));
    Text reference = c.input;
    ReferenceAutoCorrectText(options, reference);
    EXPECT_EQ(TextToUtf8(reference), TextToUtf8(c.expected));
}

// In "a,,b" the first comma is followed by a mark and gets nothing, the second gets the space. In
// "т.е.,да" the dot at 1 is an abbreviation, the dot at 3 has a mark behind it, and only the comma
// at 4 is left to act on. A mark right before a tag is itself outside the tag, so "a,<b>" does
// change.
INSTANTIATE_TEST_SUITE_P(
    SpaceAfterMark, SingleRule,
    ::testing::Values(RuleCase{kSpaceAfterMark, true, u"a,b", u"a, b"},
                      RuleCase{kSpaceAfterMark, true, u"a,\tb", u"a, \tb"},
                      RuleCase{kSpaceAfterMark, true, u"a.\r\nb", u"a. \r\nb"},
                      RuleCase{kSpaceAfterMark, true, u"a, b", u"a, b"},
                      RuleCase{kSpaceAfterMark, true, u"a,,b", u"a,, b"},
                      RuleCase{kSpaceAfterMark, true, u"a!?b", u"a!? b"},
                      RuleCase{kSpaceAfterMark, true, u"a.", u"a."},
                      RuleCase{kSpaceAfterMark, true, u".a", u". a"},
                      RuleCase{kSpaceAfterMark, true, u"т.е.", u"т.е."},
                      RuleCase{kSpaceAfterMark, true, u"т.е.,да", u"т.е., да"},
                      RuleCase{kSpaceAfterMark, true, u"a.RU", u"a. RU"},
                      RuleCase{kSpaceAfterMark, true, u"12.05.2024", u"12.05.2024"},
                      RuleCase{kSpaceAfterMark, true, u"x /!y!/z", u"x /!y!/z"},
                      RuleCase{kSpaceAfterMark, true, u"a!b", u"a! b"},
                      RuleCase{kSpaceAfterMark, true, u"<a,b>", u"<a,b>"},
                      RuleCase{kSpaceAfterMark, false, u"<a,b>", u"<a, b>"},
                      RuleCase{kSpaceAfterMark, true, u"a,<b>", u"a, <b>"}));

// The first and the last character never belong to a run. In "a" with four spaces the run covers
// positions 1 to 3 and shrinks to one, and the last space stands apart, so two remain. A text of
// two spaces has nothing between its ends and stays. A tab splits a run, so "a \t b" holds two
// runs of one.
INSTANTIATE_TEST_SUITE_P(ExtraSpaces, SingleRule,
                         ::testing::Values(RuleCase{kExtraSpaces, true, u"   a   b   ", u"  a b  "},
                                           RuleCase{kExtraSpaces, true, u"a  b", u"a b"},
                                           RuleCase{kExtraSpaces, true, u"a \t b", u"a \t b"},
                                           RuleCase{kExtraSpaces, true, u"a  <b>", u"a  <b>"},
                                           RuleCase{kExtraSpaces, false, u"a  <b>", u"a <b>"},
                                           RuleCase{kExtraSpaces, true, u"<a   b>", u"<a   b>"},
                                           RuleCase{kExtraSpaces, true, u"  ", u"  "},
                                           RuleCase{kExtraSpaces, true, u"a    ", u"a  "}));

// In the first case the two spaces at 1 and 2 go, which puts the comma at 1, and the scan then
// finds the next two spaces in front of the second comma. Spaces with no mark behind them stay at
// full length, as in "a  x", because shortening them belongs to another rule.
INSTANTIATE_TEST_SUITE_P(SpaceBeforeMark, SingleRule,
                         ::testing::Values(RuleCase{kSpaceBeforeMark, true, u"a  ,  , b", u"a,, b"},
                                           RuleCase{kSpaceBeforeMark, true, u"a .", u"a."},
                                           RuleCase{kSpaceBeforeMark, true, u"a ! b ?", u"a! b?"},
                                           RuleCase{kSpaceBeforeMark, true, u"a  x", u"a  x"},
                                           RuleCase{kSpaceBeforeMark, true, u"<a ,b>", u"<a ,b>"},
                                           RuleCase{kSpaceBeforeMark, false, u"<a ,b>", u"<a,b>"},
                                           RuleCase{kSpaceBeforeMark, true, u"   ", u"   "}));

// Only a run of exactly two dots shrinks; three or more are left whole. As with the spaces, the
// character behind the run decides about protection, so "a..<b>" keeps both dots although they are
// outside the tag.
INSTANTIATE_TEST_SUITE_P(DoubleDot, SingleRule,
                         ::testing::Values(RuleCase{kDoubleDot, true, u"a..b", u"a.b"},
                                           RuleCase{kDoubleDot, true, u"a...b", u"a...b"},
                                           RuleCase{kDoubleDot, true, u"a....b", u"a....b"},
                                           RuleCase{kDoubleDot, true, u"a..", u"a."},
                                           RuleCase{kDoubleDot, true, u"..", u"."},
                                           RuleCase{kDoubleDot, true, u"a.. b..c", u"a. b.c"},
                                           RuleCase{kDoubleDot, true, u"<a..b>", u"<a..b>"},
                                           RuleCase{kDoubleDot, true, u"a..<b>", u"a..<b>"},
                                           RuleCase{kDoubleDot, false, u"a..<b>", u"a.<b>"}));

// Only whole "\r\n" pairs count, so repeated lone "\n" or "\r" stay, and a space between two pairs
// splits them into separate runs. A run in the middle leaves one pair, a run at the start or the
// end leaves none, and a run before a protected tag is not touched.
INSTANTIATE_TEST_SUITE_P(
    EmptyParagraph, SingleRule,
    ::testing::Values(RuleCase{kEmptyParagraph, true, u"abc\r\n\r\n\r\nx", u"abc\r\nx"},
                      RuleCase{kEmptyParagraph, true, u"\r\n\r\nabc", u"abc"},
                      RuleCase{kEmptyParagraph, true, u"abc\r\n", u"abc"},
                      RuleCase{kEmptyParagraph, true, u"abc\r\nx", u"abc\r\nx"},
                      RuleCase{kEmptyParagraph, true, u"\r\n", u""},
                      RuleCase{kEmptyParagraph, true, u"a\n\nb\r\rc", u"a\n\nb\r\rc"},
                      RuleCase{kEmptyParagraph, true, u"a\r\n \r\nb", u"a\r\n \r\nb"},
                      RuleCase{kEmptyParagraph, true, u"a\r\n\r\n<b>", u"a\r\n\r\n<b>"},
                      RuleCase{kEmptyParagraph, false, u"a\r\n\r\n<b>", u"a\r\n<b>"}));

// Everything between the mark and the next word is skipped in one go, so "a?! . b" has a single
// capital. Whatever stands there takes the turn: in "a. 1b" it is the digit, and after the closing
// marker it is the slash, so "b" and "нет" stay small. With protection off tags are passed by
// their brackets, and "a. <b" stays as it is because the angle has no partner.
INSTANTIATE_TEST_SUITE_P(
    SentenceCapital, SingleRule,
    ::testing::Values(RuleCase{kSentenceCapital, true, u"a. b", u"a. B"},
                      RuleCase{kSentenceCapital, true, u"a! b? c", u"a! B? C"},
                      RuleCase{kSentenceCapital, true, u"a.bc", u"a.Bc"},
                      // Fewer than two characters after the mark.
                      RuleCase{kSentenceCapital, true, u"a.b", u"a.b"},
                      RuleCase{kSentenceCapital, true, u"т.е. да", u"т.е. Да"},
                      RuleCase{kSentenceCapital, true, u"т.е.да", u"т.е.Да"},
                      RuleCase{kSentenceCapital, true, u"site.ru x", u"site.ru x"},
                      RuleCase{kSentenceCapital, true, u"a.\r\n\tёж", u"a.\r\n\tЁж"},
                      RuleCase{kSentenceCapital, true, u"a?! . b", u"a?! . B"},
                      RuleCase{kSentenceCapital, true, u"a. 1b", u"a. 1b"},
                      RuleCase{kSentenceCapital, true, u"a. <b>c", u"a. <b>C"},
                      RuleCase{kSentenceCapital, false, u"a. <b> <i>c", u"a. <b> <i>C"},
                      RuleCase{kSentenceCapital, false, u"a. <b", u"a. <b"},
                      RuleCase{kSentenceCapital, false, u"a. <b>", u"a. <b>"},
                      RuleCase{kSentenceCapital, false, u"a. <b>  ", u"a. <b>  "},
                      RuleCase{kSentenceCapital, true, u"<a.b. c>", u"<a.b. c>"},
                      RuleCase{kSentenceCapital, true, u"x /!да!/ нет", u"x /!да!/ нет"}));

// A line that begins inside a protected tag at the very start of the text gets no capital, as in
// "<p>abc". After a line break the search starts from the break, which is outside the tag, so
// "a\r\n<p>b" does get one. With protection off, "<b> <i>\r\nx" shows that the way past tags also
// crosses line breaks.
INSTANTIATE_TEST_SUITE_P(
    LineCapital, SingleRule,
    ::testing::Values(RuleCase{kLineCapital, true, u"abc", u"Abc"},
                      RuleCase{kLineCapital, true, u" \t abc", u" \t Abc"},
                      RuleCase{kLineCapital, true, u"x\r\ny\nz\rw", u"X\r\nY\nZ\rW"},
                      RuleCase{kLineCapital, true, u"abc\r\n\r\n  def", u"Abc\r\n\r\n  Def"},
                      RuleCase{kLineCapital, true, u"<p>abc", u"<p>abc"},
                      RuleCase{kLineCapital, false, u"<p>abc", u"<p>Abc"},
                      RuleCase{kLineCapital, false, u"<b> <i>\r\nx", u"<b> <i>\r\nX"},
                      RuleCase{kLineCapital, true, u"a\r\n<p>b", u"A\r\n<p>B"},
                      RuleCase{kLineCapital, true, u"ёлка", u"Ёлка"},
                      RuleCase{kLineCapital, true, u"123 a", u"123 a"},
                      RuleCase{kLineCapital, true, u"ab\r\n", u"Ab\r\n"}));

// Only the plain space is trimmed. A tab or a line break at the edge stops the trimming, so "
// \r\n" loses just its first character.
INSTANTIATE_TEST_SUITE_P(Trim, SingleRule,
                         ::testing::Values(RuleCase{kTrim, true, u"  a b  ", u"a b"},
                                           RuleCase{kTrim, true, u"   ", u""},
                                           RuleCase{kTrim, true, u"\t a \t", u"\t a \t"},
                                           RuleCase{kTrim, true, u" \r\n", u"\r\n"},
                                           RuleCase{kTrim, true, u"a", u"a"}));

// ---------------------------------------------------------------- equivalence and termination

std::string SwitchString(const std::array<bool, AutoCorrectionOptions::kCount>& switches) {
    // The digits stand in slot order, so the first is trimming and the one at index 8 is the HTML
    // exception.
    std::string s;
    for (bool on : switches)
        s += on ? '1' : '0';
    return s;
}

// Random texts of the characters the rules care about, with random switches,
// against the plain version that edits in place and recomputes the
// protected positions after every edit.
TEST(AutoCorrect, EqualsTheEditAsYouGoVersionOnRandomTexts) {
    std::mt19937 rng(2024); // test data only
    // Spaces, dots, line breaks and angles are listed more than once, which makes them come up
    // more often. The letters of "&nbsp;" and "ru" let entities and a domain suffix form by
    // chance.
    const std::u16string alphabet = u".,!?:; \r\n\t<>{}[]/&nbsp;ruaя12-...  \r\n<>";
    for (int round = 0; round < 40000; ++round) {
        // The first 30000 texts have 0 to 23 characters, so the edges of the text are met often;
        // the rest have up to 119.
        const size_t length = round < 30000 ? rng() % 24 : rng() % 120;
        Text text;
        for (size_t i = 0; i < length; ++i)
            text += alphabet[rng() % alphabet.size()];
        std::array<bool, AutoCorrectionOptions::kCount> switches{};
        // Each switch is on in about three rounds of four, so rules mostly meet in combination.
        for (bool& on : switches)
            on = rng() % 4 != 0;
        const auto options = AutoCorrectionOptions::FromArray(switches);
        Text fast = text;
        AutoCorrectText(options, fast);
        Text reference = text;
        ReferenceAutoCorrectText(options, reference);
        ASSERT_EQ(TextToUtf8(fast), TextToUtf8(reference))
            << "input: " << TextToUtf8(text) << " switches: " << SwitchString(switches);
    }
}

TEST(TagSkipping, OneLinearPassFindsThePartnersTheBracketSearchFinds) {
    std::mt19937 rng(31); // test data only
    const std::u16string alphabet = u"<<>>{}[]a";
    for (int round = 0; round < 30000; ++round) {
        const size_t length = rng() % 40;
        Text text;
        for (size_t i = 0; i < length; ++i)
            text += alphabet[rng() % alphabet.size()];
        const std::vector<int> matches = OpeningAngleMatches(text);
        // For an empty text this is -1, and the loop below does not run.
        const int last = static_cast<int>(text.size()) - 1;
        for (int p = 0; p <= last; ++p) {
            // Entries at other positions are not compared. For an angle without a partner the
            // table has to give the same value as the search.
            if (text[p] == u'<') {
                ASSERT_EQ(matches[p], FindMatchingBracket(text, 0, last, p))
                    << TextToUtf8(text) << " @" << p;
            }
        }
    }
}

// Long texts where many sentence ends are followed by tags, so the
// capital-letter rules run out of direct searches and use the table.
TEST(AutoCorrect, ManyTagsAfterSentenceEndsMatchTheReference) {
    std::mt19937 rng(5); // test data only
    // "<" is listed twice and ">" once, so many opening angles are left without a partner.
    const std::u16string alphabet = u". <<>a{}[]\r\n!";
    for (int round = 0; round < 20; ++round) {
        Text text;
        for (int i = 0; i < 2000; ++i)
            text += alphabet[rng() % alphabet.size()];
        // With protection on the marks hide complete tags from the capital-letter rules; with it
        // off those rules have to find the partner of each angle they meet.
        for (bool protectTags : {false, true}) {
            AutoCorrectionOptions options;
            options.DoNotApplyAutoCorrectionToHtmlTags = protectTags;
            Text fast = text;
            AutoCorrectText(options, fast);
            Text reference = text;
            ReferenceAutoCorrectText(options, reference);
            ASSERT_EQ(fast, reference) << TextToUtf8(text);
        }
    }
}

// Runs `work` on its own thread; a rule that never ends is reported and the
// test program stops, since a spinning thread cannot be cancelled.
void ExpectFinishesWithin(std::chrono::seconds limit, const std::string& name, Text text,
                          const AutoCorrectionOptions& options) {
    // The promise is shared because the thread is detached and may still be running when this
    // function returns. The lambda holds its own copies of the text and the options for the same
    // reason, and it is mutable because the correction edits the captured text.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([done, text, options]() mutable {
        AutoCorrectText(options, text);
        done->set_value();
    }).detach();
    if (finished.wait_for(limit) != std::future_status::ready) {
        // _Exit runs no destructors and no exit handlers, which could clash with the thread that
        // is still running. It need not flush streams either, so the message is flushed by hand
        // before it.
        std::fprintf(stderr, "autocorrection did not finish on input \"%s\"\n", name.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
}

TEST(AutoCorrect, EveryScanEndsOnAdversarialTexts) {
    std::mt19937 rng(99); // test data only
    const auto repeat = [](TextView piece, size_t times) {
        Text text;
        for (size_t i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    // The generator is captured by reference, so the second call continues the sequence and does
    // not repeat the first.
    const auto random = [&rng](TextView alphabet, size_t length) {
        Text text;
        for (size_t i = 0; i < length; ++i)
            text += alphabet[rng() % alphabet.size()];
        return text;
    };
    // The inputs stress long runs and repeated searches. In "opening angles" 10000 dots are each
    // followed by an angle without a partner, and a fresh search to the end for each could pass up
    // to 20000 characters every time. "closing angles" is the reverse, with one opening angle for
    // 20000 closing ones.
    const std::vector<std::pair<std::string, Text>> inputs = {
        {"one letter", u"a"},
        {"one dot", u"."},
        {"only spaces", Text(5000, u' ')},
        {"punctuation", repeat(u".,!?:;", 3000)},
        {"dots", Text(20000, u'.')},
        {"exclamations", Text(20000, u'!')},
        {"tags", repeat(u"<<a>>", 3000)},
        {"opening angles", repeat(u".<", 10000)},
        {"closing angles", repeat(u"<" + Text(20000, u'>'), 1)},
        {"markers", repeat(u"/!/!!/!//", 2000)},
        {"line breaks", repeat(u"\r\n\r\r\n\n\r", 3000)},
        {"blank lines", repeat(u"\r\n", 10000)},
        {"fuzz", random(u".,!?:; \r\n\t<>{}[]/&|a", 30000)},
        {"fuzz of brackets", random(u"<>{}[]. ", 30000)},
    };
    for (const auto& [name, text] : inputs) {
        // The text goes in by value, so the second call also starts from the uncorrected input.
        // Each call has its own ten seconds.
        ExpectFinishesWithin(std::chrono::seconds(10), name, text, {});
        AutoCorrectionOptions open;
        open.DoNotApplyAutoCorrectionToHtmlTags = false;
        ExpectFinishesWithin(std::chrono::seconds(10), name, text, open);
    }
}

TEST(AutoCorrect, OneLetterTextIsLeftAsItIs) {
    // The capital-letter rules want a character after the line start.
    EXPECT_EQ(Corrected(u"a"), u"a");
    // In terms of the reference, the start of a line counts only while i < n - 1: for "ab" that is
    // 0 < 1 and holds, for "a" it is 0 < 0 and fails.
    EXPECT_EQ(Corrected(u"ab"), u"Ab");
}

} // namespace
