#include "ui/main_window/list_operation_runner.h"

#include "ui/kit/result_list_model.h"
#include "platform/thread_priority.h"

#include <QCoreApplication>
#include <QThread>
#include <memory>

ListOperationRunner::ListOperationRunner(std::atomic<bool>& workerRunning, ResultListModel& results,
                                         TaskProgress& progress, QObject* parent)
    : QObject(parent), m_workerRunning(workerRunning), m_results(results),
      m_progress(this, progress, workerRunning) {}

ListOperationRunner::~ListOperationRunner() {
    m_workerRunning.store(false);
    if (m_thread.joinable())
        m_thread.join();
}

bool ListOperationRunner::Start(Operation operation) {
    if (m_active)
        return false;
    bool idle = false;
    if (!m_workerRunning.compare_exchange_strong(idle, true))
        return false;
    if (m_thread.joinable())
        m_thread.join();
    m_active = true;
    auto rows = std::make_shared<std::vector<ResultRow>>(m_results.Rows());
    m_thread = std::thread([this, rows, operation = std::move(operation)] {
        LowerThisThreadsPriority();
        VectorResultList list(*rows);
        const ListOperationResult result = operation(list, *this, m_workerRunning);
        QMetaObject::invokeMethod(
            this,
            [this, rows, result] {
                m_results.ReplaceRows(std::move(*rows));
                m_workerRunning.store(false);
                m_active = false;
                m_progress.TakeOff();
                m_listReady = true;
                emit listReadyChanged();
                emit finished(result);
            },
            Qt::QueuedConnection);
    });
    return true;
}

void ListOperationRunner::Stop() {
    m_progress.TakeOff();
}

void ListOperationRunner::WaitUntilFinished() {
    while (m_active) {
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        if (m_active)
            QThread::msleep(2);
    }
}

void ListOperationRunner::SetListReady(bool ready) {
    QMetaObject::invokeMethod(
        this,
        [this, ready] {
            m_listReady = ready;
            emit listReadyChanged();
        },
        Qt::QueuedConnection);
}

bool ListOperationRunner::BeginTask(int taskStringId, int64_t range) {
    m_progress.BeginTask(taskStringId, range);
    return true;
}

void ListOperationRunner::SetProgressPosition(int64_t position) {
    m_progress.SetPosition(position);
}

void ListOperationRunner::EndTask() {
    m_progress.EndTask();
}
