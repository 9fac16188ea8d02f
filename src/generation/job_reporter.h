#pragma once
// How a generation job talks to whoever shows it (the main window, the
// command line, tests). The job never touches a user interface: it hands
// over accepted rows, progress and status refreshes through this interface,
// all on the worker thread. An implementation for a window queues them to
// the user-interface thread; it must not block for long, since the worker
// waits for each call to return.

#include "records/result_row.h"

#include <cstdint>
#include <string>
#include <vector>

// Progress ranges of 21474837 and more are shown on a bar of 0 … 10000, and
// the job's positions then cycle over that range.
constexpr int64_t kProgressFoldThreshold = 21474837;
constexpr int kFoldedProgressRange = 10000;

// The bar range that a task of the given range shows.
constexpr int ProgressBarRange(int64_t range) {
    if (range >= kProgressFoldThreshold)
        return kFoldedProgressRange;
    return range < 0 ? 0 : static_cast<int>(range);
}

// Rows as UTF-8 bytes, for a reporter that only writes them out (the
// command line): the job appends each row's text to the buffer, then calls
// EndUtf8Row, and the sink writes the buffer out when it likes and at
// FlushUtf8Rows. Rows handed over this way carry no number or length.
class IUtf8RowSink {
public:
    virtual ~IUtf8RowSink() = default;
    // Where the next row's text is appended, as UTF-8.
    virtual std::string& Utf8Buffer() = 0;
    // What was appended since the last row is one row.
    virtual void EndUtf8Row() = 0;
    // Writes out every row ended so far.
    virtual void FlushUtf8Rows() = 0;
};

class IJobReporter {
public:
    virtual ~IJobReporter() = default;

    // Rows accepted since the previous call, in acceptance order; numbers
    // continue without gaps across calls. The job batches rows (at most about
    // a thousand per call) and flushes at least every 100 ms while rows
    // arrive, and always before EndTask, so that every row of a run has been
    // handed over when the run reports its end.
    virtual void AppendRows(std::vector<ResultRow>&& rows) = 0;

    // A reporter that takes rows as UTF-8 returns its sink; the job then
    // hands it the rows of a run without filter or links (made as UTF-8),
    // and AppendRows sees none of them.
    virtual IUtf8RowSink* Utf8Rows() { return nullptr; }

    // A task starts: taskStringId names it (Ids::kTaskGenerating), range
    // is the unfolded range (use ProgressBarRange for the bar). Returns false
    // when another task is being shown; the job then runs without a bar and
    // its positions and EndTask are not reported.
    virtual bool BeginTask(int taskStringId, int64_t range) = 0;

    // The bar position, already folded (0 … ProgressBarRange(range)). Called
    // only when the position changes, but that may still be once per variant.
    virtual void SetProgressPosition(int64_t position) = 0;

    // The task is over: empty the task text, hide the bar.
    virtual void EndTask() = 0;

    // The counters changed: re-read them and rewrite the status texts. Called
    // at most every 100 ms while the job runs, plus once at its end.
    virtual void RefreshStatus() = 0;

    // The run is over (by target, by total or by Stop); WorkerRunning is
    // already clear and every row has been appended. The window runs the
    // auto-save of the result list here (still on the worker thread).
    virtual void JobFinished() = 0;
};
