#include "reference_expander.h"
#include "template/check_template.h"
#include "template/syntax_checker.h"
#include "template/template_text.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using SyntaxStringGenerator::ExpandSeparators;
using SyntaxStringGenerator::WrapInBraces;

TEST(WrapInBraces, MakesTheTemplateOneGroup) {
    EXPECT_EQ(WrapInBraces(u""), u"{}");
    EXPECT_EQ(WrapInBraces(u"a|b"), u"{a|b}");
}

struct ExpansionCase {
    const char16_t* text;
    const char16_t* expanded;
};

const ExpansionCase kExpansionCases[] = {
    {u"no groups", u"no groups"},
    {u"[a|b|c]", u"[a|b|c]"},
    {u"[<, >x|y|z]", u"[x<, >|y<, >|z]"},
    {u"[<, >x<; >|y|z]", u"[x<; >|y<, >|z]"},
    {u"[<->|y]", u"[<->|y]"},
    {u"{[<+>a|b]|[<*>c|d]}", u"{[a<+>|b]|[c<*>|d]}"},
    {u"[<,>a|[<;>b|c]|d]", u"[a<,>|[b<;>|c]<,>|d]"},
    {u"[<{, | и }>a|b|c]", u"[a<{, | и }>|b<{, | и }>|c]"},
    {u"[<[<1>x|y]>a|b]", u"[a<[x<1>|y]>|b]"},
    {u"[<x>]", u"[]"},
};

TEST(ExpandSeparators, MovesTheSharedSeparatorBehindEveryItemButTheLast) {
    for (const ExpansionCase& c : kExpansionCases)
        EXPECT_EQ(TextToUtf8(ExpandSeparators(c.text)), TextToUtf8(c.expanded));
}

// On every template that passes the bracket check, the one-pass rewriting
// must give what the literal group-by-group rewriting gives.
TEST(ExpandSeparators, AgreesWithTheLiteralRewritingOnCheckedTemplates) {
    std::mt19937 inputs(7); // fixed seed: reproducible test inputs
    const char16_t alphabet[] = u"[[<<>>||{}]]ab,";
    std::uniform_int_distribution<int> letter(0, 14);
    std::uniform_int_distribution<int> size(2, 30);
    int checked = 0;
    for (int round = 0; round < 400000 && checked < 20000; ++round) {
        Text text(size(inputs), u' ');
        for (char16_t& ch : text)
            ch = alphabet[letter(inputs)];
        if (!CheckBrackets(text).ok() || CheckBrackets(text).position != -1)
            continue;
        ++checked;
        const Text wrapped = WrapInBraces(text);
        ASSERT_EQ(TextToUtf8(ExpandSeparators(wrapped)),
                  TextToUtf8(reference::ExpandSeparators(wrapped)))
            << TextToUtf8(text);
    }
    EXPECT_GE(checked, 1000);
}

TEST(ExpandSeparators, RewritesDeeplyNestedGroupsWithoutRecursion) {
    const int depth = 100000;
    Text text;
    for (int i = 0; i < depth; ++i)
        text += u"[<,>a|";
    text += u"b";
    text += Text(depth, u']');
    const Text expanded = ExpandSeparators(text);
    EXPECT_EQ(expanded.size(), text.size());
    EXPECT_EQ(expanded.substr(0, 12), u"[a<,>|[a<,>|");
}

// `depth` permutation groups, each the separator of the one around it:
// [<[<…x>items]…>items].
Text NestedSeparators(int depth, TextView items) {
    Text text;
    for (int i = 0; i < depth; ++i)
        text += u"[<";
    text += u"x";
    for (int i = 0; i < depth; ++i)
        text += u">" + Text(items) + u"]";
    return text;
}

// Separators inside separators, 100 000 levels deep: [<[<…x>a|b]…>a|b]
// becomes [a<[a<…x>|b]…>|b]. Each level's separator holds every deeper level,
// so copying it level by level would be quadratic.
TEST(ExpandSeparators, SeparatorsNestedInSeparators) {
    const int depth = 100000;
    const Text text = NestedSeparators(depth, u"a|b");
    Text expected;
    for (int i = 0; i < depth; ++i)
        expected += u"[a<";
    expected += u"x";
    for (int i = 0; i < depth; ++i)
        expected += u">|b]";
    EXPECT_TRUE(ExpandSeparators(text) == expected);
    EXPECT_EQ(CheckBrackets(text), CheckResult{});
}

// With three items a level doubles its separator: 40 levels would make
// 2^40 copies. The rewriting stops at its limit and gives an empty text.
TEST(ExpandSeparators, MultiplyingSeparatorsStopAtTheLimit) {
    const Text text = NestedSeparators(40, u"a|b|c");
    EXPECT_TRUE(ExpandSeparators(text).empty());
    // The check reports such a template instead of passing it.
    EXPECT_EQ(CheckTemplate(text, UndefinedVariableAnswer::Yes).result, (CheckResult{0, 117}));
    const Text shallow = WrapInBraces(NestedSeparators(3, u"a|b|c"));
    EXPECT_EQ(ExpandSeparators(shallow), reference::ExpandSeparators(shallow));
}

} // namespace
