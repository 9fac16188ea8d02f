#pragma once
// How verbosa-cli shows a generation job: rows go to stdout as they arrive
// (each followed by the separator) or are collected for files; a progress
// line appears on stderr when it is a terminal and the run takes a while.

#include "cli/cli_io.h"
#include "generation/job_reporter.h"

#include <chrono>
#include <vector>

class CliGenerationReporter final : public IJobReporter {
public:
    enum class Mode { Stream, Collect };
    CliGenerationReporter(Mode mode, Text separator, OutputEncoding encoding);

    void AppendRows(std::vector<ResultRow>&& rows) override;
    bool BeginTask(int taskStringId, int64_t range) override;
    void SetProgressPosition(int position) override;
    void EndTask() override;
    void RefreshStatus() override {}
    void JobFinished() override;

    // True when writing to stdout failed.
    bool Failed() const { return m_failed; }
    const std::vector<Text>& Collected() const { return m_collected; }
    // Every collected text followed by the separator.
    Text JoinedCollected() const;

private:
    using Clock = std::chrono::steady_clock;
    void ClearProgressLine();

    Mode m_mode;
    Text m_separator;
    OutputEncoding m_encoding;
    std::string m_encodedSeparator;
    bool m_separatorStandsApart = true;
    std::string m_buffer; // one batch of rows, encoded
    bool m_failed = false;
    std::vector<Text> m_collected;

    bool m_showProgress = false;
    bool m_progressShown = false;
    int m_range = 0;
    Clock::time_point m_start;
    Clock::time_point m_lastProgress;
};
