#include "platform/md5.h"
#include "platform/secure_random.h"
#include "postprocess/canonical_text.h"
#include "postprocess/identical_texts_filter.h"
#include "postprocess/literal_similar_texts_filter.h"
#include "postprocess/make_filter.h"
#include "postprocess/shingle_index.h"
#include "postprocess/shingle_set.h"
#include "postprocess/similar_texts_filter.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<bool> Decisions(IFilteringStrategy& filter, const std::vector<Text>& texts) {
    std::vector<bool> kept;
    for (const Text& text : texts)
        kept.push_back(filter.IsUnique(text));
    return kept;
}

TEST(ExactKey, IsLengthThenDigestOfTheCodePageBytes) {
    EXPECT_EQ(ExactKey(u"Текст"), "5" + Md5Hex("\xD2\xE5\xEA\xF1\xF2"));
    EXPECT_EQ(ExactKey(u""), "0D41D8CD98F00B204E9800998ECF8427E");
}

TEST(IdenticalTextsFilter, Decisions) {
    CIdenticalTextsFilter filter;
    EXPECT_EQ(Decisions(filter, {u"Текст", u"Текст", u"текст", u"日本", u"中国", u"", u"", u"中"}),
              (std::vector<bool>{true, false, true, true, false, true, false, true}));
}

TEST(ShingleTexts, RunsOfWordsOrTheWholeForm) {
    using Views = std::vector<std::string_view>;
    EXPECT_EQ(ShingleTexts("a b c d", 2), (Views{"a b", "b c", "c d"}));
    EXPECT_EQ(ShingleTexts("a b c d", 4), (Views{"a b c d"}));
    EXPECT_EQ(ShingleTexts("a b c d", 9), (Views{"a b c d"}));
    EXPECT_EQ(ShingleTexts("a b", 1), (Views{"a", "b"}));
    EXPECT_EQ(ShingleTexts("a b", 0), (Views{"a", "b"})); // below 1 is 1
    EXPECT_EQ(ShingleTexts("a b", -5), (Views{"a", "b"}));
    EXPECT_EQ(ShingleTexts("", 3), Views{});
}

TEST(ShingleSet, CountsEachShingleOnceWithItsMd5) {
    const ShingleSet set = MakeShingleSet(u"раз два раз два раз", 2);
    // "раз два", "два раз" (each twice): two identities.
    ASSERT_EQ(set.size(), 2u);
    std::vector<std::string> hex = ShingleSetHex(set);
    std::sort(hex.begin(), hex.end());
    std::vector<std::string> expected = {Md5Hex("\xF0\xE0\xE7 \xE4\xE2\xE0"),
                                         Md5Hex("\xE4\xE2\xE0 \xF0\xE0\xE7")};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(hex, expected);
}

// Long texts take the bucket sort: the set must still be every digest once,
// in ShingleLess order.
TEST(ShingleSet, LongTextsAreSortedAndUnique) {
    Text text;
    for (int i = 0; i < 3000; ++i)
        text += AsciiToText("w" + std::to_string(SecureRandom32() % 400) + " ");
    const ShingleSet set = MakeShingleSet(text, 2);
    EXPECT_TRUE(std::is_sorted(set.begin(), set.end(), ShingleLess{}));
    EXPECT_EQ(std::adjacent_find(set.begin(), set.end(), SameShingle), set.end());
    const std::string canonical = MakeCanonicalText(FilterBytes(text));
    std::set<std::string> expected;
    for (const std::string_view shingle : ShingleTexts(canonical, 2))
        expected.insert(Md5Hex(shingle));
    const std::vector<std::string> hex = ShingleSetHex(set);
    EXPECT_EQ(std::set<std::string>(hex.begin(), hex.end()), expected);
    EXPECT_EQ(hex.size(), expected.size());
}

TEST(Similarity, MinimumRejectingCommonAgreesWithThePercentage) {
    for (size_t size = 0; size <= 250; ++size) {
        for (int percent = -2; percent <= 101; ++percent) {
            const size_t needed = MinimumRejectingCommon(size, percent);
            for (size_t common = 0; common <= size; ++common) {
                ASSERT_EQ(IsTooSimilar(common, size, percent), common >= needed)
                    << size << " " << percent << " " << common;
            }
        }
    }
    EXPECT_EQ(SimilarityPercent(1, 3), 33);
    EXPECT_EQ(SimilarityPercent(0, 0), 0);
}

struct SimilarCase {
    const char* name;
    int shingleLength;
    int allowedPercent;
    std::vector<Text> texts;
    std::vector<bool> kept;
};

const Text kTea = u"Мы любим вкусный чай с лимоном.";
const Text kCoffee = u"Мы любим вкусный кофе с молоком!";

const std::vector<SimilarCase>& SimilarCases() {
    static const std::vector<SimilarCase> cases = {
        {"two of four shingles shared: 50 over 20", 2, 20, {kTea, kCoffee}, {true, false}},
        {"50 is not greater than 50", 2, 50, {kTea, kCoffee}, {true, true}},
        {"the second order keeps the other text", 2, 20, {kCoffee, kTea}, {true, false}},
        {"empty text rejected even first", 7, 20, {u"", u"a", u""}, {false, true, false}},
        {"no shingles: always kept, never similar",
         7,
         20,
         {u"<b>!</b>", u"<i>,</i>", u"слово", u"слово"},
         {true, true, true, false}},
        {"short texts are equal or not at all",
         7,
         20,
         {u"Раз два три", u"раз, два; три!", u"раз два четыре"},
         {true, false, true}},
        {"a short text inside a long one scores 100",
         2,
         99,
         {u"один два три четыре пять шесть", u"два три четыре"},
         {true, false}},
        {"the long one against the short scores 40",
         2,
         39,
         {u"два три четыре", u"один два три четыре пять шесть"},
         {true, false}},
        {"shingle length 0 works as 1",
         0,
         50,
         {u"а б в г", u"б в г д", u"в г д е"},
         // "б в г д": words б, г, д (stop word в between spaces goes); б, г
         // shared with the first text's б, г: 66 > 50.
         {true, false, true}},
        {"a negative percentage rejects everything after the first",
         3,
         -1,
         {u"<b></b>", u"совсем другое", u"", u"x"},
         {true, false, false, false}},
        {"100 and more rejects nothing but empty texts",
         1,
         100,
         {u"x", u"x", u"", u"x y"},
         {true, true, false, true}},
    };
    return cases;
}

TEST(SimilarTextsFilter, Examples) {
    for (const SimilarCase& c : SimilarCases()) {
        CSimilarTextsFilter indexed(c.shingleLength, c.allowedPercent);
        EXPECT_EQ(Decisions(indexed, c.texts), c.kept) << c.name;
        CLiteralSimilarTextsFilter literal(c.shingleLength, c.allowedPercent);
        EXPECT_EQ(Decisions(literal, c.texts), c.kept) << c.name << " (literal)";
    }
}

TEST(MakeFilter, ChoosesByRemoveOption) {
    const auto similar = MakeFilter({RemoveMethod::Shingles, 7, 20});
    EXPECT_NE(dynamic_cast<CSimilarTextsFilter*>(similar.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CSimilarTextsFilter&>(*similar).AllowedPercent(), 20);
    const auto exact = MakeFilter({RemoveMethod::ExactMatches, 7, 20});
    EXPECT_NE(dynamic_cast<CIdenticalTextsFilter*>(exact.get()), nullptr);
    const auto mended = MakeFilter({RemoveMethod::Shingles, -3, 20});
    EXPECT_EQ(dynamic_cast<CSimilarTextsFilter&>(*mended).ShingleLength(), 1);
}

// Random texts from a small template of slots, each slot filled with one of
// a few phrases or left out, so that texts range from equal through partly
// shared to unrelated.
class TextPicker {
public:
    Text Next() const {
        Text text;
        for (const auto& slot : kSlots) {
            const size_t pick = Pick(slot.size() + 1);
            if (pick == slot.size())
                continue; // slot left out
            if (!text.empty())
                text += u' ';
            text += slot[pick];
        }
        if (Pick(40) == 0)
            return Pick(2) == 0 ? Text() : Text(u"<p>, и </p>");
        return text;
    }

private:
    static size_t Pick(size_t count) {
        return static_cast<size_t>(static_cast<uint64_t>(SecureRandom32()) * count >> 32);
    }

    static inline const std::vector<std::vector<Text>> kSlots = {
        {u"Сегодня", u"Завтра", u"Вчера"},
        {u"мы", u"вы", u"они"},
        {u"расскажем о", u"поговорим про", u"узнаем, как"},
        {u"выборе", u"покупке"},
        {u"ноутбука", u"компьютера", u"планшета"},
        {u"для работы.", u"и учёбы!", u"в дороге"},
        {u"Это", u"Такой выбор"},
        {u"бывает", u"оказывается", u"всегда"},
        {u"непросто", u"сложно", u"<b>интересно</b>"},
        {u"и важно", u"но полезно"},
    };
};

// The indexed store must decide every text exactly as the plain scan does,
// for lengths and percentages across the range, including the extremes.
TEST(SimilarTextsFilter, DecidesAsTheLiteralScanOnGeneratedTexts) {
    struct Setting {
        int shingleLength;
        int allowedPercent;
    };
    const Setting settings[] = {{1, 0},  {1, 50}, {2, 20}, {2, 35}, {3, 10}, {3, 60},
                                {4, 20}, {7, 20}, {1, 95}, {5, 99}, {2, -1}, {0, 30}};
    const TextPicker picker;
    for (const Setting& setting : settings) {
        CSimilarTextsFilter indexed(setting.shingleLength, setting.allowedPercent);
        CLiteralSimilarTextsFilter literal(setting.shingleLength, setting.allowedPercent);
        size_t kept = 0;
        for (int i = 0; i < 1500; ++i) {
            const Text text = picker.Next();
            const bool expected = literal.IsUnique(text);
            ASSERT_EQ(indexed.IsUnique(text), expected)
                << "length " << setting.shingleLength << ", " << setting.allowedPercent
                << " %, text " << i << ": " << TextToUtf8(text);
            kept += expected ? 1 : 0;
        }
        // Both outcomes must occur for the comparison to mean anything.
        if (setting.allowedPercent >= 0) {
            EXPECT_GT(kept, 1u) << setting.shingleLength << " " << setting.allowedPercent;
            EXPECT_LT(kept, 1500u) << setting.shingleLength << " " << setting.allowedPercent;
        }
    }
}

// Longer texts (150 slots of three words each) put well over a hundred
// shingles in a set, so that the bucket sort of sets and long posting lists
// are exercised too, around the percentages where decisions flip.
TEST(SimilarTextsFilter, DecidesAsTheLiteralScanOnLongGeneratedTexts) {
    const auto pick = [](size_t count) {
        return static_cast<size_t>(static_cast<uint64_t>(SecureRandom32()) * count >> 32);
    };
    const auto longText = [&] {
        Text text;
        for (int slot = 0; slot < 150; ++slot) {
            text += AsciiToText("s" + std::to_string(slot) + "v" + std::to_string(pick(3)));
            text += pick(12) == 0 ? u". " : u" ";
        }
        return text;
    };
    struct Setting {
        int shingleLength;
        int allowedPercent;
    };
    for (const Setting setting :
         {Setting{1, 33}, Setting{1, 36}, Setting{2, 10}, Setting{2, 12}, Setting{3, 3}}) {
        CSimilarTextsFilter indexed(setting.shingleLength, setting.allowedPercent);
        CLiteralSimilarTextsFilter literal(setting.shingleLength, setting.allowedPercent);
        size_t kept = 0;
        for (int i = 0; i < 400; ++i) {
            const Text text = longText();
            const bool expected = literal.IsUnique(text);
            ASSERT_EQ(indexed.IsUnique(text), expected)
                << "length " << setting.shingleLength << ", " << setting.allowedPercent
                << " %, text " << i;
            kept += expected ? 1 : 0;
        }
        EXPECT_GT(kept, 1u) << setting.shingleLength << " " << setting.allowedPercent;
        EXPECT_LT(kept, 400u) << setting.shingleLength << " " << setting.allowedPercent;
    }
}

// Both ways of counting in the store's second phase (direct checks of the
// candidates, reading the posting lists) and any mix of them must agree
// with the plain scan.
TEST(ShingleIndex, EveryCountingPathDecidesAsThePlainScan) {
    const TextPicker picker;
    for (const size_t probeCost :
         {size_t{0}, size_t{1}, ShingleIndex::kDefaultProbeCost, size_t{1} << 40}) {
        for (const int percent : {0, 20, 45, 80}) {
            ShingleIndex index(probeCost);
            std::vector<ShingleSet> kept;
            for (int i = 0; i < 800; ++i) {
                const ShingleSet set = MakeShingleSet(picker.Next(), 2);
                bool similar = false;
                for (const ShingleSet& other : kept)
                    similar = similar ||
                              IsTooSimilar(CountCommonShingles(set, other), set.size(), percent);
                ASSERT_EQ(index.AddUnlessSimilar(set, percent), !similar)
                    << "probe cost " << probeCost << ", " << percent << " %, set " << i;
                if (!similar)
                    kept.push_back(set);
            }
            EXPECT_EQ(index.TextCount(), kept.size());
        }
    }
}

// Deciding a run of sets at once (the store's share on two threads, then
// the run's own sets in order) must give the decisions of deciding them one
// by one, whatever the run's length, with repeats and near-repeats inside
// a run and against the store, and with the percentages at the edges.
TEST(ShingleIndex, RunsOfSetsDecideAsOneByOne) {
    const TextPicker picker;
    for (const int percent : {-1, 0, 20, 45, 100}) {
        for (const size_t runLength : {size_t{1}, size_t{2}, size_t{3}, size_t{16}, size_t{41}}) {
            ShingleIndex oneByOne;
            ShingleIndex inRuns;
            std::vector<ShingleSet> sets;
            for (int i = 0; i < 600; ++i) {
                // Every seventh set repeats a recent one: in the same run or
                // an earlier one.
                sets.push_back(i % 7 == 6 ? sets[sets.size() - 1 - static_cast<size_t>(i % 5)]
                                          : MakeShingleSet(picker.Next(), 2));
            }
            std::vector<uint8_t> accepted;
            for (size_t first = 0; first < sets.size(); first += runLength) {
                std::vector<const ShingleSet*> run;
                for (size_t i = first; i < std::min(sets.size(), first + runLength); ++i)
                    run.push_back(&sets[i]);
                inRuns.AddUnlessSimilarInOrder(run, percent, accepted);
                ASSERT_EQ(accepted.size(), run.size());
                for (size_t i = 0; i < run.size(); ++i)
                    ASSERT_EQ(accepted[i] != 0, oneByOne.AddUnlessSimilar(*run[i], percent))
                        << percent << " %, runs of " << runLength << ", set " << first + i;
            }
            EXPECT_EQ(inRuns.TextCount(), oneByOne.TextCount());
        }
    }
}

} // namespace
