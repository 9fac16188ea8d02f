#pragma once
// The tables `generate` writes besides its texts: --report (each accepted
// result's number, length, uniqueness among the accepted results and its
// nearest result's number) and --format csv|json (the results themselves
// with number, length, uniqueness and text). Rows are collected as the job
// hands them over and the uniqueness is measured once the run is over.

#include "generation/job_reporter.h"
#include "output/result_table.h"
#include "postprocess/shingle_set.h"

#include <optional>
#include <string>
#include <vector>

class ResultCollector final : public IJobReporter {
public:
    // Rows are handed on to `next` unless the collector keeps the texts
    // for a table of its own (`keepTexts`); with `shingleLength` set, the
    // shingle sets of the rows are kept for the report.
    ResultCollector(IJobReporter& next, bool keepTexts, std::optional<int> shingleLength);

    void AppendRows(std::vector<ResultRow>&& rows) override;
    // Rows pass as UTF-8 bytes only when the collector keeps nothing of them.
    IUtf8RowSink* Utf8Rows() override {
        return m_keepTexts || m_shingleLength ? nullptr : m_next.Utf8Rows();
    }
    bool BeginTask(int taskStringId, int64_t range) override {
        return m_next.BeginTask(taskStringId, range);
    }
    void SetProgressPosition(int64_t position) override { m_next.SetProgressPosition(position); }
    void EndTask() override { m_next.EndTask(); }
    void RefreshStatus() override { m_next.RefreshStatus(); }
    void JobFinished() override { m_next.JobFinished(); }

    // Writes the report (after a message on a fault: false).
    bool WriteReport(const std::string& path, TableFormat format);
    // Writes the kept results as a table into `path`, or to stdout when it
    // is empty (false after a message on a fault).
    bool WriteResults(const std::string& path, TableFormat format, int shingleLength);

private:
    IJobReporter& m_next;
    bool m_keepTexts;
    std::optional<int> m_shingleLength;
    std::vector<ResultRow> m_rows;
    std::vector<std::pair<int, int>> m_numbers; // number and length of every row
    std::vector<ShingleSet> m_sets;
};

struct FolderCheckResult;
struct SimilarityOptions;

// The report of `dedupe`: every source file with "kept", "left out",
// "unreadable" or "not reached"; for a file left out, the kept file before it
// most similar to it and the similarity (100 for the identical-text method).
bool WriteDedupeReport(const std::string& path, const std::string& source,
                       const FolderCheckResult& result, const SimilarityOptions& options);
