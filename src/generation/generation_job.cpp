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
#include "platform/bounded_queue.h"
#include "platform/ordered_pipeline.h"
#include "resources/string_ids.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

constexpr int64_t kRefreshIntervalMs = 100;
// Variants made ahead of the decisions at most when a helper makes them.
constexpr size_t kVariantsPreparedAhead = 128;
constexpr size_t kVariantsDecidedAtOnce = 32;
// Runs decided ahead of the links and rows at most.
constexpr size_t kRunsDecidedAhead = 4;
// Rows per reporter call at most; keeps each queued batch small.
constexpr size_t kLargestRowBatch = 1000;

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

GenerationJob::GenerationJob(std::atomic<bool>& workerRunning, IJobReporter& reporter,
                             std::unique_ptr<IVariantSource> source, WorkerPriority priority)
    : m_workerRunning(workerRunning), m_stop(workerRunning), m_reporter(reporter),
      m_source(std::move(source)), m_priority(priority) {}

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
    // Without a thread the run is refused: run here, it would hold up the
    // window that waits for its rows.
    const TaskStart started = m_thread.Start(
        [this] {
            RunGenerationJob();
            m_threadActive.store(false);
        },
        m_priority == WorkerPriority::Lowest ? ThreadPriority::Lowest : ThreadPriority::Inherited,
        WhenNoThread::Refuse);
    if (started != TaskStart::OnThread) {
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
    m_thread.Join();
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

void GenerationJob::Prepare(GenerationJobParams params) {
    Join();
    m_params = std::move(params);
    ResetCounters();
}

void GenerationJob::RunPrepared() {
    if (m_source)
        RunGenerationJob();
    else
        m_workerRunning.store(false);
}

JobCounters GenerationJob::Counters() const {
    JobCounters counters{m_attempts.load(), m_accepted.load(), m_total.load(),
                         m_skipSimilar.load()};
    counters.OutsideLengthLimits = m_outsideLengthLimits.load();
    counters.Similar = m_similar.load();
    counters.WithoutAllLinks = m_withoutAllLinks.load();
    return counters;
}

void GenerationJob::ResetCounters() {
    m_attempts.store(-1);
    m_accepted.store(-1);
    m_total.store(-1);
    m_skipSimilar.store(m_params.SkipSimilar);
    m_outsideLengthLimits.store(0);
    m_similar.store(0);
    m_withoutAllLinks.store(0);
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

        m_taskShown = m_reporter.BeginTask(Ids::kTaskGenerating, wholeTarget);
        m_lastRefreshMs = NowMs();
        const double total = m_source->VariantCount();
        m_total.store(total);
        m_attempts.store(0);
        m_accepted.store(0);
        if (target > 0)
            RunVariants(total, target, rules, wholeTarget);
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

void GenerationJob::RunVariants(double total, double target, const AutoCorrectionOptions& rules,
                                int64_t wholeTarget) {
    const bool filtering = m_params.SkipSimilar && m_params.Filter;
    const bool linking = m_params.InsertLinks && m_params.LinkInsertion;
    if (!filtering && !linking) {
        IUtf8RowSink* sink = m_reporter.Utf8Rows();
        if (sink != nullptr && m_source->WritesUtf8()) {
            RunUtf8Variants(*sink, total, target, rules, wholeTarget);
            return;
        }
        for (double i = 0;; i += 1) {
            if (i >= total || m_stop.StopRequested())
                break;
            ProcessVariant(PrepareVariant(i, rules, false), wholeTarget);
            if (static_cast<double>(m_accepted.load()) >= target)
                break;
        }
        return;
    }

    // With the filter or links on, a helper thread makes the variants and
    // their filter digests (the text alone decides those) while the decisions,
    // links and rows take them in order: the same variants in the same order
    // meet the same decisions. The helper may have made a few variants more
    // than the run takes; they are dropped unseen. It inherits this thread's
    // priority.
    constexpr uint64_t kLargestCount = uint64_t{1} << 62;
    const uint64_t count = total >= static_cast<double>(kLargestCount)
                               ? kLargestCount
                               : static_cast<uint64_t>(std::ceil(total));
    std::vector<PreparedVariant> slots(kVariantsPreparedAhead);
    const auto prepare = [&](uint64_t index, size_t slot) {
        slots[slot] = PrepareVariant(static_cast<double>(index), rules, filtering);
    };
    const size_t maxRun = filtering ? kVariantsDecidedAtOnce : 1;
    if (filtering && RunDecidingAhead(count, slots, prepare, target, wholeTarget))
        return;

    // Without a thread for the decisions (or without the filter), this one
    // takes the variants through the decisions, links and rows.
    std::vector<FilterDigest> runDigests;
    std::vector<uint8_t> unique;
    RunOrderedInRuns(count, slots.size(), OrderedPreparers::HelperOnly, maxRun, prepare,
                     [&](uint64_t first, size_t ready) -> OrderedRunDone {
                         if (filtering)
                             DecideRun(slots, first, ready, runDigests, unique);
                         for (size_t i = 0; i < ready; ++i) {
                             if (m_stop.StopRequested())
                                 return {i, false};
                             ProcessVariant(std::move(slots[(first + i) % slots.size()]),
                                            wholeTarget);
                             if (static_cast<double>(m_accepted.load()) >= target)
                                 return {i + 1, false};
                         }
                         return {ready, true};
                     });
}

void GenerationJob::DecideRun(std::vector<PreparedVariant>& slots, uint64_t first, size_t ready,
                              std::vector<FilterDigest>& runDigests, std::vector<uint8_t>& unique) {
    // A run of several is decided at once (in order, as one by one), which
    // lets the filter spread the comparisons with the kept texts over two
    // threads.
    runDigests.clear();
    for (size_t i = 0; i < ready; ++i) {
        PreparedVariant& variant = slots[(first + i) % slots.size()];
        if (variant.HasDigest && !variant.Content.empty())
            runDigests.push_back(std::move(variant.Digest));
    }
    if (runDigests.empty())
        return;
    if (runDigests.size() == 1) {
        unique.assign(1, m_params.Filter->IsUniqueByDigest(std::move(runDigests[0])) ? 1 : 0);
    } else {
        m_params.Filter->DecideInOrder(runDigests, unique);
    }
    size_t decision = 0;
    for (size_t i = 0; i < ready; ++i) {
        PreparedVariant& variant = slots[(first + i) % slots.size()];
        if (variant.HasDigest && !variant.Content.empty())
            variant.Decision = unique[decision++];
    }
}

// The filtered run on three threads: the helper of RunOrderedInRuns makes
// the variants and digests, a deciding thread takes them in runs through
// the filter (whose own helper shares the comparisons), and this thread
// takes the decided runs in order through the links, the markers and the
// rows, so that every reporter call stays on this thread. The decisions
// are those of one thread; the deciding thread may have decided a few runs
// past the last variant taken, which are dropped unseen (the filter's record
// belongs to this run alone). False, with nothing done, when no thread
// could be started.
bool GenerationJob::RunDecidingAhead(uint64_t count, std::vector<PreparedVariant>& slots,
                                     const std::function<void(uint64_t, size_t)>& prepare,
                                     double target, int64_t wholeTarget) {
    // Runs of decided variants, handed from the deciding thread to this one.
    BoundedQueue<std::vector<PreparedVariant>> decided(kRunsDecidedAhead);
    TaskThread decider;
    const TaskStart started = decider.Start(
        [&] {
            std::vector<FilterDigest> runDigests;
            std::vector<uint8_t> unique;
            RunOrderedInRuns(count, slots.size(), OrderedPreparers::HelperOnly,
                             kVariantsDecidedAtOnce, prepare,
                             [&](uint64_t first, size_t ready) -> OrderedRunDone {
                                 if (m_stop.StopRequested())
                                     return {0, false};
                                 DecideRun(slots, first, ready, runDigests, unique);
                                 std::vector<PreparedVariant> run;
                                 run.reserve(ready);
                                 for (size_t i = 0; i < ready; ++i)
                                     run.push_back(std::move(slots[(first + i) % slots.size()]));
                                 return {ready, decided.Put(std::move(run))};
                             });
            decided.EndPuts();
        },
        ThreadPriority::Inherited, WhenNoThread::Refuse);
    if (started != TaskStart::OnThread)
        return false;

    std::vector<PreparedVariant> run;
    bool goOn = true;
    while (goOn && decided.Take(run)) {
        for (PreparedVariant& variant : run) {
            if (m_stop.StopRequested()) {
                goOn = false;
                break;
            }
            ProcessVariant(std::move(variant), wholeTarget);
            if (static_cast<double>(m_accepted.load()) >= target) {
                goOn = false;
                break;
            }
        }
    }
    decided.EndTakes();
    decider.Join();
    return true;
}

namespace {

// RemoveRegionMarkers on the UTF-8 text that `buffer` holds from `start` on.
// A text without a marker (nearly all) is only scanned for "!".
void RemoveRegionMarkersFrom(std::string& buffer, size_t start) {
    const std::string_view text = std::string_view(buffer).substr(start);
    bool marked = false;
    for (size_t at = text.find('!'); at != std::string_view::npos && !marked;
         at = text.find('!', at + 1))
        marked = (at > 0 && text[at - 1] == '/') || (at + 1 < text.size() && text[at + 1] == '/');
    if (!marked)
        return;
    Text decoded = Utf8ToText(text);
    RemoveRegionMarkers(decoded);
    buffer.resize(start);
    AppendUtf8(decoded, buffer);
}

// Variants made as UTF-8 ahead of the rows, a chunk per slot: the texts
// accepted, one after another, and what became of each variant. Each slot
// on cache lines of its own, since the two threads fill neighbouring slots.
enum class Utf8Outcome : uint8_t { Empty, OutsideLimits, Accepted };
struct alignas(64) Utf8Chunk {
    std::string bytes;
    std::vector<size_t> ends; // per variant, one past its last byte in `bytes`
    std::vector<Utf8Outcome> outcomes;
};

} // namespace

// ProcessVariant's steps for a run without filter or links, on two threads:
// both make chunks of variants as UTF-8 (each in its own lane of the
// source), judged by the length limits in UTF-16 code units after
// autocorrection as elsewhere; this thread takes the chunks in order and hands their
// rows to the sink. By index the rows come in index order, as on one
// thread; at random both lanes draw from the job's one record of indices,
// and the first chunk is made here alone, so that variant 0 still comes
// first.
void GenerationJob::RunUtf8Variants(IUtf8RowSink& sink, double total, double target,
                                    const AutoCorrectionOptions& rules, int64_t wholeTarget) {
    constexpr uint64_t kChunkVariants = 64;
    constexpr size_t kChunksAhead = 8;
    constexpr uint64_t kLargestCount = uint64_t{1} << 62;
    const uint64_t count = total >= static_cast<double>(kLargestCount)
                               ? kLargestCount
                               : static_cast<uint64_t>(std::ceil(total));
    const uint64_t chunkCount = (count + kChunkVariants - 1) / kChunkVariants;
    std::vector<Utf8Chunk> slots(kChunksAhead);
    const std::thread::id thisThread = std::this_thread::get_id();
    const bool random = m_params.Random;

    const auto make = [&](uint64_t chunk, Utf8Chunk& made) {
        const int lane = std::this_thread::get_id() == thisThread ? 0 : 1;
        made.bytes.clear();
        made.ends.clear();
        made.outcomes.clear();
        const uint64_t end = std::min(count, (chunk + 1) * kChunkVariants);
        for (uint64_t index = chunk * kChunkVariants; index < end; ++index) {
            const size_t start = made.bytes.size();
            const size_t length =
                m_source->AppendUtf8(static_cast<double>(index), random, rules, made.bytes, lane);
            Utf8Outcome outcome = Utf8Outcome::Empty;
            if (length > 0 && m_params.Limits.Admit(length)) {
                RemoveRegionMarkersFrom(made.bytes, start);
                outcome = Utf8Outcome::Accepted;
            } else {
                made.bytes.resize(start);
                if (length > 0)
                    outcome = Utf8Outcome::OutsideLimits;
            }
            made.ends.push_back(made.bytes.size());
            made.outcomes.push_back(outcome);
        }
    };
    // False once the run is over.
    const auto take = [&](const Utf8Chunk& made) {
        size_t from = 0;
        for (size_t i = 0; i < made.outcomes.size(); ++i) {
            if (m_stop.StopRequested())
                return false;
            m_attempts.fetch_add(1);
            if (made.outcomes[i] == Utf8Outcome::OutsideLimits)
                m_outsideLengthLimits.fetch_add(1);
            if (made.outcomes[i] == Utf8Outcome::Accepted) {
                sink.Utf8Buffer().append(made.bytes, from, made.ends[i] - from);
                sink.EndUtf8Row();
                m_accepted.fetch_add(1);
            }
            from = made.ends[i];
            ReportProgress(wholeTarget);
            ThrottledRefresh();
            if (static_cast<double>(m_accepted.load()) >= target)
                return false;
        }
        return true;
    };

    m_utf8Sink = &sink;
    uint64_t firstChunk = 0;
    bool goOn = true;
    if (random && chunkCount > 0) {
        make(0, slots[0]);
        goOn = take(slots[0]);
        firstChunk = 1;
    }
    if (goOn && firstChunk < chunkCount) {
        RunOrderedInRuns(
            chunkCount - firstChunk, slots.size(), OrderedPreparers::Both, 1,
            [&](uint64_t i, size_t slot) { make(firstChunk + i, slots[slot]); },
            [&](uint64_t i, size_t) -> OrderedRunDone {
                return {1, take(slots[i % slots.size()])};
            });
    }
    sink.FlushUtf8Rows();
    m_utf8Sink = nullptr;
}

GenerationJob::PreparedVariant
GenerationJob::PrepareVariant(double index, const AutoCorrectionOptions& rules, bool withDigest) {
    PreparedVariant variant;
    variant.Content =
        m_params.Random ? m_source->GenerateRandom(rules) : m_source->GenerateByIndex(index, rules);

    // The limits judge the autocorrected text as generated, tags and line
    // breaks included, before links lengthen it.
    if (!m_params.Limits.Admit(variant.Content.size())) {
        variant.OutsideLengthLimits = !variant.Content.empty();
        variant.Content.clear();
    }
    if (withDigest && !variant.Content.empty()) {
        variant.Digest = m_params.Filter->MakeDigest(variant.Content);
        variant.HasDigest = true;
    }
    return variant;
}

void GenerationJob::ProcessVariant(PreparedVariant&& variant, int64_t target) {
    m_attempts.fetch_add(1);

    Text& text = variant.Content;
    if (variant.OutsideLengthLimits)
        m_outsideLengthLimits.fetch_add(1);
    if (!text.empty()) {
        bool keep = true;
        if (variant.Decision >= 0)
            keep = variant.Decision != 0;
        else if (m_params.SkipSimilar && m_params.Filter)
            keep = variant.HasDigest ? m_params.Filter->IsUniqueByDigest(std::move(variant.Digest))
                                     : m_params.Filter->IsUnique(text);
        if (!keep)
            m_similar.fetch_add(1);
        if (keep && m_params.InsertLinks && m_params.LinkInsertion) {
            keep = m_params.LinkInsertion(text);
            if (!keep)
                m_withoutAllLinks.fetch_add(1);
        }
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
    m_reporter.SetProgressPosition(position);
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
    if (m_utf8Sink != nullptr)
        m_utf8Sink->FlushUtf8Rows();
    if (m_pendingRows.empty())
        return;
    std::vector<ResultRow> batch;
    batch.swap(m_pendingRows);
    m_reporter.AppendRows(std::move(batch));
}
