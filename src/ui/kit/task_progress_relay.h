#pragma once
// How worker tasks reach the user-interface thread without flooding it.
//
// CoalescedCall queues a call to the user-interface thread at most once at a
// time: a worker may post it on every item, and the window still handles one
// call per turn of its event loop. TaskProgressRelay carries a worker task's
// begin, position and end to the shared progress display that way: positions
// are coalesced (the latest wins), begin and end keep their order.
//
// Post, BeginTask, SetPosition and EndTask may be called on any thread; the
// rest is for the user-interface thread.

#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>

class TaskProgress;

class CoalescedCall {
public:
    // `call` runs on the thread of `context`, which outlives this object.
    CoalescedCall(QObject* context, std::function<void()> call);
    // Queues the call unless it is queued already.
    void Post();

private:
    QObject* m_context;
    std::function<void()> m_call;
    std::atomic<bool> m_queued{false};
};

class TaskProgressRelay {
public:
    // `running` is the window's WorkerRunning flag: a task told to stop
    // before its begin reaches the display is not shown at all.
    TaskProgressRelay(QObject* context, TaskProgress& progress, const std::atomic<bool>& running);

    void BeginTask(int taskStringId, int64_t range);
    // Rows or files done, 0 … range (already folded for ranges that fold).
    void SetPosition(int64_t position);
    void EndTask();

    // User-interface thread: takes the task off the display at once (Stop).
    void TakeOff();

private:
    QObject* m_context;
    TaskProgress& m_progress;
    const std::atomic<bool>& m_running;
    std::atomic<int64_t> m_position{0};
    CoalescedCall m_positionCall;
    bool m_ownsTask = false; // user-interface thread
};
