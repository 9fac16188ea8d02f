#include "ui/kit/task_runner.h"

#include "ui/kit/task_progress.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <climits>

CoalescedCall::CoalescedCall(QObject* context, std::function<void()> call)
    : m_context(context), m_call(std::move(call)) {}

void CoalescedCall::Post() {
    if (m_queued.exchange(true))
        return;
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            // Cleared before the call, so that a post made meanwhile queues
            // the next one and no value is missed.
            m_queued.store(false);
            m_call();
        },
        Qt::QueuedConnection);
}

TaskRunner::TaskRunner(QObject* parent) : TaskRunner(nullptr, nullptr, parent) {}

TaskRunner::TaskRunner(std::atomic<bool>& guard, TaskProgress* display, QObject* parent)
    : TaskRunner(&guard, display, parent) {}

TaskRunner::TaskRunner(std::atomic<bool>* guard, TaskProgress* display, QObject* parent)
    : QObject(parent), m_guard(guard ? *guard : m_ownGuard), m_display(display),
      m_progressCall(this, [this] { ShowProgress(); }) {}

TaskRunner::~TaskRunner() {
    if (m_active)
        m_guard.store(false);
    m_thread.Join();
}

bool TaskRunner::StartWork(std::function<void(const TaskControl&)> work,
                           std::function<void()> finished, ProgressCallback shown) {
    if (m_active)
        return false;
    bool idle = false;
    if (!m_guard.compare_exchange_strong(idle, true))
        return false;
    // The previous run reported its end as its last act; let its thread
    // return before the next one starts.
    m_thread.Join();
    m_active = true;
    m_shown = std::move(shown);
    m_done.store(0);
    m_total.store(-1);
    const uint64_t run = m_run.fetch_add(1) + 1;
    TaskControl control{StopToken(m_guard),
                        [this](int64_t done, int64_t total) { ReportProgress(done, total); }};
    const TaskStart started = m_thread.Start(
        [this, run, work = std::move(work), finished = std::move(finished), control] {
            work(control);
            // Queued after every report of the run, so it arrives last.
            QMetaObject::invokeMethod(
                this, [this, run, finished] { Finish(run, finished); }, Qt::QueuedConnection);
        },
        ThreadPriority::Lowest, m_fallback);
    if (started == TaskStart::Refused) {
        m_active = false;
        m_guard.store(false);
        return false;
    }
    return true;
}

void TaskRunner::ReportProgress(int64_t done, int64_t total) {
    m_done.store(done, std::memory_order_relaxed);
    m_total.store(total, std::memory_order_relaxed);
    m_progressCall.Post();
}

void TaskRunner::ShowProgress() {
    if (!m_active)
        return;
    const int64_t done = m_done.load(std::memory_order_relaxed);
    if (m_ownsDisplay)
        m_display->SetPosition(int(std::min<int64_t>(done, INT32_MAX)));
    if (m_shown)
        m_shown(done, m_total.load(std::memory_order_relaxed));
}

void TaskRunner::Post(std::function<void()> call) {
    const uint64_t run = m_run.load();
    m_handedOver.fetch_add(1, std::memory_order_release);
    QMetaObject::invokeMethod(
        this,
        [this, run, call = std::move(call)] {
            m_handedOver.load(std::memory_order_acquire);
            if (run == m_run.load())
                call();
        },
        Qt::QueuedConnection);
}

void TaskRunner::BeginShownTask(int taskStringId, int64_t range) {
    Post([this, taskStringId, range] {
        if (m_display && m_guard.load())
            m_ownsDisplay = m_display->BeginTask(taskStringId, range);
    });
}

void TaskRunner::EndShownTask() {
    Post([this] { TakeOffDisplay(); });
}

void TaskRunner::TakeOffDisplay() {
    if (m_ownsDisplay)
        m_display->EndTask();
    m_ownsDisplay = false;
}

void TaskRunner::RequestStop() {
    m_guard.store(false);
    TakeOffDisplay();
}

void TaskRunner::WaitUntilFinished() {
    while (m_active) {
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        if (m_active)
            QThread::msleep(2);
    }
}

void TaskRunner::Abandon() {
    if (!m_active)
        return;
    m_guard.store(false);
    m_thread.Join();
    m_run.fetch_add(1); // what the run still has queued is not shown
    m_active = false;
    TakeOffDisplay();
}

void TaskRunner::Finish(uint64_t run, const std::function<void()>& finished) {
    if (run != m_run.load())
        return;
    // The worker's last act was to queue this call; waiting for its thread
    // to return takes microseconds and makes everything the run wrote
    // visible here through the join, not through the event queue's lock,
    // which thread checkers cannot see inside Qt.
    m_thread.Join();
    m_guard.store(false);
    m_active = false;
    TakeOffDisplay();
    if (finished)
        finished();
}
