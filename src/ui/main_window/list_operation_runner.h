#pragma once
// The window's result-list operations (shuffle, deletion of identical or
// similar rows) as tasks on a TaskRunner. The worker works on its own copy
// of the rows, so the list on screen never changes under the view; when the
// operation ends, its rows replace the list's in one step and `finished`
// tells the window the outcome.
//
// Start and the queries are for the user-interface thread; the
// IListTaskProgress functions run on the worker.

#include "generation/result_list_operations.h"
#include "ui/kit/task_runner.h"

#include <QObject>
#include <atomic>
#include <functional>

class ResultListModel;
class TaskProgress;

class ListOperationRunner final : public QObject, public IListTaskProgress {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListOperationRunner)

public:
    using Operation = std::function<ListOperationResult(
        IResultList& list, IListTaskProgress& progress, StopToken stop)>;

    // `workerRunning` is the window's flag; it, the model and the progress
    // display outlive the runner.
    ListOperationRunner(std::atomic<bool>& workerRunning, ResultListModel& results,
                        TaskProgress& progress, QObject* parent = nullptr);
    ~ListOperationRunner() override;

    // Sets WorkerRunning and starts the operation on a copy of the list's
    // rows. False when a worker task already runs.
    bool Start(Operation operation);
    // Takes the task off the progress display at once; the worker stops
    // after the row in hand (the caller clears WorkerRunning).
    void Stop();
    // True from Start until the outcome has been handled here.
    bool IsActive() const { return m_tasks.IsActive(); }
    // Waits for the operation to end, handling its queued reports meanwhile.
    void WaitUntilFinished();
    // False while the operation searches or reorders the list.
    bool IsListReady() const { return m_listReady; }

    // IListTaskProgress, on the worker thread.
    void SetListReady(bool ready) override;
    bool BeginTask(int taskStringId, int64_t range) override;
    void SetProgressPosition(int64_t position) override;
    void EndTask() override;

signals:
    void listReadyChanged();
    // The rows are in the list; the window shows the result's message and
    // runs the auto-save.
    void finished(const ListOperationResult& result);

private:
    ResultListModel& m_results;
    TaskRunner m_tasks;
    bool m_listReady = true; // user-interface thread
};
