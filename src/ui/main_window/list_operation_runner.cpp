/*
 * Runs one list operation at a time on a worker, against a private copy of the model's rows. Start
 * makes the copy and passes it to the worker, where the operation calls back into this object's
 * progress functions. Those functions forward to the task runner, and the completion callback puts
 * the rows into the model before it announces the outcome.
 */
#include "ui/main_window/list_operation_runner.h"

#include "ui/kit/result_list_model.h"

#include <memory>

namespace {

// What the operation's worker works on and hands back.
struct ListOperationRun {
    std::shared_ptr<std::vector<ResultRow>> Rows;
    ListOperationResult Result;
};

} // namespace

ListOperationRunner::ListOperationRunner(std::atomic<bool>& workerRunning, ResultListModel& results,
                                         TaskProgress& progress, QObject* parent)
    : QObject(parent), m_results(results), m_tasks(workerRunning, &progress) {}

ListOperationRunner::~ListOperationRunner() {
    m_tasks.Abandon();
}

bool ListOperationRunner::Start(Operation operation) {
    // Tested before the copy is made, so a refused start costs nothing even with a long list.
    if (m_tasks.IsActive() || m_tasks.Guard().load())
        return false;
    // The rows are copied once, here; after that only the pointer travels, to the worker and back
    // inside ListOperationRun.
    auto copy = std::make_shared<std::vector<ResultRow>>(m_results.Rows());
    return m_tasks.Start<std::shared_ptr<std::vector<ResultRow>>, ListOperationRun>(
        [this, operation = std::move(operation)](std::shared_ptr<std::vector<ResultRow>> rows,
                                                 const TaskControl& control) {
            VectorResultList list(*rows);
            ListOperationResult result = operation(list, *this, control.Stop);
            return ListOperationRun{std::move(rows), std::move(result)};
        },
        std::move(copy),
        [this](ListOperationRun run) {
            m_results.ReplaceRows(std::move(*run.Rows));
            // Set after the rows are replaced and before the signals, so a slot that asks
            // IsListReady already finds the new list. It also ends a not-ready state that the
            // operation left behind.
            m_listReady = true;
            emit listReadyChanged();
            emit finished(run.Result);
        });
}

void ListOperationRunner::Stop() {
    m_tasks.TakeOffDisplay();
}

void ListOperationRunner::WaitUntilFinished() {
    m_tasks.WaitUntilFinished();
}

void ListOperationRunner::SetListReady(bool ready) {
    // Called on the worker, while m_listReady is a plain bool of the user-interface thread, so the
    // write is queued there instead of made here.
    m_tasks.Post([this, ready] {
        m_listReady = ready;
        emit listReadyChanged();
    });
}

bool ListOperationRunner::BeginTask(int taskStringId, int64_t range) {
    m_tasks.BeginShownTask(taskStringId, range);
    return true;
}

void ListOperationRunner::SetProgressPosition(int64_t position) {
    m_tasks.ReportProgress(position);
}

void ListOperationRunner::EndTask() {
    m_tasks.EndShownTask();
}
