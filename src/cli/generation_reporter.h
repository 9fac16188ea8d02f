#pragma once
// How verbosa-cli shows a generation job: rows go to stdout, or to a file
// writer, as they arrive (each followed by the separator), so a run needs
// no more memory than one batch; a progress line (percent, texts per second,
// time left) appears on stderr when it is a terminal and the run takes a
// while.

#include "cli/cli_io.h"
#include "generation/job_reporter.h"
#include "output/result_files.h"

#include <atomic>
#include <chrono>
#include <vector>

class CliGenerationReporter final : public IJobReporter, private IUtf8RowSink {
public:
    // Rows go to stdout. In Windows-1251 the characters it cannot hold are
    // counted, as for files.
    CliGenerationReporter(Text separator, TextEncoding encoding);
    // Rows go to the writer; the first failed write clears `running`, which
    // ends the run. The count of characters Windows-1251 cannot hold is kept
    // when that is the files' encoding.
    CliGenerationReporter(IResultWriter& writer, Text separator, TextEncoding encoding,
                          std::atomic<bool>& running);

    void AppendRows(std::vector<ResultRow>&& rows) override;
    // Rows to stdout in UTF-8 come as bytes when the separator stands apart,
    // and so do rows to a writer that takes them (TakesUtf8).
    IUtf8RowSink* Utf8Rows() override;
    bool BeginTask(int taskStringId, int64_t range) override;
    void SetProgressPosition(int64_t position) override;
    void EndTask() override;
    void RefreshStatus() override {}
    void JobFinished() override;
    // No progress line even on a terminal (--quiet).
    void HideProgress() { m_progressHidden = true; }

    // True when writing to stdout failed.
    bool Failed() const { return m_failed; }
    // The fault of the first failed write to the writer (0 when none), and
    // the characters written as "?" (to the writer or to stdout).
    int WriteError() const { return m_writeError; }
    size_t Unrepresentable() const { return m_unrepresentable; }

private:
    using Clock = std::chrono::steady_clock;
    std::string& Utf8Buffer() override { return m_buffer; }
    void EndUtf8Row() override;
    void FlushUtf8Rows() override;
    void ClearProgressLine();

    IResultWriter* m_writer = nullptr;
    std::atomic<bool>* m_running = nullptr;
    int m_writeError = 0;
    bool m_countUnrepresentable = false;
    size_t m_separatorUnrepresentable = 0;
    size_t m_unrepresentable = 0;
    Text m_separator;
    TextEncoding m_encoding;
    std::string m_encodedSeparator;
    bool m_separatorStandsApart = true;
    std::string m_buffer; // one batch of rows, encoded
    bool m_failed = false;

    bool m_progressHidden = false;
    bool m_showProgress = false;
    int64_t m_rows = 0; // texts received so far
    bool m_progressShown = false;
    int m_range = 0;
    Clock::time_point m_start;
    Clock::time_point m_lastProgress;
};
