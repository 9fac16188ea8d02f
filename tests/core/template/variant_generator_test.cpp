#include "platform/secure_random.h"
#include "platform/text_file.h"
#include "reference_expander.h"
#include "reference_generator.h"
#include "template/bracket_node.h"
#include "template/random_index_draw.h"
#include "template/syntax_checker.h"
#include "template/template_text.h"
#include "template/variant_count.h"
#include "template/variant_generator.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

const AutoCorrectionOptions kNoCorrection = AutoCorrectionOptions::AllOff();

std::vector<std::string> AllByIndex(VariantGenerator& generator) {
    std::vector<std::string> variants;
    for (double i = 0; i < generator.VariantCount(); ++i)
        variants.push_back(TextToUtf8(generator.GenerateByIndex(i, kNoCorrection)));
    return variants;
}

struct IndexCase {
    const char16_t* text;
    std::vector<std::string> variants;
};

const IndexCase kIndexCases[] = {
    {u"", {""}},
    {u"no brackets at all", {"no brackets at all"}},
    {u"a|b", {"a|b"}},
    {u"{a|b}", {"a", "b"}},
    {u"{a||b}", {"a", "", "b"}},
    {u"x{}y", {"xy"}},
    {u"{x{1|2}y{3|4}}", {"x1y3", "x2y3", "x1y4", "x2y4"}},
    {u"{a|{b|c}}", {"a", "b", "c"}},
    {u"[a|b|c]", {"abc", "acb", "bac", "cab", "bca", "cba"}},
    {u"[<, >a|b|c]", {"a, b, c", "a, c, b", "b, a, c", "c, a, b", "b, c, a", "c, b, a"}},
    {u"[x<1>|y<2>|z]", {"x1y2z", "x1z2y", "y1x2z", "z1x2y", "y1z2x", "z1y2x"}},
    {u"[a|b<x>]", {"ab<x>", "b<x>a"}},
    {u"[<->a<+>|b|c]", {"a+b-c", "a+c-b", "b+a-c", "c+a-b", "b+c-a", "c+b-a"}},
    {u"[{a|b}|c]", {"ac", "bc", "ca", "cb"}},
    {u"[<{,|;}>x|y]", {"x,y", "x;y", "y,x", "y;x"}},
    {u"/!{a|b}!/", {"/!a!/", "/!b!/"}},
};

TEST(VariantGenerator, ProducesEveryVariantInIndexOrder) {
    VariantGenerator generator;
    for (const IndexCase& c : kIndexCases) {
        const PrepareResult prepared = generator.Prepare(c.text);
        ASSERT_EQ(prepared.errorCode, 0) << TextToUtf8(c.text);
        EXPECT_EQ(prepared.count, static_cast<double>(c.variants.size())) << TextToUtf8(c.text);
        EXPECT_EQ(AllByIndex(generator), c.variants) << TextToUtf8(c.text);
    }
}

TEST(VariantGenerator, ReportsBracketFaultsAndLeavesNoTree) {
    VariantGenerator generator;
    ASSERT_EQ(generator.Prepare(u"{a|b}").count, 2);
    const PrepareResult fault = generator.Prepare(u"{a");
    EXPECT_EQ(fault.errorCode, 3);
    EXPECT_EQ(fault.errorPosition, 1);
    EXPECT_EQ(fault.count, -1);
    EXPECT_EQ(generator.VariantCount(), 0);
    EXPECT_EQ(generator.GenerateByIndex(0, kNoCorrection), u"");
    EXPECT_EQ(generator.GenerateRandom(kNoCorrection), u"");
    EXPECT_EQ(generator.NextRandomIndex(), -2);

    // Passes the check, but not once the separator was moved.
    const PrepareResult unparsable = generator.Prepare(u"[<><]");
    EXPECT_EQ(unparsable.errorCode, 0);
    EXPECT_EQ(unparsable.count, -1);
    EXPECT_EQ(generator.VariantCount(), 0);
    EXPECT_EQ(generator.GenerateRandom(kNoCorrection), u"");
}

// An index that no digit split can hold leaves every digit at 0; negative and
// NaN indices give some variant too, never undefined arithmetic.
TEST(VariantGenerator, IndexPastTheLastVariantIsStillDefined) {
    VariantGenerator generator;
    generator.Prepare(u"x{a|b}y");
    EXPECT_EQ(generator.GenerateByIndex(5, kNoCorrection), u"xay");
    generator.Prepare(u"[{a|b}|c]");
    EXPECT_EQ(generator.GenerateByIndex(3, kNoCorrection), u"cb");
    EXPECT_EQ(generator.GenerateByIndex(4, kNoCorrection), u"ac");
    EXPECT_EQ(generator.GenerateByIndex(-1, kNoCorrection), u"bc");
    EXPECT_EQ(generator.GenerateByIndex(std::nan(""), kNoCorrection), u"ac");
}

TEST(VariantCounts, SaturateAtTheCeiling) {
    VariantGenerator generator;
    auto items = [](int n, const char16_t* item) {
        Text text = u"[";
        for (int i = 0; i < n; ++i)
            text += (i ? u"|" : u"") + Text(item);
        return text + u"]";
    };
    const double count167 = generator.Prepare(items(167, u"x")).count;
    EXPECT_GT(count167, 1.4e300);
    EXPECT_LT(count167, SyntaxStringGenerator::CountCeiling);
    EXPECT_EQ(generator.Prepare(items(168, u"x")).count, SyntaxStringGenerator::CountCeiling);
    EXPECT_EQ(generator.Prepare(items(200, u"x")).count, SyntaxStringGenerator::CountCeiling);
    EXPECT_EQ(generator.Prepare(items(3, u"{a|b}")).count, 6 * 8);

    // Products and sums stop at the ceiling too.
    Text many;
    for (int i = 0; i < 400; ++i)
        many += u"{a|b|c|d|e|f|g|h|i|j}";
    EXPECT_EQ(generator.Prepare(many).count, SyntaxStringGenerator::CountCeiling);
    EXPECT_EQ(generator.Prepare(u"{" + many + u"|" + many + u"}").count,
              SyntaxStringGenerator::CountCeiling);
}

// 171 items and more: the factorial is infinite, the order is the first one,
// and the whole index selects the variants of the groups inside.
TEST(VariantCounts, InfiniteFactorialKeepsIndicesDefined) {
    VariantGenerator generator;
    Text text = u"[{a|b}";
    for (int i = 0; i < 180; ++i)
        text += u"|.";
    text += u"]";
    ASSERT_EQ(generator.Prepare(text).count, SyntaxStringGenerator::CountCeiling);
    const Text dots(180, u'.');
    EXPECT_EQ(generator.GenerateByIndex(0, kNoCorrection), u"a" + dots);
    EXPECT_EQ(generator.GenerateByIndex(1, kNoCorrection), u"b" + dots);
    EXPECT_EQ(generator.GenerateByIndex(1e300, kNoCorrection), u"a" + dots);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(generator.GenerateRandom(kNoCorrection).size(), 181u);
}

TEST(RandomGeneration, NeverRepeatsAndStartsWithVariantZero) {
    VariantGenerator generator;
    ASSERT_EQ(generator.Prepare(u"[a|b|c|d]{1|2}").count, 48);
    const std::string first = TextToUtf8(generator.GenerateRandom(kNoCorrection));
    EXPECT_EQ(first, "abcd1");
    std::set<std::string> seen{first};
    for (int i = 1; i < 48; ++i)
        EXPECT_TRUE(seen.insert(TextToUtf8(generator.GenerateRandom(kNoCorrection))).second);
    EXPECT_EQ(generator.NextRandomIndex(), -1);
    // Asking for more still gives variants (drawn group by group).
    EXPECT_EQ(generator.GenerateRandom(kNoCorrection).size(), 5u);

    // Prepare starts a new job.
    generator.Prepare(u"[a|b|c|d]{1|2}");
    EXPECT_EQ(generator.NextRandomIndex(), 0);
}

TEST(RandomGeneration, HandsOutEveryIndexOnceThenStops) {
    VariantGenerator generator;
    ASSERT_EQ(generator.Prepare(u"{a|b|c|d|e|f|g|h|i|j}{a|b|c|d|e|f|g|h|i|j}{a|b|c|d|e}").count,
              500);
    std::set<double> seen;
    for (int i = 0; i < 500; ++i) {
        const double index = generator.NextRandomIndex();
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 500);
        EXPECT_EQ(index, std::floor(index));
        EXPECT_TRUE(seen.insert(index).second);
    }
    EXPECT_EQ(generator.NextRandomIndex(), -1);
    EXPECT_EQ(generator.NextRandomIndex(), -1);
}

// Candidates carry 53 random bits: with a count of 10^10 a 30-bit draw
// could only reach every ninth index or so.
TEST(RandomGeneration, ReachesIndicesBetweenThirtyBitSteps) {
    VariantGenerator generator;
    Text text;
    for (int i = 0; i < 10; ++i)
        text += u"{0|1|2|3|4|5|6|7|8|9}";
    ASSERT_EQ(generator.Prepare(text).count, 1e10);
    const double count = 1e10;
    int offLattice = 0;
    for (int i = 0; i < 200; ++i) {
        const double index = generator.NextRandomIndex();
        const double step = std::ceil(index * 0x1.0p30 / count);
        if (std::floor(step * 0x1.0p-30 * count) != index)
            ++offLattice;
    }
    EXPECT_GT(offLattice, 100);
}

TEST(RandomGeneration, KeepsManyDrawsApart) {
    SyntaxStringGenerator::RandomIndexDraw draw;
    std::set<double> seen;
    for (int i = 0; i < 100000; ++i) {
        const double index = draw.Next(150000);
        ASSERT_TRUE(seen.insert(index).second) << index;
    }
    EXPECT_EQ(draw.HandedOut(), 100000);
    for (int i = 0; i < 50000; ++i)
        ASSERT_TRUE(seen.insert(draw.Next(150000)).second);
    EXPECT_EQ(draw.Next(150000), -1);
    draw.Reset();
    EXPECT_EQ(draw.Next(150000), 0);
    EXPECT_EQ(draw.Next(0.5), -2);
}

TEST(RandomGeneration, DrawsGroupByGroupAboveTheThreshold) {
    VariantGenerator generator;
    Text text;
    for (int i = 0; i < 11; ++i)
        text += u"{0|1|2|3|4|5|6|7|8|9}";
    ASSERT_EQ(generator.Prepare(text).count, 1e11);
    std::set<Text> seen;
    for (int i = 0; i < 50; ++i) {
        const Text variant = generator.GenerateRandom(kNoCorrection);
        EXPECT_EQ(variant.size(), 11u);
        seen.insert(variant);
    }
    EXPECT_GT(seen.size(), 45u);
}

// Above the threshold a permutation group orders its items by itself; every
// order must be equally likely. Thirty-four {|} groups lift the count of
// [a|b|c] above 10^10 without adding text. With 60 000 draws each share
// lies within 0.009 (5.9 standard deviations) of 1/6 in all but about one run
// in 10^7; n swaps with partners drawn from all n places give 4/27 or 5/27,
// 0.0185 away.
TEST(RandomGeneration, PermutationOrdersAreEquallyLikely) {
    VariantGenerator generator;
    Text text = u"[a|b|c]";
    for (int i = 0; i < 34; ++i)
        text += u"{|}";
    ASSERT_GT(generator.Prepare(text).count, 1e10);
    std::map<Text, int> orders;
    constexpr int kDraws = 60'000;
    for (int i = 0; i < kDraws; ++i)
        ++orders[generator.GenerateRandom(kNoCorrection)];
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, times] : orders)
        EXPECT_NEAR(static_cast<double>(times) / kDraws, 1.0 / 6, 0.009) << TextToUtf8(order);
}

// Random mode must only ever produce texts that index mode produces too.
TEST(RandomGeneration, ProducesOnlyRealVariants) {
    VariantGenerator generator;
    const Text text = u"[<, >{a|b}|[x|y<;>|z]|c<!>|d]{1|{2|3}}";
    ASSERT_EQ(generator.Prepare(text).errorCode, 0);
    std::set<std::string> all;
    for (const std::string& v : AllByIndex(generator))
        all.insert(v);
    VariantGenerator randomMode;
    ASSERT_EQ(randomMode.Prepare(text).errorCode, 0);
    for (int i = 0; i < static_cast<int>(all.size()) + 20; ++i)
        EXPECT_TRUE(all.count(TextToUtf8(randomMode.GenerateRandom(kNoCorrection))));
}

// A random template of the grammar: text, {...} choices and [...]
// permutations with shared and per-item separators.
class TemplateMaker {
public:
    explicit TemplateMaker(unsigned seed) : m_random(seed) {}
    Text Make() { return Sequence(0); }

private:
    int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    Text Sequence(int depth) {
        Text out;
        const int parts = Roll(4);
        for (int i = 0; i < parts; ++i) {
            const int kind = depth > 3 ? 0 : Roll(5);
            if (kind <= 1)
                out += Text(1, static_cast<char16_t>(u'a' + Roll(4)));
            else if (kind == 2)
                out += Group(u'{', u'}', depth);
            else if (kind == 3)
                out += Group(u'[', u']', depth);
            else
                out += Text(1, u"<>| "[Roll(4)]);
        }
        return out;
    }
    Text Group(char16_t open, char16_t close, int depth) {
        Text out(1, open);
        if (open == u'[' && Roll(3) == 0)
            out += u"<" + Sequence(depth + 1) + u">";
        const int items = 1 + Roll(3);
        for (int i = 0; i < items; ++i) {
            if (i)
                out += u'|';
            out += Sequence(depth + 1);
            if (open == u'[' && Roll(4) == 0)
                out += u"<" + Sequence(depth + 1) + u">";
        }
        return out + Text(1, close);
    }
    std::mt19937 m_random;
};

// The real generator against the literal rules, on many small templates,
// for every index.
TEST(VariantGenerator, AgreesWithTheLiteralRulesOnEveryIndex) {
    TemplateMaker maker(12345); // fixed seed: reproducible test inputs
    VariantGenerator generator;
    int compared = 0;
    for (int round = 0; round < 6000; ++round) {
        const Text text = maker.Make();
        const PrepareResult prepared = generator.Prepare(text);
        const CheckResult check = CheckBrackets(text);
        ASSERT_EQ(prepared.errorCode, check.code) << TextToUtf8(text);
        if (check.code != 0)
            continue;
        const Text working = reference::ExpandSeparators(SyntaxStringGenerator::WrapInBraces(text));
        if (CheckBrackets(working) != CheckResult{}) {
            EXPECT_EQ(prepared.count, -1) << TextToUtf8(text);
            continue;
        }
        const auto tree =
            reference::MakeGroup(working, 0, static_cast<int>(working.size()) - 1, false);
        ASSERT_TRUE(tree);
        const double count = reference::Count(*tree);
        ASSERT_EQ(prepared.count, count) << TextToUtf8(text);
        if (count > 3000)
            continue;
        ++compared;
        for (double i = 0; i < count; ++i) {
            Text expected;
            reference::Generate(*tree, i, expected, working);
            ASSERT_EQ(TextToUtf8(generator.GenerateByIndex(i, kNoCorrection)), TextToUtf8(expected))
                << TextToUtf8(text) << " index " << i;
        }
    }
    EXPECT_GT(compared, 2000);
}

// Variants written as UTF-8 are the UTF-16 variants converted, with their
// length in UTF-16 code units, on many small templates whose letters are
// two-, three- and four-byte characters (a surrogate pair next to every
// kind of cut), by index (autocorrected too, in the second lane) and at random.
TEST(VariantGenerator, WritesUtf8AsTheConvertedVariants) {
    TemplateMaker maker(54321); // fixed seed: reproducible test inputs
    VariantGenerator generator;
    int compared = 0;
    for (int round = 0; round < 3000; ++round) {
        Text text;
        for (const char16_t c : maker.Make()) {
            if (c == u'a')
                text += u"ж";
            else if (c == u'b')
                text += u"😀";
            else if (c == u'c')
                text += u"€";
            else
                text += c;
        }
        const PrepareResult prepared = generator.Prepare(text);
        if (prepared.count < 1 || prepared.count > 3000)
            continue;
        ++compared;
        ASSERT_TRUE(generator.WritesUtf8()) << TextToUtf8(text);
        std::set<std::string> all;
        for (double i = 0; i < prepared.count; ++i) {
            const Text expected = generator.GenerateByIndex(i, kNoCorrection);
            std::string bytes = "kept";
            ASSERT_EQ(generator.AppendUtf8ByIndex(i, kNoCorrection, bytes), expected.size())
                << TextToUtf8(text) << " index " << i;
            ASSERT_EQ(bytes, "kept" + TextToUtf8(expected)) << TextToUtf8(text) << " index " << i;
            const Text corrected = generator.GenerateByIndex(i, AutoCorrectionOptions{});
            bytes.clear();
            ASSERT_EQ(generator.AppendUtf8ByIndex(i, AutoCorrectionOptions{}, bytes, 1),
                      corrected.size());
            ASSERT_EQ(bytes, TextToUtf8(corrected)) << TextToUtf8(text) << " index " << i;
            all.insert(TextToUtf8(expected));
        }
        generator.Prepare(text);
        std::set<std::string> drawn;
        for (double i = 0; i < prepared.count; ++i) {
            std::string bytes;
            generator.AppendRandomUtf8(kNoCorrection, bytes);
            ASSERT_TRUE(all.count(bytes)) << TextToUtf8(text);
            drawn.insert(bytes);
        }
        EXPECT_EQ(drawn, all) << TextToUtf8(text); // each index once: every variant came
    }
    EXPECT_GT(compared, 1000);

    // A lone surrogate could pair up with another across pieces: such a
    // template is not written as UTF-8 at all.
    for (const char16_t* lone : {u"{a|\xD83D}{\xDE00|b}", u"x\xDC00", u"\xD800"}) {
        ASSERT_GT(generator.Prepare(lone).count, 0);
        EXPECT_FALSE(generator.WritesUtf8());
    }
    EXPECT_EQ(generator.Prepare(u"{a|b").count, -1);
    EXPECT_FALSE(generator.WritesUtf8());
}

// Drawn group by group, the variants of a template of choices come from a
// flat table of its pieces: with the same random stream they are the
// variants the tree writer gives, as UTF-16 and as UTF-8. On many small templates of choices (once
// their indices ran out, so that groups draw for themselves) and on the
// benchmark templates (above the threshold at once).
TEST(RandomGeneration, FlatTableMakesTheTreeWritersDraws) {
    const auto sameDraws = [](const Text& text, const std::string& name) {
        constexpr int kVariants = 30;
        // The tree writer, in random mode, on the tree the generator builds.
        std::vector<std::string> tree;
        {
            const Text working =
                SyntaxStringGenerator::ExpandSeparators(SyntaxStringGenerator::WrapInBraces(text));
            const auto root = SyntaxStringGenerator::MakeGroup(
                working, 0, static_cast<int>(working.size()) - 1, nullptr, true);
            ASSERT_TRUE(root) << name;
            const KeyedRandomScope stream("same draws");
            for (int k = 0; k < kVariants; ++k) {
                Text out;
                root->Generate(-1, out, working, true);
                tree.push_back(TextToUtf8(out));
            }
        }
        // The generator, as UTF-16 and as UTF-8, once its indices ran out.
        for (const bool utf8 : {false, true}) {
            VariantGenerator generator;
            const double count = generator.Prepare(text).count;
            if (count <= SyntaxStringGenerator::RandomModeThreshold)
                for (double i = 0; i < count; ++i)
                    generator.NextRandomIndex();
            std::vector<std::string> flat;
            const KeyedRandomScope stream("same draws");
            for (int k = 0; k < kVariants; ++k) {
                if (!utf8) {
                    flat.push_back(TextToUtf8(generator.GenerateRandom(kNoCorrection)));
                    continue;
                }
                std::string bytes;
                const size_t units = generator.AppendRandomUtf8(kNoCorrection, bytes);
                EXPECT_EQ(units, Utf8ToText(bytes).size()) << name;
                flat.push_back(bytes);
            }
            EXPECT_EQ(tree, flat) << name << (utf8 ? " as UTF-8" : " as UTF-16");
        }
    };
    TemplateMaker maker(777); // fixed seed: reproducible test inputs
    int compared = 0;
    for (int round = 0; round < 3000; ++round) {
        Text text;
        for (const char16_t c : maker.Make()) {
            if (c == u'[' || c == u']')
                text += c == u'[' ? u'{' : u'}'; // choices only
            else if (c == u'a')
                text += u"ж";
            else if (c == u'b')
                text += u"😀";
            else
                text += c;
        }
        VariantGenerator generator;
        const double count = generator.Prepare(text).count;
        if (count < 1 || count > 3000)
            continue;
        ++compared;
        sameDraws(text, TextToUtf8(text));
    }
    EXPECT_GT(compared, 1000);
    for (const char* name : {"small", "article", "huge"}) {
        Text text;
        ASSERT_EQ(ReadTextFile(std::string(VERBOSA_BENCH_DIR) + "/" + name + ".txt", text),
                  kReadOk);
        sameDraws(text, name);
    }
}

TEST(Robustness, DeepNestingEndsInAResult) {
    const int depth = 100000;
    VariantGenerator generator;
    {
        const Text text = Text(depth, u'{') + u"a|b" + Text(depth, u'}');
        ASSERT_EQ(generator.Prepare(text).count, 2);
        EXPECT_EQ(generator.GenerateByIndex(1, kNoCorrection), u"b");
        EXPECT_EQ(generator.GenerateRandom(kNoCorrection), u"a");
    }
    {
        Text text;
        for (int i = 0; i < depth; ++i)
            text += u"[<,>x|";
        text += u"y" + Text(depth, u']');
        ASSERT_EQ(generator.Prepare(text).count, SyntaxStringGenerator::CountCeiling);
        EXPECT_EQ(generator.GenerateByIndex(0, kNoCorrection).size(), 2u * depth + 1);
        EXPECT_EQ(generator.GenerateRandom(kNoCorrection).size(), 2u * depth + 1);
    }
    // Unclosed deep nesting is a fault, not a crash.
    EXPECT_EQ(generator.Prepare(Text(depth, u'{')).errorCode, 3);
    // The tree of the last good template is deleted here without recursion.
}

TEST(Robustness, LargeAndBinaryTemplatesEndInAResult) {
    VariantGenerator generator;
    Text big;
    while (big.size() < 2'000'000)
        big += u"{Один|Два|Три} [<, >x|y|{z|w}] текст | ";
    const PrepareResult prepared = generator.Prepare(big);
    ASSERT_EQ(prepared.errorCode, 0);
    EXPECT_EQ(prepared.count, SyntaxStringGenerator::CountCeiling);
    EXPECT_GT(generator.GenerateRandom(kNoCorrection).size(), 1'000'000u);
    EXPECT_GT(generator.GenerateByIndex(12345, kNoCorrection).size(), 1'000'000u);

    std::mt19937 bytes(99); // fixed seed: reproducible test input
    for (int round = 0; round < 20; ++round) {
        Text binary(100000, u' ');
        for (char16_t& ch : binary)
            ch = static_cast<char16_t>(bytes() & 0xFF);
        const PrepareResult result = generator.Prepare(binary);
        if (result.errorCode == 0 && result.count >= 1)
            generator.GenerateRandom(kNoCorrection);
    }
}

} // namespace
