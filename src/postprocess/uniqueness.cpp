// Indexing every text, then counting the shingles every pair of texts
// shares, on two threads.

#include "postprocess/uniqueness.h"

#include "platform/ordered_pipeline.h"
#include "postprocess/shingle_index.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr size_t kSetsPreparedAhead = 256;
// Texts a thread takes at once while measuring: few enough that both
// threads end together, many enough that the shared counter is rarely met.
constexpr size_t kTextsPerClaim = 32;

} // namespace

UniquenessSummary SummarizeUniqueness(std::span<const TextUniqueness> texts) {
    UniquenessSummary summary;
    if (texts.empty())
        return summary;
    int64_t sum = 0;
    for (const TextUniqueness& text : texts) {
        summary.Lowest = std::min(summary.Lowest, text.Uniqueness);
        sum += text.Uniqueness;
    }
    summary.Mean = static_cast<double>(sum) / static_cast<double>(texts.size());
    return summary;
}

UniquenessResult MeasureUniquenessOfSets(size_t count,
                                         const std::function<ShingleSet(size_t index)>& makeSet,
                                         const TaskControl& control) {
    UniquenessResult result;
    const auto total = static_cast<int64_t>(count) * 2;
    control.Report(0, total);

    // 1. Index every text; the sets are made on both threads, stored in order.
    ShingleIndex index;
    std::vector<ShingleSet> slots(kSetsPreparedAhead);
    const uint64_t indexed = RunOrdered(
        count, kSetsPreparedAhead, OrderedPreparers::Both,
        [&](uint64_t i, size_t slot) { slots[slot] = makeSet(static_cast<size_t>(i)); },
        [&](uint64_t i, size_t slot) {
            if (control.StopRequested())
                return false;
            index.Add(slots[slot]);
            slots[slot] = ShingleSet();
            control.Report(static_cast<int64_t>(i) + 1, total);
            return true;
        });
    slots = {};
    if (indexed < count) {
        result.Stopped = true;
        return result;
    }

    // 2. Every pair that shares a shingle, counted from its later text; the
    //    texts are shared out between two threads, each with its own tally.
    index.PrepareTallies();
    std::atomic<size_t> nextClaim{0};
    std::atomic<size_t> measured{0};
    std::atomic<bool> stopped{false};
    const auto tally = [&](ShingleIndex::NearestTally& counts, bool reports) {
        for (;;) {
            if (control.StopRequested())
                stopped = true;
            if (stopped)
                return;
            const size_t first = nextClaim.fetch_add(kTextsPerClaim);
            if (first >= count)
                return;
            const size_t end = std::min(count, first + kTextsPerClaim);
            for (size_t i = first; i < end; ++i)
                index.TallyPairsWithEarlier(static_cast<uint32_t>(i), counts);
            const size_t done = measured.fetch_add(end - first) + (end - first);
            if (reports)
                control.Report(static_cast<int64_t>(count + done), total);
        }
    };
    ShingleIndex::NearestTally own;
    ShingleIndex::NearestTally helpers;
    {
        TaskThread helper;
        if (count > kTextsPerClaim)
            helper.Start([&] { tally(helpers, false); }, ThreadPriority::Inherited,
                         WhenNoThread::Refuse);
        tally(own, true);
        helper.Join();
    }
    // Only this thread reports, and the helper may have measured the last
    // texts after this thread's final report: say the whole is done.
    if (!stopped)
        control.Report(total, total);
    // A stop asked for before the figures are made counts, even when the
    // other thread had measured the last texts by then: the user pressed
    // Stop before any result was shown.
    if (stopped || control.StopRequested()) {
        result.Stopped = true;
        return result;
    }
    const ShingleIndex::NearestTally* tallies[] = {&own, &helpers};
    const std::vector<ShingleIndex::Nearest> nearest = index.MergeTallies(tallies);
    result.Texts.resize(count);
    for (size_t i = 0; i < count; ++i) {
        TextUniqueness& text = result.Texts[i];
        text.Similarity = nearest[i].percent;
        text.Uniqueness = 100 - nearest[i].percent;
        text.Nearest = nearest[i].text == ShingleIndex::kNoText
                           ? TextUniqueness::kNone
                           : static_cast<int64_t>(nearest[i].text);
    }
    return result;
}

UniquenessResult MeasureUniqueness(std::span<const TextView> texts, int shingleLength,
                                   const TaskControl& control) {
    return MeasureUniquenessOfSets(
        texts.size(), [&](size_t i) { return MakeShingleSet(texts[i], shingleLength); }, control);
}
