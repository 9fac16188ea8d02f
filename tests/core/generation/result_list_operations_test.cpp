/*
 * Shuffles result lists and removes identical or similar rows, then reads the outcome straight
 * from the test's own vector, which VectorResultList works on. RecordingProgress notes the calls
 * an operation makes and can clear the shared running flag at a chosen position, so a stop is
 * tested on one thread at an exact row. Numbers show what happened: a deletion leaves gaps in
 * them, while a shuffle keeps them in place and moves the texts.
 */
#include "generation/result_list_operations.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Numbers start at 1, and each length is taken from its text, so later checks can tell whether the
// two still belong together.
std::vector<ResultRow> Rows(const std::vector<Text>& texts) {
    std::vector<ResultRow> rows;
    for (const Text& text : texts)
        rows.push_back({static_cast<int>(rows.size() + 1), static_cast<int>(text.size()), text});
    return rows;
}

std::vector<int> Numbers(const std::vector<ResultRow>& rows) {
    std::vector<int> numbers;
    for (const ResultRow& row : rows)
        numbers.push_back(row.Number);
    return numbers;
}

// Records what an operation shows; can clear the running flag after a given
// number of rows, as Stop would.
class RecordingProgress final : public IListTaskProgress {
public:
    // The default of -1 matches no row position, so the flag is left alone.
    explicit RecordingProgress(std::atomic<bool>& running, int64_t stopAfter = -1)
        : m_running(running), m_stopAfter(stopAfter) {}

    void SetListReady(bool ready) override { events.push_back(ready ? "ready" : "busy"); }
    bool BeginTask(int taskStringId, int64_t range) override {
        events.push_back("begin " + std::to_string(taskStringId) + " " + std::to_string(range));
        return true;
    }
    // The stop comes only when this exact position is reported. Positions are not added to the
    // events; EndTask shows the last one.
    void SetProgressPosition(int64_t position) override {
        lastPosition = position;
        if (position == m_stopAfter)
            m_running = false;
    }
    void EndTask() override { events.push_back("end " + std::to_string(lastPosition)); }

    std::vector<std::string> events;
    int64_t lastPosition = -1;

private:
    // A reference to the flag the test also passes to the operation; a copy would stop nothing.
    std::atomic<bool>& m_running;
    int64_t m_stopAfter;
};

TEST(RemoveIdenticalResults, DeletesLaterCopiesAndKeepsNumbers) {
    auto rows = Rows({u"a", u"b", u"a", u"c", u"a"});
    VectorResultList list(rows);
    std::atomic<bool> running{true};
    RecordingProgress progress(running);
    const ListOperationResult result = RemoveIdenticalResults(list, progress, running);

    // Rows 3 and 5 repeat "a" and go; the rest are not renumbered.
    EXPECT_EQ(Numbers(rows), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(rows[2].Content, u"c");
    EXPECT_EQ(result.MessageId, 375);
    EXPECT_EQ(result.Message, u"Все строки обработаны. Удалено строк: 2.");
    EXPECT_EQ(result.Processed, 5);
    EXPECT_EQ(result.Deleted, 2);
    // There are two tasks: a search over all five rows while the list is busy, then, with the list
    // ready again, the deletion of the two rows found.
    EXPECT_EQ(progress.events, (std::vector<std::string>{"busy", "begin 366 5", "end 5", "ready",
                                                         "begin 367 2", "end 2"}));
}

TEST(RemoveIdenticalResults, StopDuringTheSearchDeletesWhatWasFound) {
    auto rows = Rows({u"a", u"a", u"b", u"a", u"b", u"c"});
    VectorResultList list(rows);
    std::atomic<bool> running{true};
    RecordingProgress progress(running, 3);
    const ListOperationResult result = RemoveIdenticalResults(list, progress, running);

    // After three rows only row 2 is known to be a copy. Rows 4 and 5 are copies too but were not
    // reached, so they stay. The deletion still runs although the flag is already cleared.
    EXPECT_EQ(Numbers(rows), (std::vector<int>{1, 3, 4, 5, 6}));
    EXPECT_EQ(result.MessageId, 376);
    EXPECT_EQ(result.Message, u"Обработано строк: 3. Удалено строк: 1.");
}

TEST(RemoveSimilarResults, ShingleMethod) {
    auto rows = Rows({u"Мы любим вкусный чай с лимоном.", u"", u"Мы любим вкусный кофе с молоком!",
                      u"Совсем другой текст здесь"});
    VectorResultList list(rows);
    std::atomic<bool> running{true};
    RecordingProgress progress(running);
    const ListOperationResult result = RemoveSimilarResults(list, 2, 20, progress, running);
    // Rows 1 and 3 have five word pairs each and share the first two, which is above the allowed
    // 20 percent. The empty row is removed as well.
    EXPECT_EQ(Numbers(rows), (std::vector<int>{1, 4}));
    EXPECT_EQ(result.Message, u"Все строки обработаны. Удалено строк: 2.");
}

TEST(ListOperations, OneRowOrNoneDoesNothing) {
    for (const size_t count : {size_t{0}, size_t{1}}) {
        auto rows = Rows(std::vector<Text>(count, u"x"));
        const auto before = rows;
        VectorResultList list(rows);
        std::atomic<bool> running{true};
        RecordingProgress progress(running);
        const ListOperationResult results[] = {
            ShuffleResults(list, progress, running),
            RemoveIdenticalResults(list, progress, running),
            RemoveSimilarResults(list, 7, 20, progress, running),
        };
        for (const ListOperationResult& result : results) {
            EXPECT_FALSE(result.ShowMessage);
            EXPECT_TRUE(result.Message.empty());
        }
        EXPECT_EQ(rows, before);
        // No "begin" may appear: with nothing to compare or exchange, no task is started and no
        // message is shown.
        for (const std::string& event : progress.events)
            EXPECT_TRUE(event == "busy" || event == "ready") << event;
    }
}

TEST(ShuffleResults, MovesTextsWithTheirLengthsAndKeepsNumbers) {
    std::vector<Text> texts;
    // Lengths run from 1 to 60, so all texts differ even though the letters repeat after 26, and a
    // length left behind by its text would be noticed.
    for (int i = 0; i < 60; ++i)
        texts.push_back(Text(static_cast<size_t>(i + 1), u'a' + static_cast<char16_t>(i % 26)));
    auto rows = Rows(texts);
    VectorResultList list(rows);
    std::atomic<bool> running{true};
    RecordingProgress progress(running);
    const ListOperationResult result = ShuffleResults(list, progress, running);

    EXPECT_EQ(result.Message, u"Все строки перемешаны.");
    EXPECT_EQ(result.Processed, 60);
    std::vector<Text> shuffled;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Number, static_cast<int>(i + 1));
        EXPECT_EQ(rows[i].Length, static_cast<int>(rows[i].Content.size()));
        shuffled.push_back(rows[i].Content);
    }
    EXPECT_NE(shuffled, texts); // 60! orders: staying put is not a real chance
    // Sorting both lists shows that no text was lost or doubled.
    std::sort(shuffled.begin(), shuffled.end());
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(shuffled, texts);
}

TEST(ShuffleResults, StopReportsTheShuffledCount) {
    auto rows = Rows({u"a", u"b", u"c", u"d", u"e"});
    VectorResultList list(rows);
    std::atomic<bool> running{true};
    RecordingProgress progress(running, 2);
    const ListOperationResult result = ShuffleResults(list, progress, running);
    EXPECT_EQ(result.Processed, 2);
    EXPECT_EQ(result.Message, u"Перемешано строк: 2.");
    // A shuffle is a single task, so nothing follows "ready", even after a stop.
    EXPECT_EQ(progress.events, (std::vector<std::string>{"busy", "begin 365 5", "end 2", "ready"}));
}

// Every order of three rows comes up equally often. Exchanging each row
// with one drawn from the whole list instead would give some orders 4/27
// and others 5/27 (4000 or 5000 of 27000 rounds, not 4500).
TEST(ShuffleResults, EveryOrderEquallyLikely) {
    constexpr int kRounds = 27000;
    std::map<std::vector<Text>, int> orders;
    for (int round = 0; round < kRounds; ++round) {
        // Each round starts from the same order; shuffling one list again and again would even out
        // a bias and hide it.
        auto rows = Rows({u"a", u"b", u"c"});
        VectorResultList list(rows);
        std::atomic<bool> running{true};
        RecordingProgress progress(running);
        ShuffleResults(list, progress, running);
        // The texts form the key, because the numbers are the same after every shuffle.
        ++orders[{rows[0].Content, rows[1].Content, rows[2].Content}];
    }
    // An order that never came up has no entry, so the loop below could not notice it.
    ASSERT_EQ(orders.size(), 6u);
    // About four standard deviations (61) either side of 4500.
    for (const auto& [order, count] : orders)
        EXPECT_NEAR(count, kRounds / 6, 250) << std::string(order[0].begin(), order[0].end())
                                             << std::string(order[1].begin(), order[1].end())
                                             << std::string(order[2].begin(), order[2].end());
}

} // namespace
