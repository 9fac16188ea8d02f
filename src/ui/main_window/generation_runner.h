#pragma once
// The window's generation task: runs the generation job on a TaskRunner and
// turns what the job reports into the runner's reports: rows into the result
// list, the task and the progress bar, status refreshes, and the end of the
// run.
//
// Rows come in batches through queued calls, at most kBatchesInFlight of
// them waiting at a time: the worker waits for the window to take a batch
// before it queues another, so a fast template cannot flood the event queue
// and the window stays responsive at hundreds of thousands of rows. Progress
// positions and status refreshes are coalesced: at most one of each waits in
// the queue, carrying the latest value.
//
// Start, Stop and the queries are for the user-interface thread; the
// IJobReporter functions run on the worker.

#include "generation/generation_job.h"
#include "generation/job_reporter.h"
#include "ui/kit/task_runner.h"

#include <QObject>
#include <QSemaphore>
#include <atomic>
#include <memory>

class ResultListModel;
class TaskProgress;

class GenerationRunner final : public QObject, public IJobReporter {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GenerationRunner)

public:
    static constexpr int kBatchesInFlight = 4;

    // `workerRunning` is the window's flag shared by every worker task; it,
    // the model and the progress display outlive the runner.
    GenerationRunner(std::atomic<bool>& workerRunning, ResultListModel& results,
                     TaskProgress& progress, std::unique_ptr<IVariantSource> source,
                     QObject* parent = nullptr);
    ~GenerationRunner() override;

    // Starts a run; false when a run is still going (or ending) or another
    // worker task runs.
    bool Start(GenerationJobParams params);
    // Asks the worker to stop after the variant in hand and takes the task
    // off the progress display at once; the run then ends as usual.
    void Stop();
    // True from Start until the run's end has been handled here, that is
    // until every row is in the list.
    bool IsActive() const { return m_tasks.IsActive(); }
    // Waits for the run to end, handling its queued reports meanwhile.
    void WaitUntilFinished();

    JobCounters Counters() const;
    QString VariantCountText() const;
    QString GeneratedText() const;

    // IJobReporter, on the worker thread.
    void AppendRows(std::vector<ResultRow>&& rows) override;
    bool BeginTask(int taskStringId, int64_t range) override;
    void SetProgressPosition(int64_t position) override;
    void EndTask() override;
    void RefreshStatus() override;
    void JobFinished() override;

signals:
    // The counters changed; rewrite the status panes.
    void statusChanged();
    // The run is over and all its rows are in the list.
    void finished();

private:
    ResultListModel& m_results;
    TaskRunner m_tasks;
    CoalescedCall m_refresh;
    std::unique_ptr<GenerationJob> m_job;

    QSemaphore m_batchSlots{kBatchesInFlight};
    std::atomic<bool> m_abandoned{false};
};
