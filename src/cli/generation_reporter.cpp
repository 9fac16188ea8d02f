#include "cli/generation_reporter.h"

#include "platform/cp1251.h"
#include "platform/progress_text.h"

#include <cstdio>
#include <string>

namespace {
// A run shorter than this shows no progress line at all.
constexpr auto kProgressDelay = std::chrono::seconds(1);
constexpr auto kProgressInterval = std::chrono::milliseconds(200);
} // namespace

CliGenerationReporter::CliGenerationReporter(IResultWriter& writer, Text separator,
                                             TextEncoding encoding, std::atomic<bool>& running)
    : m_writer(&writer), m_running(&running),
      m_countUnrepresentable(encoding == TextEncoding::Cp1251), m_separator(std::move(separator)),
      m_encoding(TextEncoding::Utf8) {
    if (m_countUnrepresentable)
        m_separatorUnrepresentable = CountUnrepresentableCp1251(m_separator);
}

CliGenerationReporter::CliGenerationReporter(Text separator, TextEncoding encoding)
    : m_countUnrepresentable(encoding == TextEncoding::Cp1251), m_separator(std::move(separator)),
      m_encoding(encoding) {
    if (m_countUnrepresentable)
        m_separatorUnrepresentable = CountUnrepresentableCp1251(m_separator);
    AppendEncodedText(m_separator, m_encoding, m_encodedSeparator);
    const auto isLow = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
    const auto isHigh = [](char16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
    m_separatorStandsApart =
        m_encoding != TextEncoding::Utf8 ||
        (!m_separator.empty() && !isLow(m_separator.front()) && !isHigh(m_separator.back()));
}

void CliGenerationReporter::AppendRows(std::vector<ResultRow>&& rows) {
    m_rows += static_cast<int64_t>(rows.size());
    if (m_writer != nullptr) {
        for (const auto& row : rows) {
            if (m_writeError != 0)
                return;
            if (m_countUnrepresentable)
                m_unrepresentable +=
                    CountUnrepresentableCp1251(row.Content) + m_separatorUnrepresentable;
            m_writeError = m_writer->Add(row.Content).error;
            if (m_writeError != 0)
                m_running->store(false); // the run ends; what is written stays
        }
        return;
    }
    if (m_failed)
        return;
    if (m_countUnrepresentable) {
        for (const auto& row : rows)
            m_unrepresentable +=
                CountUnrepresentableCp1251(row.Content) + m_separatorUnrepresentable;
    }
    // Each batch is encoded straight into one reused buffer and written with
    // one call. Texts and separators are encoded apart, which gives the bytes
    // of encoding the batch joined unless a surrogate pair could form across
    // a join (an empty separator, or one with a surrogate at an end); such a
    // separator takes the joined way.
    m_buffer.clear();
    if (m_separatorStandsApart) {
        for (const auto& row : rows) {
            AppendEncodedText(row.Content, m_encoding, m_buffer);
            m_buffer += m_encodedSeparator;
        }
    } else {
        Text chunk;
        for (const auto& row : rows) {
            chunk += row.Content;
            chunk += m_separator;
        }
        AppendEncodedText(chunk, m_encoding, m_buffer);
    }
    ClearProgressLine();
    if (!WriteStdout(m_buffer))
        m_failed = true;
}

IUtf8RowSink* CliGenerationReporter::Utf8Rows() {
    const bool plainUtf8 =
        m_writer != nullptr
            ? m_writer->TakesUtf8()
            : m_encoding == TextEncoding::Utf8 && !m_countUnrepresentable && m_separatorStandsApart;
    if (!plainUtf8)
        return nullptr;
    m_buffer.clear();
    return this;
}

void CliGenerationReporter::EndUtf8Row() {
    ++m_rows;
    if (m_writer != nullptr) {
        // The writer keeps a buffer of its own.
        if (m_writeError == 0) {
            m_writeError = m_writer->AddUtf8(m_buffer).error;
            if (m_writeError != 0)
                m_running->store(false); // the run ends; what is written stays
        }
        m_buffer.clear();
        return;
    }
    m_buffer += m_encodedSeparator;
    // Written in pieces that stay in the processor's cache.
    constexpr size_t kFlushBytes = size_t{1} << 17;
    if (m_buffer.size() >= kFlushBytes)
        FlushUtf8Rows();
}

void CliGenerationReporter::FlushUtf8Rows() {
    if (m_buffer.empty())
        return;
    if (!m_failed) {
        ClearProgressLine();
        if (!WriteStdout(m_buffer))
            m_failed = true;
    }
    m_buffer.clear();
}

bool CliGenerationReporter::BeginTask(int /*taskStringId*/, int64_t range) {
    m_range = ProgressBarRange(range);
    m_start = m_lastProgress = Clock::now();
    m_showProgress = !m_progressHidden && StderrIsTerminal() && m_range > 0;
    return true;
}

void CliGenerationReporter::SetProgressPosition(int64_t position) {
    if (!m_showProgress)
        return;
    const auto now = Clock::now();
    if (now - m_start < kProgressDelay || now - m_lastProgress < kProgressInterval)
        return;
    m_lastProgress = now;
    const double fraction = static_cast<double>(position) / m_range;
    const double seconds = std::chrono::duration<double>(now - m_start).count();
    // The speed counts the texts kept; the time left follows the bar.
    const std::string tail = ProgressTail(m_rows, fraction, seconds);
    std::fprintf(stderr, "\rГенерация... %d%%%s\033[K", static_cast<int>(100.0 * fraction),
                 tail.c_str());
    std::fflush(stderr);
    m_progressShown = true;
}

void CliGenerationReporter::ClearProgressLine() {
    if (!m_progressShown)
        return;
    std::fputs("\r\033[K", stderr);
    m_progressShown = false;
}

void CliGenerationReporter::EndTask() {
    ClearProgressLine();
    m_showProgress = false;
}

void CliGenerationReporter::JobFinished() {
    ClearProgressLine();
    if (m_writer == nullptr && !FlushStdout())
        m_failed = true;
}
