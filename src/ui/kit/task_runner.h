#pragma once
// The one way a background task's progress and end reach the window.
//
// A TaskRunner runs one task at a time on a thread of the task facility
// (lowest priority; on the calling thread when no thread can be started)
// and carries what the task reports to the user-interface thread:
// - the guard: a run starts only while the guard flag is clear and holds it
//   until its end has been handled here. The main window's runners share its
//   WorkerRunning flag, so one worker task runs at a time; a dialog's runner
//   has a flag of its own. The task's StopToken observes the same flag.
// - progress, coalesced: the task reports on every item, at most one report
//   waits in the event queue and it shows the latest values, to the
//   `shown` callback and, when the runner has one, the shared progress
//   display (TaskProgress: task text and bar, begun and ended in order).
// - further reports in order (Post), for tasks that hand over more than a
//   position (rows, "the list is being reordered").
// - the end: `finished` runs on the user-interface thread with the task's
//   result, after every report the task queued, once its thread has
//   returned, the guard is clear, the runner idle and the task off the
//   display.
//
// Start, RequestStop, WaitUntilFinished, Abandon and the queries are for the
// user-interface thread; ReportProgress, Post, BeginShownTask and
// EndShownTask may be called from the task.

#include "platform/task.h"

#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class TaskProgress;

// Queues a call to the thread of `context` at most once at a time: a task may
// post it on every item, and the window still handles one call per turn of
// its event loop.
class CoalescedCall {
public:
    // `call` runs on the thread of `context`, which outlives this object.
    CoalescedCall(QObject* context, std::function<void()> call);
    // Queues the call unless it is queued already; any thread.
    void Post();

private:
    QObject* m_context;
    std::function<void()> m_call;
    std::atomic<bool> m_queued{false};
};

class TaskRunner final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaskRunner)

public:
    // A runner with a guard of its own and no shared display (a dialog's).
    explicit TaskRunner(QObject* parent = nullptr);
    // A runner that shares `guard` (the window's WorkerRunning) and shows its
    // tasks on `display` (may be null); both outlive the runner.
    TaskRunner(std::atomic<bool>& guard, TaskProgress* display, QObject* parent = nullptr);
    // Asks a running task to stop and waits for it; what it still has
    // queued is dropped with the runner.
    ~TaskRunner() override;

    // Runs task(params, control) on a worker. False, and nothing runs, while
    // the runner is active or the guard is held. `shown` (may be empty) gets
    // the latest progress on the user-interface thread.
    template <class Params, class Result>
    bool Start(TaskFunction<Params, Result> task, Params params,
               std::function<void(Result)> finished, ProgressCallback shown = {}) {
        auto result = std::make_shared<std::optional<Result>>();
        auto shared = std::make_shared<Params>(std::move(params));
        return StartWork(
            [task = std::move(task), shared, result](const TaskControl& control) {
                result->emplace(task(std::move(*shared), control));
            },
            [finished = std::move(finished), result] {
                if (finished && result->has_value())
                    finished(std::move(**result));
            },
            std::move(shown));
    }

    // Any thread: progress of the running task, as its control reports it.
    void ReportProgress(int64_t done, int64_t total = -1);
    // Any thread: queues `call` to the user-interface thread, in order with
    // the other reports and before the end.
    void Post(std::function<void()> call);
    // Any thread: shows the task named by string `taskStringId` with a bar of
    // `range` on the display, unless a stop was requested before it got
    // there or another task is shown; positions then go to the bar.
    void BeginShownTask(int taskStringId, int64_t range);
    // Any thread: takes the task off the display, in order with the reports.
    void EndShownTask();

    // Clears the guard (the task's stop token sees it) and takes the task off
    // the display at once; the run then ends as usual.
    void RequestStop();
    // Takes the task off the display at once without asking it to stop.
    void TakeOffDisplay();
    // Waits for the run to end, handling its queued reports meanwhile, so
    // that `finished` has run when it returns.
    void WaitUntilFinished();
    // Asks the task to stop, waits for its thread and forgets the run: its
    // queued reports and `finished` are dropped, the runner is idle.
    void Abandon();

    // What Start does when no thread can be started: by default the task
    // runs on the calling thread (the window waits, nothing is lost); with
    // Refuse, Start returns false instead (a task that waits for the
    // window to take its reports cannot run on the window's thread).
    void SetWhenNoThread(WhenNoThread fallback) { m_fallback = fallback; }

    // True from Start until the end has been handled here.
    bool IsActive() const { return m_active; }
    // The guard flag, set while a task runs (or, shared, another's does).
    const std::atomic<bool>& Guard() const { return m_guard; }

private:
    // Both public constructors end here; a null guard means the runner's
    // own, which exists only once construction has begun.
    TaskRunner(std::atomic<bool>* guard, TaskProgress* display, QObject* parent);

    bool StartWork(std::function<void(const TaskControl&)> work, std::function<void()> finished,
                   ProgressCallback shown);
    void ShowProgress();
    void Finish(uint64_t run, const std::function<void()>& finished);

    std::atomic<bool> m_ownGuard{false};
    std::atomic<bool>& m_guard;
    TaskProgress* m_display = nullptr;
    WhenNoThread m_fallback = WhenNoThread::RunHere;
    TaskThread m_thread;

    // The latest progress, shown by one coalesced call.
    std::atomic<int64_t> m_done{0};
    std::atomic<int64_t> m_total{-1};
    CoalescedCall m_progressCall;

    // User-interface thread.
    ProgressCallback m_shown;
    bool m_active = false;
    bool m_ownsDisplay = false;
    // Numbers the runs, so that a report queued by an abandoned run is not
    // taken for one of the next run.
    std::atomic<uint64_t> m_run{0};
    // Counts the calls handed over by Post: the worker adds with release,
    // the window reads with acquire before each call runs, so what the
    // worker wrote before a call is visible to it by the language's rules
    // too, not only through the event queue's lock inside Qt.
    std::atomic<uint64_t> m_handedOver{0};
};
