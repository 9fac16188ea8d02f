#pragma once
// The operations on a finished result list: shuffling the rows and deleting
// rows that are identical or similar to an earlier row. They run on a worker
// thread, look at their stop token once per row, report through
// the shared task display and return what the window is to show; the
// window then runs the auto-save.
//
// The list is reached only through IResultList, so that the window can back
// it with its own model. While an operation runs, no one else may change
// the list; the operation says through SetListReady when it searches (the
// list stays as it is) and when it has finished reordering it.

#include "generation/job_reporter.h"
#include "platform/task.h"
#include "platform/text.h"

#include <cstdint>
#include <vector>

// The rows of a result list. Number and item data stay with their row; the
// length and the text move together.
class IResultList {
public:
    virtual ~IResultList() = default;
    virtual size_t RowCount() const = 0;
    // The text of row i; valid until the list is next changed. A deletion
    // run reads texts from two threads at once while the list stays as it is.
    virtual TextView RowText(size_t i) const = 0;
    // Exchanges the length and text of two rows (i may equal j).
    virtual void SwapRowContents(size_t i, size_t j) = 0;
    // Deletes the given rows (indexes in increasing order); the others keep
    // their order and numbers.
    virtual void RemoveRows(const std::vector<size_t>& rows) = 0;
};

// IResultList over a plain vector of rows (command line, tests, and a
// window that hands its rows to the worker).
class VectorResultList final : public IResultList {
public:
    explicit VectorResultList(std::vector<ResultRow>& rows) : m_rows(rows) {}
    size_t RowCount() const override { return m_rows.size(); }
    TextView RowText(size_t i) const override { return m_rows[i].Content; }
    void SwapRowContents(size_t i, size_t j) override;
    void RemoveRows(const std::vector<size_t>& rows) override;

private:
    std::vector<ResultRow>& m_rows;
};

// The shared task display and the ListReady flag, as a list operation uses
// them. Called on the worker thread.
class IListTaskProgress {
public:
    virtual ~IListTaskProgress() = default;
    virtual void SetListReady(bool ready) = 0;
    // False when the display is busy with another task; the operation then
    // runs without reporting positions or the end of the task.
    virtual bool BeginTask(int taskStringId, int64_t range) = 0;
    // Rows done so far in the current task (0 … range).
    virtual void SetProgressPosition(int64_t position) = 0;
    virtual void EndTask() = 0;
};

// What the window shows when an operation ends: an information message, or
// nothing at all when the list had fewer than two rows.
struct ListOperationResult {
    int64_t Rows = 0;      // rows when the operation started
    int64_t Processed = 0; // rows shuffled or examined before the end or Stop
    int64_t Deleted = 0;
    bool ShowMessage = false;
    int MessageId = 0; // string number of Message, 0 for the shuffle's texts
    Text Message;

    bool operator==(const ListOperationResult&) const = default;
};

// Exchanges each row in turn with a row drawn uniformly from the whole list
// (the secure random source), until every row is done or a stop is
// requested.
ListOperationResult ShuffleResults(IResultList& list, IListTaskProgress& progress, StopToken stop);

// Deletes every row whose text equals the text of an earlier row.
ListOperationResult RemoveIdenticalResults(IResultList& list, IListTaskProgress& progress,
                                           StopToken stop);

// Deletes every row whose text is too similar to an earlier kept row by the
// shingle method (shingle length, allowed percentage), and every empty row.
ListOperationResult RemoveSimilarResults(IResultList& list, int shingleLength, int allowedPercent,
                                         IListTaskProgress& progress, StopToken stop);
