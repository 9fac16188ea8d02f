#pragma once
// A save of results (the auto-save, or a save the user asked for) as a task
// on a TaskRunner, with the shared progress display counting the texts done
// and Stop ending it after the file in hand. The save reads the result
// list's rows in place: while it runs the window is busy with a worker task,
// so nothing changes the list (generation, list operations and sorting all
// wait for the task to end).
//
// Start, Stop and the queries are for the user-interface thread.

#include "output/result_files.h"
#include "ui/kit/task_runner.h"
#include "ui/kit/ui_strings.h"

#include <QObject>
#include <atomic>
#include <functional>

class TaskProgress;

// What a finished save hands back to the window.
struct SaveOutcome {
    int MessageId = 0; // the message to show, 0 for none
    bool Stopped = false;
    int64_t FilesWritten = 0;
};

class ResultSaveRunner final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResultSaveRunner)

public:
    // The work of one save, on the worker: it writes, reporting through
    // `progress`, and returns the message to show.
    using Save = std::function<int(SaveProgress& progress)>;
    using Done = std::function<void(const SaveOutcome&)>;

    // String number of the task text "Сохранение...".
    static constexpr int kTaskStringId = Ids::kSavingTask;

    // `workerRunning` is the window's flag; it and the progress display
    // outlive the runner.
    ResultSaveRunner(std::atomic<bool>& workerRunning, TaskProgress& progress,
                     QObject* parent = nullptr);
    ~ResultSaveRunner() override;

    // Sets WorkerRunning and starts the save of `count` texts; `done` runs on
    // the user-interface thread once the save has ended and the task is off
    // the display. False when a worker task already runs.
    bool Start(int64_t count, Save save, Done done);
    // Takes the task off the display; the save ends after the file in hand
    // (the caller clears WorkerRunning).
    void Stop();
    bool IsActive() const { return m_tasks.IsActive(); }
    // Waits for the save to end, handling its queued reports meanwhile.
    void WaitUntilFinished();

private:
    TaskRunner m_tasks;
};
