// Items prepared on two threads and consumed in order: every item is
// prepared exactly once before it is consumed, in order, whatever the
// window, the preparers, the speed of either side, or an early stop.

#include "platform/ordered_pipeline.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

struct Case {
    const char* name;
    uint64_t count;
    size_t window;
    OrderedPreparers preparers;
    uint64_t stopAfter; // consume returns false at this item; count = never
    bool slowPrepare;
    bool slowConsume;
};

TEST(OrderedPipeline, ConsumesEveryPreparedItemInOrder) {
    // Counts are in items. With a count of 0, stopAfter is not below the count, so the empty case
    // expects no calls to consume.
    const Case cases[] = {
        {"nothing", 0, 4, OrderedPreparers::Both, 0, false, false},
        {"window of one", 200, 1, OrderedPreparers::Both, 200, false, false},
        {"helper only, window of one", 200, 1, OrderedPreparers::HelperOnly, 200, false, false},
        {"fast both sides", 20000, 32, OrderedPreparers::Both, 20000, false, false},
        {"fast, helper only", 20000, 32, OrderedPreparers::HelperOnly, 20000, false, false},
        {"slow consumer fills the window", 300, 8, OrderedPreparers::HelperOnly, 300, false, true},
        {"slow preparer", 300, 8, OrderedPreparers::HelperOnly, 300, true, false},
        {"slow preparer, both prepare", 300, 8, OrderedPreparers::Both, 300, true, false},
        {"stop midway", 1000, 16, OrderedPreparers::HelperOnly, 400, false, true},
        {"stop at the first", 1000, 16, OrderedPreparers::Both, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Slots are reused as the window moves on, so a preparer that ran too far ahead would
        // overwrite a value not yet consumed, and the check in consume would see it.
        std::vector<uint64_t> slots(c.window);
        // Atomic because with OrderedPreparers::Both two threads may prepare; the slots are plain
        // memory and rely on the pipeline's own hand-off between threads.
        std::vector<std::atomic<int>> prepared(c.count);
        std::vector<uint64_t> consumed;
        bool allReady = true;
        const uint64_t done = RunOrdered(
            c.count, c.window, c.preparers,
            [&](uint64_t index, size_t slot) {
                if (c.slowPrepare && index % 7 == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                // Never 0, so a slot still holding its initial value cannot pass for a prepared
                // one.
                slots[slot] = index * 3 + 1;
                prepared[index].fetch_add(1);
            },
            [&](uint64_t index, size_t slot) {
                if (c.slowConsume && index % 5 == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                // Gathered into one flag and checked after the run; a count of exactly 1 rules out
                // both an item not yet prepared and one prepared twice.
                allReady = allReady && slots[slot] == index * 3 + 1 && prepared[index] == 1;
                consumed.push_back(index);
                // The item is recorded before the stop is signalled, so the stopping item counts
                // as consumed.
                return index != c.stopAfter;
            });
        // Stopping at index 400 of 1000 gives 401 consumed items, and stopping at index 0 gives 1.
        const uint64_t expected = c.stopAfter < c.count ? c.stopAfter + 1 : c.count;
        EXPECT_EQ(done, expected);
        ASSERT_EQ(consumed.size(), expected);
        for (uint64_t i = 0; i < expected; ++i)
            ASSERT_EQ(consumed[i], i);
        EXPECT_TRUE(allReady);
        for (uint64_t i = 0; i < c.count; ++i)
            ASSERT_LE(prepared[i].load(), 1) << i; // never twice, maybe not at all after a stop
    }
}

// Runs of ready items: each run starts at the next item, holds only
// prepared items, never more than asked; consuming part of a run stops.
TEST(OrderedPipeline, OffersRunsOfReadyItemsInOrder) {
    // A maxRun of 100 is larger than the window of 32, so there the window is what bounds a run.
    for (const size_t maxRun : {size_t{1}, size_t{5}, size_t{32}, size_t{100}}) {
        // 5000 is the full count, so nothing stops early; 777 stops partway.
        for (const uint64_t stopAt : {uint64_t{5000}, uint64_t{777}}) {
            SCOPED_TRACE(testing::Message() << "runs of " << maxRun << ", stop at " << stopAt);
            constexpr size_t kWindow = 32;
            std::vector<uint64_t> slots(kWindow);
            std::vector<uint64_t> consumed;
            size_t longest = 0;
            bool allReady = true;
            const uint64_t done = RunOrderedInRuns(
                5000, kWindow, OrderedPreparers::HelperOnly, maxRun,
                [&](uint64_t index, size_t slot) { slots[slot] = index + 1; },
                [&](uint64_t first, size_t ready) -> OrderedRunDone {
                    longest = std::max(longest, ready);
                    size_t taken = 0;
                    // Taking fewer items than offered is the stop signal. With stopAt 777, a run
                    // of 32 from 770 yields 7 taken; a run starting at 777 yields 0.
                    for (; taken < ready && first + taken < stopAt; ++taken) {
                        // A run may wrap round the end of the slots: five items from index 30 lie
                        // in slots 30, 31, 0, 1 and 2.
                        allReady =
                            allReady && slots[(first + taken) % kWindow] == first + taken + 1;
                        consumed.push_back(first + taken);
                    }
                    // A pause on some runs lets the helper get ahead, so that longer runs can
                    // build up.
                    if (first % 3 == 0)
                        std::this_thread::sleep_for(std::chrono::microseconds(20));
                    return {taken, true};
                });
            // Counts the items taken, not those offered.
            EXPECT_EQ(done, std::min<uint64_t>(5000, stopAt));
            ASSERT_EQ(consumed.size(), done);
            for (uint64_t i = 0; i < done; ++i)
                ASSERT_EQ(consumed[i], i);
            EXPECT_TRUE(allReady);
            // How long runs get depends on timing, so only their bounds are checked.
            EXPECT_LE(longest, std::min(maxRun, kWindow));
            EXPECT_GE(longest, 1u);
        }
    }
}

} // namespace
