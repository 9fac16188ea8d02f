#pragma once
// A generation job: turns the processed template into up to N result rows on
// a worker thread of the lowest normal priority. Each variant passes the length
// limits, the identical/similar filter and link insertion, loses its "/!" and
// "!/" markers and is handed to the reporter as a row.
//
// Threads: Start, Stop, Join and Counters are called on the user-interface
// thread; the run itself and every reporter call happen on the worker. The
// counters are atomics, so the window may read them at any time. One job
// object serves every run of a window; its counters stay until the next run.

#include "generation/job_reporter.h"
#include "generation/variant_source.h"
#include "platform/task.h"
#include "platform/text.h"
#include "postprocess/autocorrection_options.h"
#include "postprocess/filtering_strategy.h"
#include "records/generation_settings.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// What one run needs: a snapshot of the settings and the per-run filter and
// link inserter. Build it with MakeGenerationJobParams (generation_job_params.h).
struct GenerationJobParams {
    Text Template; // the preprocessed template
    int RequestedCount = 0;
    bool Random = false;
    bool AutoCorrection = true;
    AutoCorrectionOptions AutoCorrectionRules;
    bool SkipSimilar = false;
    bool InsertLinks = false;
    LengthLimitValues Limits;
    // Used when SkipSimilar is on; lives for this run only.
    std::unique_ptr<IFilteringStrategy> Filter;
    // Used when InsertLinks is on: puts links into a text, false rejects it.
    std::function<bool(Text&)> LinkInsertion;
};

// The counters of the current (or last) run. Before any run, and between
// Start and the worker's parse of the template, all three are -1.
struct JobCounters {
    int64_t Attempts = -1;
    int64_t Accepted = -1;
    double Total = -1;
    bool SkipSimilar = false;
    // Variants of the run turned away, by the first test each failed: the
    // length limits, the similarity filter, the link groups.
    int64_t OutsideLengthLimits = 0;
    int64_t Similar = 0;
    int64_t WithoutAllLinks = 0;
};

// The priority of the worker thread that Start creates. The window's worker
// takes the lowest normal priority (nice 19, that thread only) so that the
// window stays responsive; a command-line run keeps the priority it was
// started with. Run never changes the calling thread's priority.
enum class WorkerPriority { Lowest, Unchanged };

class GenerationJob {
public:
    // The flag is the window's WorkerRunning, shared with the other worker
    // tasks; the reporter and the flag must outlive the job.
    GenerationJob(std::atomic<bool>& workerRunning, IJobReporter& reporter,
                  std::unique_ptr<IVariantSource> source,
                  WorkerPriority priority = WorkerPriority::Lowest);
    ~GenerationJob(); // stops a running worker and waits for it
    GenerationJob(const GenerationJob&) = delete;
    GenerationJob& operator=(const GenerationJob&) = delete;

    // Starts a run on a new worker thread. Returns false and does nothing
    // while WorkerRunning is set or the previous worker has not yet ended
    // (it may still be auto-saving). Never blocks.
    bool Start(GenerationJobParams params);

    // Clears WorkerRunning; the worker finishes the variant in hand, then
    // ends as usual (flushing rows, EndTask, JobFinished).
    void Stop();

    // Waits for the worker thread to end. Must not be called from a reporter
    // callback.
    void Join();

    // True from Start until the worker thread has returned.
    bool IsActive() const { return m_threadActive.load(); }

    // Runs on the calling thread, start to end (command line, tests). Like
    // Start, it refuses (returns false) while WorkerRunning is set or a worker
    // is still active.
    bool Run(GenerationJobParams params);

    // A run in two steps for a caller that runs it as a task of its own (the
    // window's TaskRunner) and has set WorkerRunning already: Prepare takes
    // the parameters and resets the counters on the caller's thread, so that
    // they read -1 at once; RunPrepared then runs on the task's thread.
    void Prepare(GenerationJobParams params);
    void RunPrepared();

    JobCounters Counters() const;

private:
    // A variant as generated and cut by the length limits (empty when it
    // failed them), with its filter digest when one was made.
    struct PreparedVariant {
        Text Content;
        bool HasDigest = false;
        FilterDigest Digest;
        int Decision = -1; // the filter's, when taken ahead with a run: 1 keep, 0 drop
        bool OutsideLengthLimits = false;
    };

    void RunGenerationJob();
    void RunVariants(double total, double target, const AutoCorrectionOptions& rules,
                     int64_t wholeTarget);
    // The plain run of a reporter that takes UTF-8 rows (IUtf8RowSink).
    void RunUtf8Variants(IUtf8RowSink& sink, double total, double target,
                         const AutoCorrectionOptions& rules, int64_t wholeTarget);
    PreparedVariant PrepareVariant(double index, const AutoCorrectionOptions& rules,
                                   bool withDigest);
    // Takes the filter's decisions on the variants of slots first … first +
    // ready - 1 (slot index % size) into their Decision.
    void DecideRun(std::vector<PreparedVariant>& slots, uint64_t first, size_t ready,
                   std::vector<FilterDigest>& runDigests, std::vector<uint8_t>& unique);
    // The filtered run with the decisions on a thread of their own; false
    // when that thread could not be started.
    bool RunDecidingAhead(uint64_t count, std::vector<PreparedVariant>& slots,
                          const std::function<void(uint64_t, size_t)>& prepare, double target,
                          int64_t wholeTarget);
    // The rest of the per-variant pipeline; target is trunc(target) of the run.
    void ProcessVariant(PreparedVariant&& variant, int64_t target);
    void FlushRows();
    void ReportProgress(int64_t target);
    void ThrottledRefresh();
    void ResetCounters();

    std::atomic<bool>& m_workerRunning;
    StopToken m_stop; // observes m_workerRunning
    IJobReporter& m_reporter;
    std::unique_ptr<IVariantSource> m_source;
    WorkerPriority m_priority;
    GenerationJobParams m_params;

    std::atomic<int64_t> m_attempts{-1};
    std::atomic<int64_t> m_accepted{-1};
    std::atomic<double> m_total{-1};
    std::atomic<bool> m_skipSimilar{false};
    std::atomic<int64_t> m_outsideLengthLimits{0};
    std::atomic<int64_t> m_similar{0};
    std::atomic<int64_t> m_withoutAllLinks{0};

    // Worker-side state of one run.
    bool m_taskShown = false;
    int64_t m_lastPosition = -1;
    std::vector<ResultRow> m_pendingRows;
    IUtf8RowSink* m_utf8Sink = nullptr; // during RunUtf8Variants
    int64_t m_lastRefreshMs = 0;

    TaskThread m_thread;
    std::atomic<bool> m_threadActive{false};
};
