/*
 * Passes a worker's reports to TaskProgress through calls queued on the context's thread. The
 * newest position waits in an atomic until the coalesced call reads it, and m_ownsTask records
 * whether the task on display is this relay's.
 */
#include "ui/kit/task_progress_relay.h"

#include "ui/kit/task_progress.h"

#include <algorithm>

CoalescedCall::CoalescedCall(QObject* context, std::function<void()> call)
    : m_context(context), m_call(std::move(call)) {}

void CoalescedCall::Post() {
    // The exchange returns the old value, so of several threads posting at once just one queues
    // the call.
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

TaskProgressRelay::TaskProgressRelay(QObject* context, TaskProgress& progress,
                                     const std::atomic<bool>& running)
    : m_context(context), m_progress(progress), m_running(running), m_positionCall(context, [this] {
          // Without ownership the position would move another task's bar. The cap keeps the
          // conversion to int in range.
          if (m_ownsTask)
              m_progress.SetPosition(int(std::min<int64_t>(m_position.load(), INT32_MAX)));
      }) {}

void TaskProgressRelay::BeginTask(int taskStringId, int64_t range) {
    QMetaObject::invokeMethod(
        m_context,
        [this, taskStringId, range] {
            if (m_running.load())
                m_ownsTask = m_progress.BeginTask(taskStringId, range);
        },
        Qt::QueuedConnection);
}

void TaskProgressRelay::SetPosition(int64_t position) {
    // Stored before the post, so the queued call finds this value or a newer one.
    m_position.store(position);
    m_positionCall.Post();
}

void TaskProgressRelay::EndTask() {
    QMetaObject::invokeMethod(
        m_context, [this] { TakeOff(); }, Qt::QueuedConnection);
}

void TaskProgressRelay::TakeOff() {
    // An EndTask that arrives after Stop finds nothing owned and leaves the display alone.
    if (m_ownsTask)
        m_progress.EndTask();
    m_ownsTask = false;
}
