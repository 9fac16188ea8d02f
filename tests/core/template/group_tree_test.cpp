/*
 * Checks the tree that MakeGroup builds over a text's brackets, the variant counts taken from it
 * and the numbering of permutations. The nodes hold positions into the text, so Dump, FindChildren
 * and Generate must be given the same text the tree was built from. The last argument of MakeGroup
 * and FindChildren decides whether the whole subtree is built at once or just the first step, and
 * the tests then compare dumps, positions and counts.
 */
#include "template/bracket_node.h"
#include "template/square_bracket_node.h"
#include "template/variant_count.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace SyntaxStringGenerator;

// A readable dump of a tree: every group as its bracket, each alternative in
// parentheses with its children dumped in place.
std::string Dump(const CBracketNode& group, TextView text) {
    const bool square = text[group.openPosition] == u'[';
    std::string out = square ? "[" : "{";
    for (const Alternative& alternative : group.alternatives) {
        out += "(";
        // delimiterBefore is the opening bracket or bar in front of the alternative, so its text
        // starts one further. In {a{b|[c|d]}e} the inner brace's second alternative has its bar at
        // 4 and starts at 5.
        int from = alternative.delimiterBefore + 1;
        for (const auto& child : alternative.children) {
            out += TextToUtf8(text.substr(from, child->openPosition - from));
            out += Dump(*child, text);
            from = child->closePosition + 1;
        }
        out += TextToUtf8(text.substr(from, alternative.delimiterAfter - from)) + ")";
    }
    return out + (square ? "]" : "}");
}

struct TreeCase {
    const char16_t* text;
    const char* dump;
};

const TreeCase kTreeCases[] = {
    {u"{}", "{()}"},
    {u"{a|b}", "{(a|b)}"}, // a root keeps its bars as text
    {u"{x{a|b}y}", "{(x{(a)(b)}y)}"},
    {u"{{a||b}}", "{({(a)()(b)})}"},
    {u"{[a|{b|c}]|d}", "{([(a)({(b)(c)})]|d)}"},
    {u"{[<, >a|b<;>|c]}", "{([(<, >a)(b<;>)(c)])}"},
    {u"{{a}[b]{c}}", "{({(a)}[(b)]{(c)})}"},
};

TEST(MakeGroup, BuildsGroupsAndAlternativesAtEveryLevel) {
    for (const TreeCase& c : kTreeCases) {
        const Text text = c.text;
        const auto root = MakeGroup(text, 0, static_cast<int>(text.size()) - 1, nullptr, true);
        ASSERT_TRUE(root) << c.dump;
        EXPECT_EQ(Dump(*root, text), c.dump);
        EXPECT_EQ(root->alternativeCount, 1);
    }
}

TEST(MakeGroup, LinksParentsAndPositions) {
    const Text text = u"{a{b|[c|d]}e}";
    const auto root = MakeGroup(text, 0, 12, nullptr, true);
    ASSERT_TRUE(root);
    const CBracketNode& brace = *root->alternatives[0].children[0];
    EXPECT_EQ(brace.parent, root.get());
    EXPECT_EQ(brace.openPosition, 2);
    EXPECT_EQ(brace.closePosition, 10);
    ASSERT_EQ(brace.alternativeCount, 2);
    // Counted from 0, the inner brace opens at 2, has its bar at 4 and closes at 10. The bar at 7
    // belongs to the square group and must not end this alternative, whose delimiterAfter is the
    // closing brace.
    EXPECT_EQ(brace.alternatives[1].delimiterBefore, 4);
    EXPECT_EQ(brace.alternatives[1].delimiterAfter, 10);
    const CBracketNode& square = *brace.alternatives[1].children[0];
    EXPECT_EQ(square.parent, &brace);
    EXPECT_NE(dynamic_cast<const CSquareBracketNode*>(&square), nullptr);
}

TEST(MakeGroup, RefusesPairsThatAreNotOneProperGroup) {
    // A pair is refused when its kinds differ, when brackets inside it cross or when the opening
    // bracket is closed too early: {a}} is asked for as 0 to 3 but closes at 2. The single { is
    // asked for with both ends at 0.
    const char16_t* const refused[] = {u"{a]", u"[a}", u"{[}]", u"[{]}", u"{a}}", u"a", u"{"};
    for (const char16_t* text : refused) {
        const Text t = text;
        EXPECT_FALSE(MakeGroup(t, 0, static_cast<int>(t.size()) - 1, nullptr, true))
            << TextToUtf8(t);
    }
    const Text t = u"{a}";
    EXPECT_FALSE(MakeGroup(t, -1, 2, nullptr, true));
    EXPECT_FALSE(MakeGroup(t, 0, 3, nullptr, true));
}

TEST(FindChildren, BuildsOneLevelOrTheWholeSubtree) {
    const Text text = u"{a{b|{c|d}}}";
    auto root = MakeGroup(text, 0, 11, nullptr, false);
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->alternatives[0].children.empty());
    root->FindChildren(text, false);
    ASSERT_EQ(root->alternatives[0].children.size(), 1u);
    const CBracketNode& child = *root->alternatives[0].children[0];
    EXPECT_EQ(child.alternativeCount, 2);
    EXPECT_TRUE(child.alternatives[1].children.empty());
    // Run again on a root that already has its child, the search must not add it twice: the dump
    // shows one child, now with the level below filled in. The count is b plus c and d, so 3.
    root->FindChildren(text, true);
    EXPECT_EQ(Dump(*root, text), "{(a{(b)({(c)(d)})})}");
    EXPECT_EQ(root->CountVariants(), 3);
}

TEST(SplitAlternatives, SplitsOnlyAtTheGroupsOwnLevel) {
    const Text text = u"{a|{b|c}|[d|e]<x|y>}";
    auto group = MakeGroup(text, 0, static_cast<int>(text.size()) - 1, nullptr, false);
    EXPECT_EQ(group->SplitAlternatives(text, true), 1);
    EXPECT_EQ(group->SplitAlternatives(text, false), 4); // "<" and ">" are plain here
}

TEST(Factorial, GrowsToInfinityAndNeverFallsBelowOne) {
    EXPECT_EQ(Factorial(-3), 1);
    EXPECT_EQ(Factorial(0), 1);
    EXPECT_EQ(Factorial(1), 1);
    EXPECT_EQ(Factorial(5), 120);
    EXPECT_EQ(Factorial(20), 2432902008176640000.0);
    EXPECT_TRUE(std::isfinite(Factorial(170)));
    EXPECT_TRUE(std::isinf(Factorial(171)));
    EXPECT_TRUE(std::isinf(Factorial(100000)));
}

struct PermutationCase {
    double number;
    std::vector<int> order;
};

TEST(PermutationByNumber, NumbersOrdersLexicographically) {
    // The number picks, in lexicographic order, the places the items go to. Number 3 is the list
    // 1, 2, 0: item 0 goes to place 1, item 1 to place 2 and item 2 to place 0, which gives 2, 0,
    // 1. Number 4 is the list 2, 0, 1 and gives 1, 2, 0.
    const PermutationCase cases[] = {
        {0, {0, 1, 2}}, {1, {0, 2, 1}}, {2, {1, 0, 2}},
        {3, {2, 0, 1}}, {4, {1, 2, 0}}, {5, {2, 1, 0}},
    };
    for (const PermutationCase& c : cases) {
        std::vector<int> items{0, 1, 2};
        PermutationByNumber(items, c.number);
        EXPECT_EQ(items, c.order) << c.number;
    }
    std::vector<int> one{7};
    PermutationByNumber(one, 5);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(PermutationByNumber, GivesEveryOrderOnceForFourItems) {
    std::vector<std::vector<int>> seen;
    for (int p = 0; p < 24; ++p) {
        std::vector<int> items{0, 1, 2, 3};
        PermutationByNumber(items, p);
        for (const auto& earlier : seen)
            EXPECT_NE(items, earlier);
        seen.push_back(items);
    }
}

// Out-of-range, negative, NaN and huge numbers give some order of the same
// items, never undefined arithmetic.
TEST(PermutationByNumber, KeepsAnyNumberDefined) {
    const double numbers[] = {-1, 6, 1e300, std::nan(""), INFINITY};
    for (double number : numbers) {
        std::vector<int> items{0, 1, 2};
        PermutationByNumber(items, number);
        std::vector<int> sorted = items;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2})) << number;
    }
    // Factorials past 170! are infinite in a double, yet number 1 must still swap just the last
    // two of 200,000 items.
    std::vector<int> many(200000);
    for (int i = 0; i < 200000; ++i)
        many[i] = i;
    PermutationByNumber(many, 1);
    EXPECT_EQ(many[199998], 199999);
    EXPECT_EQ(many[199999], 199998);
    EXPECT_EQ(many[0], 0);
}

TEST(CountVariants, FollowsTheRulesOfEachGroupKind) {
    struct CountCase {
        const char16_t* text;
        double count;
    };
    // Choices add, neighbours multiply, and a square group multiplies its alternatives' counts by
    // the factorial of their number: {[{a|b}|c]} gives 2 * 1 * 2! = 4, and {{a|b}{c|d|e}} gives 2
    // * 3 = 6. An empty alternative counts as 1.
    const CountCase cases[] = {
        {u"{plain}", 1},         {u"{{a|b}}", 2},     {u"{{a||b}}", 3},       {u"{{a|{b|c}}}", 3},
        {u"{[a|b|c]}", 6},       {u"{[{a|b}|c]}", 4}, {u"{{a|b}{c|d|e}}", 6}, {u"{[<,>a|b]}", 2},
        {u"{[[a|b]|[c|d]]}", 8}, {u"{{}}", 1},
    };
    for (const CountCase& c : cases) {
        const Text text = c.text;
        auto root = MakeGroup(text, 0, static_cast<int>(text.size()) - 1, nullptr, true);
        ASSERT_TRUE(root);
        EXPECT_EQ(root->CountVariants(), c.count) << TextToUtf8(text);
        EXPECT_EQ(root->Count(), c.count);
    }
}

TEST(GroupTree, DeepTreesAreBuiltCountedAndDeletedWithoutRecursion) {
    // With this many levels, one nested call per level could exhaust the stack, so building,
    // counting, generating and deleting each have to work in loops.
    const int depth = 200000;
    const Text text = Text(depth, u'{') + u"a|b" + Text(depth, u'}');
    auto root = MakeGroup(text, 0, static_cast<int>(text.size()) - 1, nullptr, true);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->CountVariants(), 2);
    Text out;
    root->Generate(1, out, text, false);
    EXPECT_EQ(out, u"b");
    root.reset();
}

} // namespace
