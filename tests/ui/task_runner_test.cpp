// The window's one task runner: a task runs off the user-interface thread,
// its progress arrives coalesced and its end on the user-interface thread
// after every report, the guard keeps a second task out (also one of
// another runner sharing it), a stop reaches the task, an abandoned run
// shows nothing more, and the shared display is begun and ended in order.

#include "ui/kit/task_progress.h"
#include "ui/kit/task_runner.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QTest>
#include <QThread>
#include <atomic>
#include <vector>

namespace {

// Spins the calling thread, without handling events, until `flag` is set.
void WaitWithoutEvents(const std::atomic<bool>& flag) {
    while (!flag.load())
        QThread::msleep(1);
}

void WaitUntilIdle(const TaskRunner& runner) {
    QTRY_VERIFY_WITH_TIMEOUT(!runner.IsActive(), 10000);
}

} // namespace

class TaskRunnerTest : public QObject {
    Q_OBJECT

private slots:
    void progress_isCoalescedAndTheEndComesLastOnTheWindowsThread();
    void guard_keepsASecondTaskOutAndStopReachesTheTask();
    void abandon_dropsWhatTheRunStillHasQueued();
    void display_showsTheTaskAndTakesItOffAtTheEnd();
};

void TaskRunnerTest::progress_isCoalescedAndTheEndComesLastOnTheWindowsThread() {
    constexpr int64_t kSteps = 100000;
    TaskRunner runner;
    std::atomic<bool> reported{false};
    QThread* taskThread = nullptr;
    std::vector<int64_t> shown;
    std::vector<int> posted;
    int finishedWith = -1;
    bool finishedOnWindowThread = false;
    bool shownOnWindowThread = true;
    QVERIFY((runner.Start<int64_t, int>(
        [&](int64_t steps, const TaskControl& control) {
            taskThread = QThread::currentThread();
            for (int64_t i = 1; i <= steps; ++i)
                control.Report(i, steps);
            runner.Post([&posted] { posted.push_back(1); });
            runner.Post([&posted] { posted.push_back(2); });
            reported.store(true);
            return 7;
        },
        kSteps,
        [&](int result) {
            finishedWith = result;
            finishedOnWindowThread = QThread::currentThread() == qApp->thread();
            QCOMPARE(posted.size(), size_t{2}); // every report before the end
        },
        [&](int64_t done, int64_t total) {
            shownOnWindowThread = shownOnWindowThread && QThread::currentThread() == qApp->thread();
            QCOMPARE(total, kSteps);
            shown.push_back(done);
        })));
    QVERIFY(runner.IsActive());
    WaitWithoutEvents(reported);
    QVERIFY(runner.IsActive()); // the end is handled on this thread, which was busy
    WaitUntilIdle(runner);

    QVERIFY(taskThread != qApp->thread());
    // A hundred thousand reports while the window was busy: one call shows
    // the latest.
    QCOMPARE(shown, std::vector<int64_t>{kSteps});
    QVERIFY(shownOnWindowThread);
    QCOMPARE(posted, (std::vector<int>{1, 2}));
    QCOMPARE(finishedWith, 7);
    QVERIFY(finishedOnWindowThread);
    QVERIFY(!runner.Guard().load());
}

void TaskRunnerTest::guard_keepsASecondTaskOutAndStopReachesTheTask() {
    std::atomic<bool> workerRunning{false};
    TaskRunner first(workerRunning, nullptr);
    TaskRunner second(workerRunning, nullptr);
    const TaskFunction<int, int> untilStopped = [](int, const TaskControl& control) {
        int rounds = 0;
        while (!control.StopRequested()) {
            ++rounds;
            QThread::msleep(1);
        }
        return rounds;
    };
    int firstEnded = 0;
    QVERIFY((first.Start<int, int>(untilStopped, 0, [&](int) { ++firstEnded; })));
    QVERIFY(workerRunning.load());
    QVERIFY((!first.Start<int, int>(untilStopped, 0, {})));  // it is busy
    QVERIFY((!second.Start<int, int>(untilStopped, 0, {}))); // the shared guard is held
    QVERIFY(!second.IsActive());

    first.RequestStop();
    QVERIFY(first.IsActive()); // until its end has been handled here
    first.WaitUntilFinished();
    QCOMPARE(firstEnded, 1);
    QVERIFY(!workerRunning.load());

    // Free again for either runner.
    int secondEnded = 0;
    QVERIFY((second.Start<int, int>([](int value, const TaskControl&) { return value; }, 5,
                                    [&](int value) { secondEnded = value; })));
    second.WaitUntilFinished();
    QCOMPARE(secondEnded, 5);
}

void TaskRunnerTest::abandon_dropsWhatTheRunStillHasQueued() {
    TaskRunner runner;
    std::atomic<bool> reported{false};
    int shownCalls = 0;
    int posted = 0;
    bool finished = false;
    QVERIFY((runner.Start<int, int>(
        [&](int, const TaskControl& control) {
            control.Report(1);
            runner.Post([&posted] { ++posted; });
            reported.store(true);
            while (!control.StopRequested())
                QThread::msleep(1);
            return 0;
        },
        0, [&](int) { finished = true; }, [&](int64_t, int64_t) { ++shownCalls; })));
    WaitWithoutEvents(reported);
    runner.Abandon();
    QVERIFY(!runner.IsActive());
    QCoreApplication::processEvents();
    QCOMPARE(shownCalls, 0);
    QCOMPARE(posted, 0);
    QVERIFY(!finished);

    // The next run reports as usual.
    QVERIFY((runner.Start<int, int>([](int, const TaskControl&) { return 1; }, 0,
                                    [&](int) { finished = true; })));
    WaitUntilIdle(runner);
    QVERIFY(finished);
}

void TaskRunnerTest::display_showsTheTaskAndTakesItOffAtTheEnd() {
    QProgressBar bar;
    TaskProgress display(&bar);
    std::atomic<bool> workerRunning{false};
    TaskRunner runner(workerRunning, &display);
    std::atomic<bool> shownBegun{false};
    std::atomic<bool> mayEnd{false};
    QVERIFY((runner.Start<int, int>(
        [&](int, const TaskControl& control) {
            runner.BeginShownTask(365, 10);
            control.Report(4, 10);
            shownBegun.store(true);
            while (!mayEnd.load())
                QThread::msleep(1);
            return 0;
        },
        0, {})));
    WaitWithoutEvents(shownBegun);
    QTRY_COMPARE(bar.value(), 4);
    QCOMPARE(display.TaskStringId(), 365);
    QCOMPARE(bar.maximum(), 10);
    mayEnd.store(true);
    WaitUntilIdle(runner);
    QCOMPARE(display.TaskStringId(), 0);
    QVERIFY(bar.isHidden());
}

QTEST_MAIN(TaskRunnerTest)
#include "task_runner_test.moc"
