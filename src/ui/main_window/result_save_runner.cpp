/*
 * Runs a caller's save function as a worker task and turns its result into a SaveOutcome. Start
 * gives the runner two callbacks: one feeds stop requests and progress to the save, the other
 * passes the outcome to done.
 */
#include "ui/main_window/result_save_runner.h"

#include "generation/job_reporter.h"

ResultSaveRunner::ResultSaveRunner(std::atomic<bool>& workerRunning, TaskProgress& progress,
                                   QObject* parent)
    : QObject(parent), m_tasks(workerRunning, &progress) {}

ResultSaveRunner::~ResultSaveRunner() {
    m_tasks.Abandon();
}

bool ResultSaveRunner::Start(int64_t count, Save save, Done done) {
    // The guard is the flag shared with the window, so a worker task started elsewhere also blocks
    // a save.
    if (m_tasks.IsActive() || m_tasks.Guard().load())
        return false;
    return m_tasks.Start<int64_t, SaveOutcome>(
        [this, save = std::move(save)](int64_t texts, const TaskControl& control) {
            m_tasks.BeginShownTask(kTaskStringId, texts);
            SaveProgress progress;
            progress.Control.Stop = control.Stop;
            // Positions fold onto the bar's range the way the display folds it.
            const int64_t barRange = ProgressBarRange(texts);
            // Multiplying before dividing keeps the fraction: 1500 of 3000 texts on a range of
            // 1000 reports 500.
            progress.Control.Progress = [this, texts, barRange](int64_t written, int64_t) {
                m_tasks.ReportProgress(barRange == texts ? written : written * barRange / texts);
            };
            // The save must return before the outcome is built, because it fills in Stopped and
            // FilesWritten as it runs.
            const int message = save(progress);
            return SaveOutcome{message, progress.Stopped, progress.FilesWritten};
        },
        count,
        [done = std::move(done)](SaveOutcome outcome) {
            if (done)
                done(outcome);
        });
}

void ResultSaveRunner::Stop() {
    m_tasks.TakeOffDisplay();
}

void ResultSaveRunner::WaitUntilFinished() {
    m_tasks.WaitUntilFinished();
}
