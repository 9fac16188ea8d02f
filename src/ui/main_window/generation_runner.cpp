#include "ui/main_window/generation_runner.h"

#include "generation/status_texts.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/result_list_model.h"
#include "ui/kit/task_progress.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

namespace {
// Rows reserved up front at most; a larger run grows the list from there.
constexpr int64_t kReservedRowsAtMost = 4 << 20;
} // namespace

GenerationRunner::GenerationRunner(std::atomic<bool>& workerRunning, ResultListModel& results,
                                   TaskProgress& progress, std::unique_ptr<IVariantSource> source,
                                   QObject* parent)
    : QObject(parent), m_results(results), m_progress(this, progress, workerRunning),
      m_refresh(this, [this] { emit statusChanged(); }),
      m_job(std::make_unique<GenerationJob>(workerRunning, *this, std::move(source))) {}

GenerationRunner::~GenerationRunner() {
    // A worker waiting for a free batch slot gives up, so the join below
    // cannot wait for a window that no longer takes batches.
    m_abandoned.store(true);
    m_job->Stop();
    m_job->Join();
}

bool GenerationRunner::Start(GenerationJobParams params) {
    if (m_active)
        return false;
    m_active = true;
    // The previous worker reported its end as its last act; let its thread
    // return before the next one starts.
    m_job->Join();
    if (!m_job->Start(std::move(params))) {
        m_active = false;
        return false;
    }
    return true;
}

void GenerationRunner::Stop() {
    m_job->Stop();
    m_progress.TakeOff();
}

void GenerationRunner::WaitUntilFinished() {
    while (m_active) {
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        if (m_active)
            QThread::msleep(2);
    }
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
    QMetaObject::invokeMethod(
        this,
        [this, batch] {
            m_results.AppendRows(std::move(*batch));
            m_batchSlots.release();
        },
        Qt::QueuedConnection);
}

bool GenerationRunner::BeginTask(int taskStringId, int64_t range) {
    // The range is the number of rows the run aims at: room for them now
    // spares the list from growing while the rows pour in.
    QMetaObject::invokeMethod(
        this,
        [this, range] {
            m_results.Reserve(size_t(std::clamp<int64_t>(range, 0, kReservedRowsAtMost)));
        },
        Qt::QueuedConnection);
    // One worker task runs at a time, so the bar is free; should it not be,
    // the run goes on without it.
    m_progress.BeginTask(taskStringId, range);
    return true;
}

void GenerationRunner::SetProgressPosition(int position) {
    m_progress.SetPosition(position);
}

void GenerationRunner::EndTask() {
    m_progress.EndTask();
}

void GenerationRunner::RefreshStatus() {
    m_refresh.Post();
}

void GenerationRunner::JobFinished() {
    // Queued after every batch of the run, so it arrives once all rows are
    // in the list.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_active = false;
            emit statusChanged();
            emit finished();
        },
        Qt::QueuedConnection);
}
