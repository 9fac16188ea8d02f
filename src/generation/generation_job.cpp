// The generation loop. The worker parses the template once, then asks for
// one variant at a time (by index in order, or drawn at random) and runs each
// through ProcessVariant until enough variants were accepted, every variant
// of the template was tried, or WorkerRunning was cleared. It never asks for
// more variants than the template has, however many were discarded.
//
// Rows are handed to the reporter in batches; the batch, the status refresh
// and the flush share one 100 ms throttle so that a fast template does not
// flood the window. Every row is flushed before WorkerRunning is cleared, so
// a window that sees the flag clear has all rows queued.

#include "generation/generation_job.h"

#include "generation/job_progress.h"
#include "links/region_markers.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr int64_t kRefreshIntervalMs = 100;
// Rows per reporter call at most; keeps each queued batch small.
constexpr size_t kLargestRowBatch = 1000;

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The worker yields to everything else: SCHED_IDLE where the system allows
// it, else the weakest nice value for this thread only.
void LowerThisThreadsPriority() {
    sched_param param{};
    param.sched_priority = 0;
    if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &param) == 0)
        return;
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    ::setpriority(PRIO_PROCESS, tid, 19);
}

} // namespace

GenerationJob::GenerationJob(std::atomic<bool>& workerRunning, IJobReporter& reporter,
                             std::unique_ptr<IVariantSource> source)
    : m_workerRunning(workerRunning), m_reporter(reporter), m_source(std::move(source)) {}

GenerationJob::~GenerationJob() {
    if (m_threadActive.load())
        Stop();
    Join();
}

bool GenerationJob::Start(GenerationJobParams params) {
    if (m_threadActive.load() || !m_source)
        return false;
    bool idle = false;
    if (!m_workerRunning.compare_exchange_strong(idle, true))
        return false;
    Join(); // the previous worker has returned; this only reclaims the thread
    m_params = std::move(params);
    ResetCounters();
    m_threadActive.store(true);
    try {
        m_thread = std::thread([this] {
            LowerThisThreadsPriority();
            RunGenerationJob();
            m_threadActive.store(false);
        });
    } catch (const std::system_error&) {
        m_threadActive.store(false);
        m_workerRunning.store(false);
        return false;
    }
    return true;
}

void GenerationJob::Stop() {
    m_workerRunning.store(false);
}

void GenerationJob::Join() {
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

bool GenerationJob::Run(GenerationJobParams params) {
    if (m_threadActive.load() || !m_source)
        return false;
    bool idle = false;
    if (!m_workerRunning.compare_exchange_strong(idle, true))
        return false;
    Join();
    m_params = std::move(params);
    ResetCounters();
    RunGenerationJob();
    return true;
}

JobCounters GenerationJob::Counters() const {
    return {m_attempts.load(), m_accepted.load(), m_total.load(), m_skipSimilar.load()};
}

void GenerationJob::ResetCounters() {
    m_attempts.store(-1);
    m_accepted.store(-1);
    m_total.store(-1);
    m_skipSimilar.store(m_params.SkipSimilar);
    m_taskShown = false;
    m_lastPosition = -1;
    m_pendingRows.clear();
}

void GenerationJob::RunGenerationJob() {
    // The filter arrives empty with the parameters and lives for this run.
    // Case mapping goes per character through the platform layer, so the
    // worker has no locale to switch.
    const VariantSourcePrepared prepared = m_source->Prepare(m_params.Template);
    if (prepared.ErrorCode == 0 && prepared.Count > -1) {
        const double target =
            std::min(static_cast<double>(m_params.RequestedCount), prepared.Count);
        const auto wholeTarget = static_cast<int64_t>(std::trunc(target));
        const AutoCorrectionOptions rules = m_params.AutoCorrection
                                                ? m_params.AutoCorrectionRules
                                                : AutoCorrectionOptions::AllOff();

        m_taskShown = m_reporter.BeginTask(kGenerationTaskStringId, wholeTarget);
        m_lastRefreshMs = NowMs();
        const double total = m_source->VariantCount();
        m_total.store(total);
        m_attempts.store(0);
        m_accepted.store(0);
        if (target > 0) {
            for (double i = 0;; i += 1) {
                if (i >= total || !m_workerRunning.load())
                    break;
                Text text = m_params.Random ? m_source->GenerateRandom(rules)
                                            : m_source->GenerateByIndex(i, rules);
                ProcessVariant(std::move(text), wholeTarget);
                if (static_cast<double>(m_accepted.load()) >= target)
                    break;
            }
        }
    }

    // The filter memory and the link inserter belong to this run only.
    m_params.Filter.reset();
    m_params.LinkInsertion = nullptr;
    FlushRows();
    m_workerRunning.store(false);
    if (m_taskShown)
        m_reporter.EndTask();
    m_taskShown = false;
    m_reporter.RefreshStatus();
    m_reporter.JobFinished();
}

void GenerationJob::ProcessVariant(Text text, int64_t target) {
    m_attempts.fetch_add(1);

    // The limits judge the autocorrected text as generated, tags and line
    // breaks included, before links lengthen it.
    const LengthLimitValues& limits = m_params.Limits;
    if (limits.Enabled) {
        const size_t length = text.size();
        if (length < static_cast<size_t>(std::max(limits.Minimum, 0)) ||
            length > static_cast<size_t>(std::max(limits.Maximum, 0)))
            text.clear();
    }

    if (!text.empty()) {
        bool keep = true;
        if (m_params.SkipSimilar && m_params.Filter)
            keep = m_params.Filter->IsUnique(text);
        if (keep && m_params.InsertLinks && m_params.LinkInsertion)
            keep = m_params.LinkInsertion(text);
        if (keep) {
            RemoveRegionMarkers(text);
            const int64_t accepted = m_accepted.load();
            ResultRow row;
            row.Number = static_cast<int>(accepted + 1);
            row.Length = static_cast<int>(std::min<size_t>(text.size(), kUnlimitedNumber));
            row.Content = std::move(text);
            m_pendingRows.push_back(std::move(row));
            m_accepted.store(accepted + 1);
            if (m_pendingRows.size() >= kLargestRowBatch)
                FlushRows();
        }
    }

    ReportProgress(target);
    ThrottledRefresh();
}

void GenerationJob::ReportProgress(int64_t target) {
    if (!m_taskShown)
        return;
    const int64_t position =
        ProgressPosition(m_attempts.load(), m_accepted.load(), target, m_total.load());
    if (position == m_lastPosition)
        return;
    m_lastPosition = position;
    m_reporter.SetProgressPosition(static_cast<int>(position));
}

void GenerationJob::ThrottledRefresh() {
    const int64_t now = NowMs();
    if (now - m_lastRefreshMs <= kRefreshIntervalMs)
        return;
    m_lastRefreshMs = now;
    FlushRows();
    m_reporter.RefreshStatus();
}

void GenerationJob::FlushRows() {
    if (m_pendingRows.empty())
        return;
    std::vector<ResultRow> batch;
    batch.swap(m_pendingRows);
    m_reporter.AppendRows(std::move(batch));
}
