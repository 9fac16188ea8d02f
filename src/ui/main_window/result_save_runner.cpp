#include "ui/main_window/result_save_runner.h"

#include "generation/job_reporter.h"
#include "platform/thread_priority.h"

#include <QCoreApplication>
#include <QThread>

ResultSaveRunner::ResultSaveRunner(std::atomic<bool>& workerRunning, TaskProgress& progress,
                                   QObject* parent)
    : QObject(parent), m_workerRunning(workerRunning), m_progress(this, progress, workerRunning) {}

ResultSaveRunner::~ResultSaveRunner() {
    m_workerRunning.store(false);
    if (m_thread.joinable())
        m_thread.join();
}

bool ResultSaveRunner::Start(int64_t count, Save save, Done done) {
    if (m_active)
        return false;
    bool idle = false;
    if (!m_workerRunning.compare_exchange_strong(idle, true))
        return false;
    if (m_thread.joinable())
        m_thread.join();
    m_active = true;
    m_progress.BeginTask(kTaskStringId, count);
    m_thread = std::thread([this, count, save = std::move(save), done = std::move(done)] {
        LowerThisThreadsPriority();
        SaveProgress progress;
        progress.Running = &m_workerRunning;
        // Positions fold onto the bar's range the way the display folds it.
        const int64_t barRange = ProgressBarRange(count);
        progress.Done = [this, count, barRange](int64_t texts) {
            m_progress.SetPosition(barRange == count ? texts : texts * barRange / count);
        };
        const int message = save(progress);
        const SaveOutcome outcome{message, progress.Stopped, progress.FilesWritten};
        QMetaObject::invokeMethod(
            this,
            [this, outcome, done] {
                m_workerRunning.store(false);
                m_active = false;
                m_progress.TakeOff();
                if (done)
                    done(outcome);
            },
            Qt::QueuedConnection);
    });
    return true;
}

void ResultSaveRunner::Stop() {
    m_progress.TakeOff();
}

void ResultSaveRunner::WaitUntilFinished() {
    while (m_active) {
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        if (m_active)
            QThread::msleep(2);
    }
}
