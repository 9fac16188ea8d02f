// Shuffle and deletion runs over a result list.
//
// A deletion run first searches: every row's text is offered, top to
// bottom, to a fresh filter, and the rows it rejects are remembered; the
// list does not change meanwhile, so Stop at any row leaves it whole. The
// remembered rows are then deleted in one go. Of two identical or similar
// rows the upper one stays.

#include "generation/result_list_operations.h"

#include "platform/ordered_pipeline.h"
#include "platform/secure_random.h"
#include "postprocess/identical_texts_filter.h"
#include "postprocess/similar_texts_filter.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <algorithm>

void VectorResultList::SwapRowContents(size_t i, size_t j) {
    std::swap(m_rows[i].Length, m_rows[j].Length);
    std::swap(m_rows[i].Content, m_rows[j].Content);
}

void VectorResultList::RemoveRows(const std::vector<size_t>& rows) {
    size_t next = 0; // next entry of `rows`
    size_t kept = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (next < rows.size() && rows[next] == i) {
            ++next;
            continue;
        }
        if (kept != i)
            m_rows[kept] = std::move(m_rows[i]);
        ++kept;
    }
    m_rows.resize(kept);
}

namespace {

// A uniform index below count (up to 2^32): floor(r × count / 2^32), with the
// few values of r that would favour some indices drawn again.
size_t RandomIndex(size_t count) {
    const uint64_t bound = count;
    const uint64_t rejected = (uint64_t{1} << 32) % bound;
    for (;;) {
        const uint64_t product = static_cast<uint64_t>(SecureRandom32()) * bound;
        if ((product & 0xFFFFFFFFu) >= rejected)
            return static_cast<size_t>(product >> 32);
    }
}

ListOperationResult RemoveRejectedRows(IResultList& list, IFilteringStrategy& filter,
                                       IListTaskProgress& progress, StopToken stop) {
    ListOperationResult result;
    progress.SetListReady(false);
    const size_t rows = list.RowCount();
    result.Rows = static_cast<int64_t>(rows);
    if (rows <= 1) {
        progress.SetListReady(true);
        return result;
    }

    std::vector<size_t> rejected;
    const bool searchShown = progress.BeginTask(Ids::kTaskSearching, result.Rows);
    // The digests (shingle sets) are made on two threads ahead of the
    // decisions, which are taken in list order a run of rows at a time, so
    // that the filter can spread its comparisons over two threads too.
    constexpr size_t kRowsDigestedAhead = 64;
    constexpr size_t kRowsDecidedAtOnce = kRowsDigestedAhead / 2;
    std::vector<FilterDigest> digests(kRowsDigestedAhead);
    std::vector<FilterDigest> runDigests;
    std::vector<uint8_t> unique;
    RunOrderedInRuns(
        rows, digests.size(), OrderedPreparers::Both, kRowsDecidedAtOnce,
        [&](uint64_t i, size_t slot) { digests[slot] = filter.MakeDigest(list.RowText(i)); },
        [&](uint64_t first, size_t ready) -> OrderedRunDone {
            runDigests.clear();
            for (size_t i = 0; i < ready; ++i)
                runDigests.push_back(std::move(digests[(first + i) % digests.size()]));
            filter.DecideInOrder(runDigests, unique);
            for (size_t i = 0; i < ready; ++i) {
                if (stop.StopRequested())
                    return {i, false};
                if (unique[i] == 0)
                    rejected.push_back(static_cast<size_t>(first + i));
                ++result.Processed;
                if (searchShown)
                    progress.SetProgressPosition(result.Processed);
            }
            return {ready, true};
        });
    if (searchShown)
        progress.EndTask();
    progress.SetListReady(true);

    if (!rejected.empty()) {
        const auto count = static_cast<int64_t>(rejected.size());
        const bool deletionShown = progress.BeginTask(Ids::kTaskDeleting, count);
        list.RemoveRows(rejected);
        if (deletionShown) {
            progress.SetProgressPosition(count);
            progress.EndTask();
        }
    }
    result.Deleted = static_cast<int64_t>(rejected.size());

    result.ShowMessage = true;
    if (result.Processed == result.Rows) {
        result.MessageId = Ids::kAllRowsProcessed;
        result.Message = FormatString(LoadString(result.MessageId), {result.Deleted});
    } else {
        result.MessageId = Ids::kSomeRowsProcessed;
        result.Message =
            FormatString(LoadString(result.MessageId), {result.Processed, result.Deleted});
    }
    return result;
}

} // namespace

ListOperationResult ShuffleResults(IResultList& list, IListTaskProgress& progress, StopToken stop) {
    ListOperationResult result;
    progress.SetListReady(false);
    const size_t rows = list.RowCount();
    result.Rows = static_cast<int64_t>(rows);
    if (rows > 1) {
        const bool shown = progress.BeginTask(Ids::kTaskShuffling, result.Rows);
        // Each position takes a row drawn from those not yet placed (an
        // unbiased shuffle: every order equally likely); a stop leaves the
        // rows placed so far shuffled.
        for (size_t i = 0; i < rows && !stop.StopRequested(); ++i) {
            list.SwapRowContents(i, i + RandomIndex(rows - i));
            ++result.Processed;
            if (shown)
                progress.SetProgressPosition(result.Processed);
        }
        if (shown)
            progress.EndTask();
        result.ShowMessage = true;
        result.Message = result.Processed == result.Rows
                             ? Text(u"Все строки перемешаны.")
                             : FormatString(u"Перемешано строк: %ld.", {result.Processed});
    }
    progress.SetListReady(true);
    return result;
}

ListOperationResult RemoveIdenticalResults(IResultList& list, IListTaskProgress& progress,
                                           StopToken stop) {
    CIdenticalTextsFilter filter;
    return RemoveRejectedRows(list, filter, progress, stop);
}

ListOperationResult RemoveSimilarResults(IResultList& list, int shingleLength, int allowedPercent,
                                         IListTaskProgress& progress, StopToken stop) {
    CSimilarTextsFilter filter(shingleLength, allowedPercent);
    return RemoveRejectedRows(list, filter, progress, stop);
}
