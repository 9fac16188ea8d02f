// The queue between two threads: items arrive in order and all of them,
// a put waits while the queue is full (by count or by weight) and goes on
// once the taker has made room, and either side ending releases the other.

#include "platform/bounded_queue.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Whether `done` turns true within a second.
bool BecomesTrue(const std::atomic<bool>& done) {
    // Each sleep lasts at least 1 ms, so on a loaded machine 1000 rounds may take longer than a
    // second; the wait ends early once the flag is set.
    for (int i = 0; i < 1000 && !done.load(); ++i)
        std::this_thread::sleep_for(1ms);
    // Reads the flag once more, so that one set during the last sleep still counts.
    return done.load();
}

TEST(BoundedQueue, DeliversEveryItemInOrderAcrossThreads) {
    struct Case {
        const char* name;
        size_t capacity;
        uint64_t weightLimit;
    };
    // In the last case weight is what fills the queue: sixteen items in a row weigh 0+1+...+15 =
    // 120, past the limit of 64 long before 1000 items could wait.
    const Case cases[] = {{"one at a time", 1, 0}, {"a few", 4, 0}, {"by weight", 1000, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoundedQueue<int> queue(c.capacity, c.weightLimit);
        constexpr int kItems = 20000;
        std::thread putter([&] {
            for (int i = 0; i < kItems; ++i)
                ASSERT_TRUE(queue.Put(int(i), uint64_t(i % 16)));
            // Ends the taking loop below: Take returns false only after this call and once the
            // queue is empty.
            queue.EndPuts();
        });
        std::vector<int> taken;
        int item = -1;
        while (queue.Take(item))
            taken.push_back(item);
        // Joined before the assertions, since a failing ASSERT leaves the function and destroying
        // a thread not yet joined terminates the program.
        putter.join();
        ASSERT_EQ(taken.size(), size_t(kItems));
        for (int i = 0; i < kItems; ++i)
            ASSERT_EQ(taken[size_t(i)], i);
    }
}

TEST(BoundedQueue, PutWaitsWhileFullAndResumesOnceAQuarterIsFree) {
    struct Case {
        const char* name;
        size_t capacity;
        uint64_t weightLimit;
        uint64_t weight;       // of each item
        int fillingItems;      // put before the queue is full
        int takesBeforeResume; // takes that do not yet make room
    };
    // By count, a quarter of 8 is 2, so the first take frees too little and the second resumes the
    // put. By weight, a quarter of 40 is 10, the weight of one item, so the first take is enough.
    const Case cases[] = {
        {"by count", 8, 0, 0, 8, 1},
        {"by weight", 100, 40, 10, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoundedQueue<int> queue(c.capacity, c.weightLimit);
        for (int i = 0; i < c.fillingItems; ++i)
            ASSERT_TRUE(queue.Put(int(i), c.weight));
        std::atomic<bool> put{false};
        std::thread putter([&] {
            EXPECT_TRUE(queue.Put(99, c.weight));
            put.store(true);
        });
        // Gives the putter time to block; if it starts late the flag is still false, so slowness
        // cannot fail the check.
        std::this_thread::sleep_for(20ms);
        EXPECT_FALSE(put.load()) << "a put into a full queue went on";
        int item = -1;
        for (int i = 0; i < c.takesBeforeResume; ++i) {
            ASSERT_TRUE(queue.Take(item));
            std::this_thread::sleep_for(10ms);
            EXPECT_FALSE(put.load()) << "resumed before a quarter was free";
        }
        ASSERT_TRUE(queue.Take(item));
        EXPECT_TRUE(BecomesTrue(put));
        putter.join();
    }
}

TEST(BoundedQueue, AnItemHeavierThanTheLimitStillPasses) {
    // The item weighs 50 against a limit of 10. If an empty queue refused it, Put would wait
    // forever, as no take could make room.
    BoundedQueue<int> queue(4, 10);
    ASSERT_TRUE(queue.Put(1, 50));
    int item = 0;
    ASSERT_TRUE(queue.Take(item));
    EXPECT_EQ(item, 1);
    EXPECT_TRUE(queue.Empty());
}

TEST(BoundedQueue, EndingEitherSideReleasesTheOther) {
    {
        SCOPED_TRACE("the taker drains what waits once puts have ended");
        BoundedQueue<int> queue(4);
        ASSERT_TRUE(queue.Put(1));
        ASSERT_TRUE(queue.Put(2));
        queue.EndPuts();
        int item = 0;
        ASSERT_TRUE(queue.Take(item));
        ASSERT_TRUE(queue.Take(item));
        EXPECT_EQ(item, 2);
        // With puts ended and both items taken, Take returns false instead of waiting.
        EXPECT_FALSE(queue.Take(item));
    }
    {
        SCOPED_TRACE("a waiting taker wakes when puts end");
        BoundedQueue<int> queue(4);
        std::atomic<bool> returned{false};
        std::thread taker([&] {
            int item = 0;
            EXPECT_FALSE(queue.Take(item));
            returned.store(true);
        });
        std::this_thread::sleep_for(10ms);
        queue.EndPuts();
        EXPECT_TRUE(BecomesTrue(returned));
        taker.join();
    }
    {
        SCOPED_TRACE("a put waiting on a full queue gives up when takes end");
        BoundedQueue<int> queue(1);
        ASSERT_TRUE(queue.Put(1));
        std::atomic<bool> returned{false};
        std::thread putter([&] {
            EXPECT_FALSE(queue.Put(2));
            returned.store(true);
        });
        std::this_thread::sleep_for(10ms);
        queue.EndTakes();
        EXPECT_TRUE(BecomesTrue(returned));
        putter.join();
        // Item 1 was never taken, so EndTakes itself drops what still waits.
        EXPECT_TRUE(queue.Empty());
        EXPECT_FALSE(queue.Put(3));
    }
}

} // namespace
