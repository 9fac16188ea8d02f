#include "ui/main_window/generation_runner.h"

#include "generation/status_texts.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/result_list_model.h"
#include "ui/kit/task_progress.h"

#include <algorithm>

namespace {
// Rows reserved up front at most; a larger run grows the list from there.
constexpr int64_t kReservedRowsAtMost = 4 << 20;
} // namespace

GenerationRunner::GenerationRunner(std::atomic<bool>& workerRunning, ResultListModel& results,
                                   TaskProgress& progress, std::unique_ptr<IVariantSource> source,
                                   QObject* parent)
    : QObject(parent), m_results(results), m_tasks(workerRunning, &progress),
      m_refresh(&m_tasks, [this] { emit statusChanged(); }),
      m_job(std::make_unique<GenerationJob>(workerRunning, *this, std::move(source))) {
    // The worker waits for the window to take its rows, so it never runs on
    // the window's thread.
    m_tasks.SetWhenNoThread(WhenNoThread::Refuse);
}

GenerationRunner::~GenerationRunner() {
    // A worker waiting for a free batch slot gives up, so the wait below
    // cannot wait for a window that no longer takes batches.
    m_abandoned.store(true);
    m_tasks.Abandon();
}

bool GenerationRunner::Start(GenerationJobParams params) {
    // Only this thread sets the guard, so a run that may start here starts.
    if (m_tasks.IsActive() || m_tasks.Guard().load())
        return false;
    // The counters read -1 from now on, before the worker gets going.
    m_job->Prepare(std::move(params));
    return m_tasks.Start<GenerationJob*, bool>(
        [](GenerationJob* job, const TaskControl&) {
            job->RunPrepared();
            return true;
        },
        m_job.get(),
        [this](bool) {
            emit statusChanged();
            emit finished();
        });
}

void GenerationRunner::Stop() {
    m_tasks.RequestStop();
}

void GenerationRunner::WaitUntilFinished() {
    m_tasks.WaitUntilFinished();
}

JobCounters GenerationRunner::Counters() const {
    return m_job->Counters();
}

QString GenerationRunner::VariantCountText() const {
    return ToQString(VariantCountStatusText(Counters().Total));
}

QString GenerationRunner::GeneratedText() const {
    const JobCounters counters = Counters();
    return ToQString(
        GeneratedStatusText(counters.Accepted, counters.Attempts, counters.SkipSimilar));
}

void GenerationRunner::AppendRows(std::vector<ResultRow>&& rows) {
    // A variant's text is built by appending, so its buffer may be up to
    // twice its length; the list keeps hundreds of thousands of them. Each
    // is trimmed to its length here, on the worker, where the copy and the
    // allocator's work do not hold up the window.
    for (ResultRow& row : rows) {
        if (row.Content.capacity() > row.Content.size() + row.Content.size() / 16)
            row.Content.shrink_to_fit();
    }
    while (!m_batchSlots.tryAcquire(1, 20)) {
        if (m_abandoned.load())
            return;
    }
    auto batch = std::make_shared<std::vector<ResultRow>>(std::move(rows));
    m_tasks.Post([this, batch] {
        m_results.AppendRows(std::move(*batch));
        m_batchSlots.release();
    });
}

bool GenerationRunner::BeginTask(int taskStringId, int64_t range) {
    // The range is the number of rows the run aims at: room for them now
    // spares the list from growing while the rows pour in.
    m_tasks.Post([this, range] {
        m_results.Reserve(size_t(std::clamp<int64_t>(range, 0, kReservedRowsAtMost)));
    });
    // One worker task runs at a time, so the bar is free; should it not be,
    // the run goes on without it.
    m_tasks.BeginShownTask(taskStringId, range);
    return true;
}

void GenerationRunner::SetProgressPosition(int64_t position) {
    m_tasks.ReportProgress(position);
}

void GenerationRunner::EndTask() {
    m_tasks.EndShownTask();
}

void GenerationRunner::RefreshStatus() {
    m_refresh.Post();
}

void GenerationRunner::JobFinished() {
    // The runner reports the end once the job has returned, after every
    // batch of the run.
}
