#pragma once
// The one way work runs in the background. A task is a function from a
// Params value to a Result value that is handed a TaskControl: a StopToken it
// looks at between its steps and a progress callback it calls with how far
// it has got. TaskThread starts every thread of the program (a task's worker
// and the helper threads of the pipelines inside it), gives it the lowest
// priority when asked, and owns what happens when no thread can be started.
//
// The core never shows anything: a window or the command line decides where
// progress and the result go (the window through its TaskRunner).

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <utility>

// A request to stop, as a task sees it. It observes a "keep running" flag
// owned by whoever started the task (the window's WorkerRunning, a dialog's
// own flag): the task is to stop once the flag is clear. A token made
// without a flag never asks to stop. Copies observe the same flag, which
// must outlive them; a flag converts to its token where one is expected.
class StopToken {
public:
    StopToken() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): a flag is its own token
    StopToken(const std::atomic<bool>& keepRunning) : m_keepRunning(&keepRunning) {}

    bool StopRequested() const {
        return m_keepRunning != nullptr && !m_keepRunning->load(std::memory_order_relaxed);
    }

private:
    const std::atomic<bool>* m_keepRunning = nullptr;
};

// How far a task has got: `done` steps of `total`, total -1 while the task
// does not know it. Called on the task's thread; it must return quickly.
using ProgressCallback = std::function<void(int64_t done, int64_t total)>;

// What a running task is handed besides its parameters.
struct TaskControl {
    StopToken Stop;
    ProgressCallback Progress; // may be empty

    bool StopRequested() const { return Stop.StopRequested(); }
    void Report(int64_t done, int64_t total = -1) const {
        if (Progress)
            Progress(done, total);
    }
};

// The contract of a task: Params in, Result out, stopped and followed
// through the control.
template <class Params, class Result>
using TaskFunction = std::function<Result(Params params, const TaskControl& control)>;

enum class ThreadPriority {
    Lowest,   // the weakest scheduling priority, this thread only (workers)
    Inherited // the starting thread's (helpers inside a worker, the command line)
};

// What Start does when the system refuses a new thread.
enum class WhenNoThread {
    RunHere, // run the body on the calling thread before returning
    Refuse   // run nothing; the caller does the work its own way
};

enum class TaskStart { OnThread, RanHere, Refused };

// One thread started by the facility. Destroying a joinable TaskThread waits
// for its thread; move it to hand the thread over.
class TaskThread {
public:
    TaskThread() = default;
    TaskThread(TaskThread&& other) noexcept = default;
    TaskThread& operator=(TaskThread&& other) noexcept;
    TaskThread(const TaskThread&) = delete;
    TaskThread& operator=(const TaskThread&) = delete;
    ~TaskThread();

    // Runs `body` on a new thread at `priority`. A TaskThread that still
    // holds a thread waits for it first (from that thread itself it refuses).
    TaskStart Start(std::function<void()> body, ThreadPriority priority, WhenNoThread fallback);

    // True while a started thread has not been waited for.
    bool Joinable() const { return m_thread.joinable(); }
    // Waits for the thread; does nothing without one or on the thread itself.
    void Join();

private:
    std::thread m_thread;
};

// Runs task(params, control) through `thread` and hands the result to
// `done` on the task's thread (the caller's, when it ran here).
template <class Params, class Result>
TaskStart StartTask(TaskThread& thread, TaskFunction<Params, Result> task, Params params,
                    TaskControl control, std::function<void(Result)> done,
                    ThreadPriority priority = ThreadPriority::Lowest,
                    WhenNoThread fallback = WhenNoThread::RunHere) {
    return thread.Start(
        [task = std::move(task), params = std::move(params), control = std::move(control),
         done = std::move(done)]() mutable {
            Result result = task(std::move(params), control);
            if (done)
                done(std::move(result));
        },
        priority, fallback);
}

// For tests: while one lives, the system is taken to refuse every new
// thread, as it does when a process has run out of them.
class RefuseThreadsForTesting {
public:
    RefuseThreadsForTesting();
    ~RefuseThreadsForTesting();
    RefuseThreadsForTesting(const RefuseThreadsForTesting&) = delete;
    RefuseThreadsForTesting& operator=(const RefuseThreadsForTesting&) = delete;
};
