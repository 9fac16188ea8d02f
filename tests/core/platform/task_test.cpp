// The task facility: the stop token follows its flag, progress and the
// result reach the caller, workers run at the lowest priority and helpers at
// their starter's, and a refused thread falls back as asked. The pipelines
// started through it keep working without a second thread.

#include "platform/file_write_queue.h"
#include "platform/ordered_pipeline.h"
#include "platform/task.h"
#include "temp_dir.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

int ThisThreadsNiceValue() {
    return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
}

TEST(StopToken, FollowsItsFlagAndADefaultTokenNeverStops) {
    EXPECT_FALSE(StopToken().StopRequested());
    std::atomic<bool> keepRunning{true};
    const StopToken token(keepRunning);
    const StopToken copy = token;
    EXPECT_FALSE(token.StopRequested());
    keepRunning.store(false);
    EXPECT_TRUE(token.StopRequested());
    EXPECT_TRUE(copy.StopRequested());
    keepRunning.store(true); // the next run of the same flag
    EXPECT_FALSE(copy.StopRequested());
}

// A task that counts to its parameter, reporting each step, and stops early
// when asked: params in, progress and result out, on a worker thread.
TEST(StartTask, RunsOnAWorkerWithProgressStopAndResult) {
    struct Outcome {
        int64_t Counted = 0;
        bool Stopped = false;
        int Nice = 0;
        std::thread::id Thread;
    };
    const TaskFunction<int64_t, Outcome> countTo = [](int64_t target, const TaskControl& control) {
        Outcome outcome;
        outcome.Nice = ThisThreadsNiceValue();
        outcome.Thread = std::this_thread::get_id();
        for (; outcome.Counted < target; ++outcome.Counted) {
            if (control.StopRequested()) {
                outcome.Stopped = true;
                break;
            }
            control.Report(outcome.Counted + 1, target);
        }
        return outcome;
    };

    struct Case {
        const char* name;
        int64_t target;
        int64_t stopAt; // the progress callback clears the flag at this step
    };
    for (const Case c : {Case{"to the end", 50, -1}, Case{"stopped", 50, 20}}) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> keepRunning{true};
        std::vector<std::pair<int64_t, int64_t>> reports;
        TaskControl control{StopToken(keepRunning), [&](int64_t done, int64_t total) {
                                reports.emplace_back(done, total);
                                if (done == c.stopAt)
                                    keepRunning.store(false);
                            }};
        Outcome outcome;
        TaskThread thread;
        const TaskStart started = StartTask<int64_t, Outcome>(
            thread, countTo, c.target, control, [&](Outcome result) { outcome = result; });
        thread.Join();
        EXPECT_EQ(started, TaskStart::OnThread);
        EXPECT_NE(outcome.Thread, std::this_thread::get_id());
        EXPECT_EQ(outcome.Nice, 19);
        const int64_t expected = c.stopAt < 0 ? c.target : c.stopAt;
        EXPECT_EQ(outcome.Counted, expected);
        EXPECT_EQ(outcome.Stopped, c.stopAt >= 0);
        ASSERT_EQ(reports.size(), static_cast<size_t>(expected));
        for (size_t i = 0; i < reports.size(); ++i)
            EXPECT_EQ(reports[i], std::make_pair(static_cast<int64_t>(i + 1), c.target));
    }
}

TEST(TaskThread, LowestOrInheritedPriorityWithoutTouchingTheStarter) {
    const int starterNice = ThisThreadsNiceValue();
    int workerNice = -100;
    int helperNice = -100;
    TaskThread worker;
    worker.Start(
        [&] {
            workerNice = ThisThreadsNiceValue();
            TaskThread helper; // a pipeline's helper inside the worker
            helper.Start([&] { helperNice = ThisThreadsNiceValue(); }, ThreadPriority::Inherited,
                         WhenNoThread::Refuse);
        },
        ThreadPriority::Lowest, WhenNoThread::Refuse);
    worker.Join();
    EXPECT_EQ(workerNice, 19);
    EXPECT_EQ(helperNice, 19);
    EXPECT_EQ(ThisThreadsNiceValue(), starterNice);
}

TEST(TaskThread, WithoutAThreadRunsHereOrRefusesAsAsked) {
    const RefuseThreadsForTesting noThreads;
    const int starterNice = ThisThreadsNiceValue();
    std::thread::id ranOn;
    TaskThread thread;
    EXPECT_EQ(thread.Start([&] { ranOn = std::this_thread::get_id(); }, ThreadPriority::Lowest,
                           WhenNoThread::RunHere),
              TaskStart::RanHere);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(ThisThreadsNiceValue(), starterNice); // running here keeps the caller's priority
    EXPECT_FALSE(thread.Joinable());

    bool ran = false;
    EXPECT_EQ(thread.Start([&] { ran = true; }, ThreadPriority::Lowest, WhenNoThread::Refuse),
              TaskStart::Refused);
    EXPECT_FALSE(ran);
}

TEST(TaskThread, ARestartWaitsForThePreviousThread) {
    std::atomic<int> finished{0};
    TaskThread thread;
    for (int i = 0; i < 3; ++i)
        thread.Start(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                finished.fetch_add(1);
            },
            ThreadPriority::Inherited, WhenNoThread::Refuse);
    thread.Join();
    EXPECT_EQ(finished.load(), 3);
}

// The pipelines do the whole work on the calling thread when the facility
// cannot start their helper.
using PipelinesWithoutThreads = TempDir;

TEST_F(PipelinesWithoutThreads, DoTheWholeWorkOnTheCallingThread) {
    const RefuseThreadsForTesting noThreads;
    std::vector<uint64_t> slots(4);
    std::vector<uint64_t> consumed;
    const uint64_t done = RunOrdered(
        100, slots.size(), OrderedPreparers::HelperOnly,
        [&](uint64_t index, size_t slot) { slots[slot] = index; },
        [&](uint64_t index, size_t slot) {
            consumed.push_back(slots[slot]);
            return index < 1000;
        });
    EXPECT_EQ(done, 100u);
    ASSERT_EQ(consumed.size(), 100u);
    EXPECT_EQ(consumed.back(), 99u);

    FileWriteQueue queue;
    const std::string path = Path("a.txt");
    queue.Write(path, "bytes");
    EXPECT_TRUE(queue.Finish());
    EXPECT_EQ(queue.Placed(), 1);
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "bytes");
}

} // namespace
