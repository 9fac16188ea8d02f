/*
 * Tests the bracket checker with a table of known faults, with direct calls on single groups, and
 * against the slow reference checker on exhaustive and random input. The last tests feed it very
 * deep and very large templates. A result is a position and a code, where -1 and 0 mean no fault.
 */
#include "reference_expander.h"
#include "template/bracket_pairs.h"
#include "template/syntax_checker.h"
#include "template/template_text.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

struct BracketCase {
    const char16_t* text;
    int position;
    int code;
};

// Positions count from the start of the template plus one (the template is
// wrapped in braces before it is checked).
const BracketCase kBracketCases[] = {
    {u"", -1, 0},
    {u"plain text", -1, 0},
    {u"a|b", -1, 0},
    {u"{a|b}", -1, 0},
    {u"[a|b|c]", -1, 0},
    {u"{a|{b|[c|d]}}", -1, 0},
    {u"a}b", 2, 1},
    {u"{a}}", 4, 1},
    {u"]", 1, 2},
    {u"a]", 2, 2},
    {u"[a]b]", 5, 2},
    {u"[[a]]]", 6, 2},
    {u"{a", 1, 3},
    {u"x{a{b}", 2, 3},
    {u"[a|b", 1, 4},
    {u"{[a}", 2, 4},
    {u"[a}b]", 3, 5},
    {u"{x[a}b]}", 5, 5},
    {u"{a]b}", 3, 6},
    {u"{[a|b]]}", 7, 6},
    {u"[<, a|b]", 2, 7},
    {u"[a>|b]", 3, 7},
    {u"[a|b>]", -1, 0},
    {u"[<, >a|b|c]", -1, 0},
    {u"[x<1>|y<2>|z]", -1, 0},
    {u"[a<b|c]", -1, 0},
    {u"[a|b<x>>|c]", 8, 7},
    {u"{[<{a|b}>x|y]}", -1, 0},
    {u"{[<{a|b}x|y]}", 3, 7},
    {u"[<a>b|c>|d]", 8, 7},
};

// The enclosing group decides the code: ']' gives 2 in a] but 6 in {a]b}, where it stands inside
// written braces.
TEST(CheckBrackets, ReportsEachFaultWithItsCodeAndPosition) {
    for (const BracketCase& c : kBracketCases) {
        const CheckResult result = CheckBrackets(c.text);
        EXPECT_EQ(result, (CheckResult{c.position, c.code}))
            << "template: " << TextToUtf8(c.text) << " got (" << result.position << ", "
            << result.code << ")";
    }
}

TEST(CheckSeparators, GivesPositionsRelativeToTheGroup) {
    const Text w = u"{[<, a|b]}";
    // The unclosed '<' is at index 2 and the group opens at 1, hence position 1. In the next text
    // the '>' at 4 gives 4 - 1 = 3.
    EXPECT_EQ(CheckSeparators(w, 1, 8), (CheckResult{1, 7}));
    const Text item = u"{[ab>|c]}";
    EXPECT_EQ(CheckSeparators(item, 1, 7), (CheckResult{3, 7}));
    const Text fine = u"{[a<;>|c]}";
    EXPECT_EQ(CheckSeparators(fine, 1, 8), CheckResult{});
}

TEST(CheckGroup, ChecksTheInsideOfOneGroup) {
    const Text w = u"{x{a]}y}";
    // Both ranges report the ']' at index 4: a nested fault keeps its place in the whole text, and
    // code 6 comes from the inner braces, not from the pair that starts at 0.
    EXPECT_EQ(CheckGroup(w, 2, 5), (CheckResult{4, 6}));
    EXPECT_EQ(CheckGroup(w, 0, 7), (CheckResult{4, 6}));
}

// Every template over the bracket alphabet up to a small length, and many
// longer random ones, must be judged exactly as the literal rules judge it.
TEST(CheckBrackets, AgreesWithTheLiteralRulesOnEveryShortTemplate) {
    const char16_t alphabet[] = u"{}[]<>|a";
    const int letters = 8;
    for (int length = 0; length <= 6; ++length) {
        int total = 1;
        for (int i = 0; i < length; ++i)
            total *= letters;
        Text text(length, u' ');
        for (int code = 0; code < total; ++code) {
            // Reads code as a base-8 number, lowest digit first, so each code below 8^length gives
            // a different text: for length 2, 17 is 1 + 2 * 8 and gives }[.
            int rest = code;
            for (int i = 0; i < length; ++i) {
                text[i] = alphabet[rest % letters];
                rest /= letters;
            }
            ASSERT_EQ(CheckBrackets(text), reference::CheckBrackets(text)) << TextToUtf8(text);
        }
    }
}

TEST(CheckBrackets, AgreesWithTheLiteralRulesOnLongerTemplates) {
    // A fixed seed keeps the generated test inputs reproducible.
    std::mt19937 inputs(20240611);
    // Braces, square brackets and the bar stand here twice, so each is drawn twice as often as <,
    // >, a or b.
    const char16_t alphabet[] = u"{}[]<>|ab{}[]|";
    std::uniform_int_distribution<int> letter(0, 13);
    std::uniform_int_distribution<int> size(7, 40);
    for (int round = 0; round < 200000; ++round) {
        Text text(size(inputs), u' ');
        for (char16_t& ch : text)
            ch = alphabet[letter(inputs)];
        const CheckResult result = CheckBrackets(text);
        ASSERT_EQ(result, reference::CheckBrackets(text)) << TextToUtf8(text);
        if (result == CheckResult{}) {
            // A template without a fault must also pass IsProperlyNested, from the first added
            // brace to the last.
            const Text w = SyntaxStringGenerator::WrapInBraces(text);
            ASSERT_TRUE(
                SyntaxStringGenerator::IsProperlyNested(w, 0, static_cast<int>(w.size()) - 1))
                << TextToUtf8(text);
        }
    }
}

TEST(CheckBrackets, HandlesDeepNestingWithoutRecursion) {
    const int depth = 100000;
    Text nested = Text(depth, u'{') + u"a|b" + Text(depth, u'}');
    EXPECT_EQ(CheckBrackets(nested), CheckResult{});

    // Each level has a shared separator and a bar, so the separator rules apply at every depth
    // too.
    Text squares;
    for (int i = 0; i < depth; ++i)
        squares += u"[<,>x|";
    squares += u"y";
    for (int i = 0; i < depth; ++i)
        squares += u"]";
    EXPECT_EQ(CheckBrackets(squares), CheckResult{});

    Text unclosed = Text(depth, u'[');
    EXPECT_EQ(CheckBrackets(unclosed), (CheckResult{1, 4}));

    // The old size is 200,003, so the ']' goes in at 199,998 and stands at 199,999 once wrapped,
    // which is the new size less 5. Written braces still enclose it, hence code 6.
    nested.insert(nested.size() - 5, u"]");
    const CheckResult stray = CheckBrackets(nested);
    EXPECT_EQ(stray.code, 6);
    EXPECT_EQ(stray.position, static_cast<int>(nested.size()) - 5);
}

TEST(CheckBrackets, ChecksALargeTemplateQuickly) {
    Text big;
    while (big.size() < 2'000'000)
        big += u"{один|два [<, >три|четыре|{пять|шесть}]} текст | ещё ";
    EXPECT_EQ(CheckBrackets(big), CheckResult{});
    // The formula gives the same values from 0 to 255 on each run, brackets, bars and NUL among
    // them; the arithmetic is unsigned, so the product may wrap.
    Text binary(1'000'000, u'\0');
    for (size_t i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char16_t>((i * 2654435761u) >> 7 & 0xFF);
    const CheckResult result = CheckBrackets(binary); // any outcome, but one
    EXPECT_TRUE(result.code >= 0 && result.code <= 7);
}

} // namespace
