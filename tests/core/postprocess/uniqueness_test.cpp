/*
 * Checks the search for the most similar text against a plain comparison of every pair.
 * MeasureUniqueness takes the texts themselves, while ShingleIndex takes ready shingle sets added
 * in text order; both must reproduce what AllPairs finds, including the lowest number on a tie.
 * Worked examples fix the rules, and random texts from ShortText and LongText compare the two ways
 * on larger sets. The random texts are drawn anew on each run, with no seed to repeat them.
 * Further tests cover progress, stopping, running without a second thread and the summary.
 */
#include "platform/secure_random.h"
#include "postprocess/shingle_index.h"
#include "postprocess/shingle_set.h"
#include "postprocess/uniqueness.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Every pair compared: the measure as it is defined.
std::vector<TextUniqueness> AllPairs(const std::vector<ShingleSet>& sets) {
    std::vector<TextUniqueness> measured(sets.size());
    for (size_t a = 0; a < sets.size(); ++a) {
        // Starting at -1 lets a similarity of 0 still name a text, so the first other text is the
        // nearest when nothing is shared. The strict comparison below keeps the lowest number on a
        // tie.
        int best = -1;
        for (size_t b = 0; b < sets.size(); ++b) {
            if (b == a)
                continue;
            // The share is taken of the size of set a, so the measure is not symmetric: "a b" is
            // 100 % similar to "a b c d", which is only 50 % similar to "a b".
            const int percent =
                SimilarityPercent(CountCommonShingles(sets[a], sets[b]), sets[a].size());
            if (percent > best) {
                best = percent;
                measured[a] = {100 - percent, percent, static_cast<int64_t>(b)};
            }
        }
    }
    return measured;
}

// Callers keep the texts in a local vector for as long as they use the views.
std::vector<TextView> Views(const std::vector<Text>& texts) {
    return {texts.begin(), texts.end()};
}

// Scales a 32-bit random number to 0 … count - 1 by taking the high half of the product: for a
// count of 3, the draw 2^31 gives 3 * 2^31 >> 32 = 1. The widening to 64 bits must come before the
// multiplication, or the high half would be lost where size_t is narrower.
size_t Pick(size_t count) {
    return static_cast<size_t>(static_cast<uint64_t>(SecureRandom32()) * count >> 32);
}

// n words "w0 w1 …" from `first` on.
Text Words(int first, int n) {
    std::string text;
    for (int i = first; i < first + n; ++i)
        text += (text.empty() ? "w" : " w") + std::to_string(i);
    return AsciiToText(text);
}

// The expected list has one entry per text, in text order: uniqueness, similarity, and the number
// of the nearest text counted from 0.
struct UniquenessCase {
    const char* name;
    int shingleLength;
    std::vector<Text> texts;
    std::vector<TextUniqueness> expected;
};

TEST(Uniqueness, Examples) {
    constexpr int64_t kNone = TextUniqueness::kNone;
    // Percentages are cut, not rounded to the nearest: 4 of 150 words is 2.67 % and counts as 2,
    // the same as 3 of 150. That is why text 1 wins there although text 2 shares more words.
    const std::vector<UniquenessCase> cases = {
        {"no texts", 1, {}, {}},
        {"one text alone", 3, {u"Один текст"}, {{100, 0, kNone}}},
        {"two equal texts", 2, {u"раз два три", u"раз два три"}, {{0, 100, 1}, {0, 100, 0}}},
        {"the canonical form decides",
         1,
         {u"Кот и <b>пёс</b>.", u"кот, пёс"},
         {{0, 100, 1}, {0, 100, 0}}},
        {"similarity is the share of the text's own shingles",
         1,
         {u"a b", u"a b c d"},
         {{0, 100, 1}, {50, 50, 0}}},
        {"the lowest number wins a tie",
         1,
         {u"a b c d", u"a b", u"c d"},
         {{50, 50, 1}, {0, 100, 0}, {0, 100, 0}}},
        {"counts that round to the same percentage tie",
         1,
         // 150 words: 3 and 4 shared words are both 2 %.
         {Words(0, 150), Words(0, 3), Words(10, 4)},
         {{98, 2, 1}, {0, 100, 0}, {0, 100, 0}}},
        {"nothing shared: 100 % and the lowest other number",
         2,
         {u"раз два", u"три четыре", u"пять шесть"},
         {{100, 0, 1}, {100, 0, 0}, {100, 0, 0}}},
        {"empty canonical forms are 100 % unique and share nothing",
         1,
         {u"x", u"", u"<p>, и </p>", u"x"},
         {{0, 100, 3}, {100, 0, 0}, {100, 0, 0}, {0, 100, 0}}},
        {"a shingle longer than the text is the whole form",
         5,
         {u"a b c", u"a b c", u"a b c d"},
         {{0, 100, 1}, {0, 100, 0}, {100, 0, 0}}},
        {"a length below 1 is 1", 0, {u"a b", u"b c"}, {{50, 50, 1}, {50, 50, 0}}},
        {"counts beyond 16 bits between texts of over 65 535 shingles",
         1,
         {Words(0, 70000), Words(0, 70000), Words(0, 3)},
         {{0, 100, 1}, {0, 100, 0}, {0, 100, 0}}},
    };
    for (const UniquenessCase& c : cases) {
        const std::vector<TextView> views = Views(c.texts);
        const UniquenessResult result = MeasureUniqueness(views, c.shingleLength);
        EXPECT_FALSE(result.Stopped) << c.name;
        EXPECT_EQ(result.Texts, c.expected) << c.name;
    }
}

// Texts of slots, each filled with one of a few phrases or left out, so
// that texts range from equal through partly shared to unrelated, with many
// ties and some empty canonical forms.
Text ShortText() {
    static const std::vector<std::vector<Text>> slots = {
        {u"Сегодня", u"Завтра"},
        {u"мы", u"вы", u"они"},
        {u"расскажем о", u"поговорим про"},
        {u"выборе", u"покупке"},
        {u"ноутбука", u"компьютера", u"планшета"},
        {u"для работы.", u"в дороге"},
        {u"Это", u"Такой выбор"},
        {u"бывает", u"оказывается"},
        {u"непросто", u"<b>интересно</b>"},
    };
    // About one call in thirty gives a text whose canonical form is empty, either no characters at
    // all or only markup, punctuation and a word that the form drops.
    if (Pick(30) == 0)
        return Pick(2) == 0 ? Text() : Text(u"<p>, и </p>");
    Text text;
    for (const auto& slot : slots) {
        // The one extra value stands for leaving the slot out, so a slot of two phrases is empty
        // in a third of the texts.
        const size_t pick = Pick(slot.size() + 1);
        if (pick < slot.size())
            text += (text.empty() ? u"" : u" ") + slot[pick];
    }
    return text;
}

// Longer texts (120 slots of three choices) with well over a hundred
// shingles each, so that percentages round and long lists are read.
Text LongText() {
    std::string text;
    // Every fourth slot has a single choice, so 30 of the 120 words are the same in all long texts
    // and any two of them share at least a quarter. The slot number in each word keeps words of
    // different slots apart.
    for (int slot = 0; slot < 120; ++slot)
        text +=
            "s" + std::to_string(slot) + "v" + std::to_string(Pick(slot % 4 == 0 ? 1 : 3)) + " ";
    return AsciiToText(text);
}

TEST(Uniqueness, AgreesWithAllPairsOnRandomSets) {
    struct Setting {
        const char* name;
        Text (*make)();
        int count;
        int shingleLength;
    };
    // A length of 9 exceeds the word count of many short texts, which then count as one shingle
    // made of the whole form. The setting with 3 texts covers a very small collection.
    const Setting settings[] = {
        {"short, k 1", ShortText, 300, 1}, {"short, k 2", ShortText, 300, 2},
        {"short, k 3", ShortText, 300, 3}, {"short, k 9", ShortText, 300, 9},
        {"long, k 1", LongText, 150, 1},   {"long, k 2", LongText, 150, 2},
        {"long, k 4", LongText, 150, 4},   {"short, few", ShortText, 3, 2},
    };
    for (const Setting& setting : settings) {
        std::vector<Text> texts;
        for (int i = 0; i < setting.count; ++i)
            texts.push_back(setting.make());
        // The sets must be made with the same shingle length that MeasureUniqueness gets, or the
        // two sides would measure different things.
        std::vector<ShingleSet> sets;
        for (const Text& text : texts)
            sets.push_back(MakeShingleSet(text, setting.shingleLength));
        const std::vector<TextView> views = Views(texts);
        const UniquenessResult result = MeasureUniqueness(views, setting.shingleLength);
        ASSERT_EQ(result.Texts.size(), texts.size()) << setting.name;
        const std::vector<TextUniqueness> expected = AllPairs(sets);
        for (size_t i = 0; i < texts.size(); ++i)
            ASSERT_EQ(result.Texts[i], expected[i]) << setting.name << ", text " << i;
    }
}

// Both ways of counting in the search (reading the posting lists, checking
// candidates directly) and any mix of them find the same nearest texts.
TEST(Uniqueness, EveryCountingPathFindsTheNearestOfAllPairs) {
    std::vector<ShingleSet> sets;
    for (int i = 0; i < 200; ++i)
        sets.push_back(MakeShingleSet(i % 2 == 0 ? ShortText() : LongText(), 1));
    const std::vector<TextUniqueness> expected = AllPairs(sets);
    // The probe cost may change how the counting is done but never the answer, so both extremes, 0
    // and 2^40, must give the same figures as the default.
    for (const size_t probeCost :
         {size_t{0}, size_t{1}, ShingleIndex::kDefaultProbeCost, size_t{64}, size_t{1} << 40}) {
        ShingleIndex index(probeCost);
        // Sets are added in order, so the index numbers them as AllPairs does and the nearest
        // numbers can be compared directly.
        for (const ShingleSet& set : sets)
            index.Add(set);
        // One search object serves all the queries on an index, so counts left from one query must
        // not reach the next.
        ShingleIndex::NearestSearch search;
        for (uint32_t i = 0; i < sets.size(); ++i) {
            const ShingleIndex::Nearest nearest = index.FindNearest(i, search);
            ASSERT_EQ(nearest.percent, expected[i].Similarity) << probeCost << ", text " << i;
            ASSERT_EQ(nearest.text, static_cast<uint32_t>(expected[i].Nearest))
                << probeCost << ", text " << i;
        }
    }
}

// A set that is not stored finds the stored text most similar to it.
TEST(Uniqueness, NearestToASetNotStored) {
    std::vector<ShingleSet> stored;
    for (int i = 0; i < 150; ++i)
        stored.push_back(MakeShingleSet(i % 2 == 0 ? ShortText() : LongText(), 2));
    for (const size_t probeCost : {size_t{0}, ShingleIndex::kDefaultProbeCost, size_t{1} << 40}) {
        ShingleIndex index(probeCost);
        ShingleIndex::NearestSearch search;
        // Asked before anything is added: an empty index answers with a default Nearest. The same
        // search object is then used on the filled index, so it has to cope with the index
        // growing.
        EXPECT_EQ(index.FindNearestToSet(stored[0], search), ShingleIndex::Nearest{});
        for (const ShingleSet& set : stored)
            index.Add(set);
        for (int q = 0; q < 60; ++q) {
            const ShingleSet set = MakeShingleSet(q % 2 == 0 ? ShortText() : LongText(), 2);
            // The query is put last in a copy of the stored sets. AllPairs skips a text's
            // comparison with itself, so its last entry is the nearest among the stored sets
            // alone.
            std::vector<ShingleSet> all = stored;
            all.push_back(set);
            const TextUniqueness expected = AllPairs(all).back();
            const ShingleIndex::Nearest nearest = index.FindNearestToSet(set, search);
            ASSERT_EQ(nearest.percent, expected.Similarity) << probeCost << ", query " << q;
            ASSERT_EQ(nearest.text, static_cast<uint32_t>(expected.Nearest))
                << probeCost << ", query " << q;
        }
    }
}

TEST(Uniqueness, SameFiguresWithoutASecondThread) {
    std::vector<Text> texts;
    for (int i = 0; i < 200; ++i)
        texts.push_back(ShortText());
    const std::vector<TextView> views = Views(texts);
    const UniquenessResult twoThreads = MeasureUniqueness(views, 2);
    // The object lives to the end of the test, so the measurement that may use a second thread has
    // to come before it.
    const RefuseThreadsForTesting refuse;
    const UniquenessResult oneThread = MeasureUniqueness(views, 2);
    EXPECT_EQ(oneThread.Texts, twoThreads.Texts);
}

TEST(Uniqueness, ReportsProgressAndStops) {
    std::vector<Text> texts;
    for (int i = 0; i < 100; ++i)
        texts.push_back(ShortText());
    const std::vector<TextView> views = Views(texts);

    // Starting below 0 lets a first report of 0 pass. Reports may repeat a value but not go back.
    int64_t lastDone = -1;
    int64_t lastTotal = 0;
    TaskControl control;
    control.Progress = [&](int64_t done, int64_t total) {
        EXPECT_GE(done, lastDone);
        lastDone = done;
        lastTotal = total;
    };
    EXPECT_FALSE(MeasureUniqueness(views, 2, control).Stopped);
    // Each text counts twice, once when indexed and once when measured, so 100 texts make 200
    // steps.
    EXPECT_EQ(lastDone, 200);
    EXPECT_EQ(lastTotal, 200);

    // Stopped while indexing and while measuring: no figures either way.
    for (const int64_t stopAt : {int64_t{10}, int64_t{150}}) {
        // The flag changes only after the measurement has begun, so the control must go on
        // watching this variable; it is declared first and therefore outlives the control.
        std::atomic<bool> running{true};
        TaskControl stopping;
        stopping.Stop = running;
        stopping.Progress = [&](int64_t done, int64_t) {
            if (done >= stopAt)
                running = false;
        };
        const UniquenessResult result = MeasureUniqueness(views, 2, stopping);
        EXPECT_TRUE(result.Stopped) << stopAt;
        EXPECT_TRUE(result.Texts.empty()) << stopAt;
    }
}

TEST(Uniqueness, Summary) {
    EXPECT_EQ(SummarizeUniqueness({}).Lowest, 100);
    const std::vector<TextUniqueness> texts = {{40, 60, 1}, {100, 0, 0}, {85, 15, 0}};
    const UniquenessSummary summary = SummarizeUniqueness(texts);
    EXPECT_EQ(summary.Lowest, 40);
    // (40 + 100 + 85) / 3 = 75. With no texts at all, the lowest uniqueness is 100.
    EXPECT_DOUBLE_EQ(summary.Mean, 75.0);
}

} // namespace
