/*
 * Runs one operation at a time on a copy of the result rows in a worker thread, then puts the rows
 * back into the model. Start claims the shared m_workerRunning flag and launches the thread, and
 * the operation gets this object to report to. The reporting methods queue their work to this
 * object's thread, so m_ownsTask and the progress display are not touched from the worker.
 */
#include "ui/list_operation_runner.h"

#include "ui/result_list_model.h"
#include "ui/task_progress.h"

#include <QCoreApplication>
#include <QThread>
#include <memory>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The worker yields to the window: the weakest nice value, for this thread.
void LowerThisThreadsPriority() {
    // On Linux the nice value belongs to a thread, so its own id lowers this thread alone.
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    ::setpriority(PRIO_PROCESS, tid, 19);
}

} // namespace

ListOperationRunner::ListOperationRunner(std::atomic<bool>& workerRunning, ResultListModel& results,
                                         TaskProgress& progress, QObject* parent)
    : QObject(parent), m_workerRunning(workerRunning), m_results(results), m_progress(progress) {}

ListOperationRunner::~ListOperationRunner() {
    // The operation was given this flag and can end early when it is cleared. The join must
    // follow, since destroying a joinable std::thread terminates the program.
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
    // The previous thread has already queued its result, but it still has to be joined before
    // m_thread is assigned again.
    if (m_thread.joinable())
        m_thread.join();
    m_active = true;
    m_ownsTask = false;
    auto rows = std::make_shared<std::vector<ResultRow>>(m_results.Rows());
    m_thread = std::thread([this, rows, operation = std::move(operation)] {
        LowerThisThreadsPriority();
        VectorResultList list(*rows);
        const ListOperationResult result = operation(list, *this, m_workerRunning);
        // Queued calls from one thread arrive in order, so the worker's earlier progress calls run
        // before this one.
        QMetaObject::invokeMethod(
            this,
            [this, rows, result] {
                m_results.ReplaceRows(std::move(*rows));
                // The flags are cleared before finished is emitted, so a slot connected to it can
                // call Start again.
                m_workerRunning.store(false);
                m_active = false;
                if (m_ownsTask)
                    m_progress.EndTask();
                m_ownsTask = false;
                m_listReady = true;
                emit listReadyChanged();
                emit finished(result);
            },
            Qt::QueuedConnection);
    });
    return true;
}

// Ends the progress display only; the worker and its flag stay as they are. With m_ownsTask
// cleared, positions still in the queue are ignored.
void ListOperationRunner::Stop() {
    if (m_ownsTask) {
        m_progress.EndTask();
        m_ownsTask = false;
    }
}

void ListOperationRunner::WaitUntilFinished() {
    while (m_active) {
        // m_active is cleared by a call queued to this thread, so waiting without delivering such
        // calls would never end.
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
    QMetaObject::invokeMethod(
        this,
        [this, taskStringId, range] {
            // A call delivered after the flag was cleared must not open a task.
            if (m_workerRunning.load())
                m_ownsTask = m_progress.BeginTask(taskStringId, range);
        },
        Qt::QueuedConnection);
    return true;
}

void ListOperationRunner::SetProgressPosition(int64_t position) {
    m_position.store(position);
    // While one call is queued, later positions only overwrite m_position, so a fast worker does
    // not flood the event queue.
    if (m_positionQueued.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before m_position is read, so a position stored after the read queues a new
            // call and is not lost.
            m_positionQueued.store(false);
            if (m_ownsTask)
                m_progress.SetPosition(int(std::min<int64_t>(m_position.load(), INT32_MAX)));
        },
        Qt::QueuedConnection);
}

void ListOperationRunner::EndTask() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_ownsTask)
                m_progress.EndTask();
            m_ownsTask = false;
        },
        Qt::QueuedConnection);
}
