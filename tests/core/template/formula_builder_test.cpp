// The formula wizard's groups: how a phrases text is cut into phrases, the
// choice and permutation groups built of them, the phrases a selection
// starts with, and the stored type.

#include "template/formula_builder.h"

#include <gtest/gtest.h>

namespace {

struct FormulaCase {
    const char* name;
    const char16_t* phrases;
    const char16_t* choice;
    const char16_t* permutation;
};

const FormulaCase kFormulaCases[] = {
    {"three colours", u"красный\nсиний\nзелёный", u"{красный|синий|зелёный}",
     u"[ красный | синий | зелёный ]"},
    {"blank lines are dropped", u"\n\na\r\n\r\nb\n\n", u"{a|b}", u"[ a | b ]"},
    {"a line of spaces is a phrase", u"a\n  \nb", u"{a|  |b}", u"[ a |    | b ]"},
    {"spaces around a phrase stay", u" a \nb", u"{ a |b}", u"[  a  | b ]"},
    {"one phrase", u"слово", u"{слово}", u"[ слово ]"},
    {"no phrase", u"", u"", u""},
    {"only line breaks", u"\r\n\n\r", u"", u""},
    {"a lone CR and a paragraph separator cut too", u"a\rb\u2029c", u"{a|b|c}", u"[ a | b | c ]"},
    {"template symbols are taken as they are", u"{x|y}\n[z]", u"{{x|y}|[z]}", u"[ {x|y} | [z] ]"},
};

TEST(FormulaBuilder, BuildsChoiceAndPermutationGroupsOfThePhrases) {
    for (const FormulaCase& c : kFormulaCases) {
        SCOPED_TRACE(c.name);
        const std::vector<Text> phrases = SplitPhrases(c.phrases);
        EXPECT_EQ(TextToUtf8(BuildFormula(FormulaType::ChoiceGroup, phrases)),
                  TextToUtf8(c.choice));
        EXPECT_EQ(TextToUtf8(BuildFormula(FormulaType::PermutationGroup, phrases)),
                  TextToUtf8(c.permutation));
    }
}

struct InitialPhrasesCase {
    const char16_t* selection;
    const char16_t* phrases;
};

// The selection's line breaks become CR LF, the program's line break, and
// white space goes from both ends as a text field trims it.
const InitialPhrasesCase kInitialPhrasesCases[] = {
    {u"a\rb", u"a\r\nb\r\n"},
    {u"a\r\nb", u"a\r\nb\r\n"},
    {u"a\u2029b", u"a\r\nb\r\n"},
    {u"a\nb", u"a\r\nb\r\n"},
    {u"a\r\rb\n\r", u"a\r\n\r\nb\r\n"},
    {u"  слово \t", u"слово\r\n"},
    {u" \n ", u""},
    {u"", u""},
    {u"a\u2029", u"a\r\n"},
    {u"\u00A0a\u3000\u2028", u"a\r\n"},
    {u"\u200Ba", u"\u200Ba\r\n"}, // a zero-width space is not white space
};

TEST(FormulaBuilder, InitialPhrasesAreOneLinePerLineAndAnEmptyLast) {
    for (const InitialPhrasesCase& c : kInitialPhrasesCases)
        EXPECT_EQ(TextToUtf8(InitialPhrases(c.selection)), TextToUtf8(c.phrases))
            << TextToUtf8(c.selection);
}

TEST(FormulaBuilder, StoredTypeOtherThanOneIsAChoiceGroup) {
    EXPECT_EQ(FormulaTypeFromStored(0), FormulaType::ChoiceGroup);
    EXPECT_EQ(FormulaTypeFromStored(1), FormulaType::PermutationGroup);
    for (int stored : {-1, 2, 7})
        EXPECT_EQ(FormulaTypeFromStored(stored), FormulaType::ChoiceGroup) << stored;
}

} // namespace
