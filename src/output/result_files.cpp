// Result files. One-file saves stream the encoded texts into the target's
// temporary file, which replaces the target when complete. Many-file
// saves write each file atomically as one batch, synced together rather than
// file by file; with auto-save the earlier series is measured first and its
// surplus deleted only after the new series is on disk, which leaves the
// same files as deleting first but loses nothing when a write fails half-way.

#include "output/result_files.h"

#include "platform/cp1251.h"
#include "platform/text_file.h"
#include "resources/string_ids.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char16_t kUntitled[] = u"Untitled";

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

Text ResultFileName(int64_t i, TextView prefix, TextView suffix) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%07lld", static_cast<long long>(i));
    const Text number = AsciiToText(digits);
    if (prefix.empty() && suffix.empty())
        return u"result" + number + u".txt";
    return Text(prefix) + number + Text(suffix);
}

Text ProjectName(TextView projectPath) {
    const size_t slash = projectPath.rfind(u'/');
    TextView name = slash == TextView::npos ? projectPath : projectPath.substr(slash + 1);
    const size_t dot = name.rfind(u'.');
    if (dot != TextView::npos && dot > 0)
        name = name.substr(0, dot);
    // The name becomes a folder inside the target folder; "." and ".." would
    // point elsewhere.
    if (name.empty() || name == u"." || name == u"..")
        return kUntitled;
    return Text(name);
}

std::string JoinPath(const std::string& folder, TextView name) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path + PathFromText(name);
}

std::string WithTextExtension(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        return path;
    return path + ".txt";
}

ResultOneFileWriter::ResultOneFileWriter(TextView effectiveSeparator, TextEncoding encoding)
    : m_separator(effectiveSeparator), m_encoding(encoding) {}

WriteStatus ResultOneFileWriter::Open(const std::string& path) {
    m_buffer.clear();
    m_held.clear();
    m_count = 0;
    const WriteStatus opened = m_file.Open(path);
    m_error = opened.error;
    return opened;
}

// Encodes a piece into the buffer. In UTF-8 a surrogate pair split between
// two pieces must be encoded as one character, so a high surrogate at the
// end of a piece waits for the next.
WriteStatus ResultOneFileWriter::AddEncoded(TextView text) {
    if (m_error != 0)
        return {m_error};
    Text piece;
    if (!m_held.empty()) {
        piece = m_held + Text(text);
        m_held.clear();
        text = piece;
    }
    if (m_encoding == TextEncoding::Utf8 && !text.empty() && text.back() >= 0xD800 &&
        text.back() <= 0xDBFF) {
        m_held.assign(1, text.back());
        text.remove_suffix(1);
    }
    AppendEncodedText(text, m_encoding, m_buffer);
    constexpr size_t kFlushBytes = size_t{1} << 20;
    return m_buffer.size() >= kFlushBytes ? Flush() : WriteStatus{};
}

WriteStatus ResultOneFileWriter::Flush() {
    if (m_error == 0 && !m_buffer.empty())
        m_error = m_file.Append(m_buffer).error;
    m_buffer.clear();
    return {m_error};
}

WriteStatus ResultOneFileWriter::Add(TextView text) {
    if (const WriteStatus added = AddEncoded(text); !added)
        return added;
    ++m_count;
    return AddEncoded(m_separator);
}

bool ResultOneFileWriter::TakesUtf8() const {
    const auto isSurrogate = [](char16_t c) { return c >= 0xD800 && c <= 0xDFFF; };
    return m_encoding == TextEncoding::Utf8 && m_held.empty() && !m_separator.empty() &&
           !isSurrogate(m_separator.front()) && !isSurrogate(m_separator.back());
}

WriteStatus ResultOneFileWriter::AddUtf8(std::string_view text) {
    if (m_error != 0)
        return {m_error};
    m_buffer += text;
    ++m_count;
    AppendEncodedText(m_separator, m_encoding, m_buffer);
    constexpr size_t kFlushBytes = size_t{1} << 20;
    return m_buffer.size() >= kFlushBytes ? Flush() : WriteStatus{};
}

WriteStatus ResultOneFileWriter::Commit() {
    if (m_error == 0 && m_count == 0) {
        m_file.Abandon(); // nothing to save: the old file stays, a new name is not created
        m_error = ENODATA;
    }
    if (m_error == 0 && !m_held.empty()) {
        AppendEncodedText(m_held, m_encoding, m_buffer);
        m_held.clear();
    }
    if (const WriteStatus flushed = Flush(); !flushed)
        return flushed;
    m_error = m_file.Commit().error;
    return {m_error};
}

ResultSeriesWriter::ResultSeriesWriter(std::string folder, TextView effectiveSeparator,
                                       TextView prefix, TextView suffix, PreviousSeries previous,
                                       TextEncoding encoding)
    : m_folder(std::move(folder)), m_prefix(prefix), m_suffix(suffix),
      m_separator(EncodeText(effectiveSeparator, encoding)), m_encoding(encoding) {
    if (previous == PreviousSeries::Delete && !m_folder.empty()) {
        while (PathExists(JoinPath(m_folder, ResultFileName(m_previousCount, m_prefix, m_suffix))))
            ++m_previousCount;
    }
}

WriteStatus ResultSeriesWriter::Add(TextView text) {
    if (m_error != 0)
        return {m_error};
    const std::string path = JoinPath(m_folder, ResultFileName(m_next++, m_prefix, m_suffix));
    m_error = m_batch.Write(path, EncodeText(text, m_encoding) + m_separator).error;
    return {m_error};
}

WriteStatus ResultSeriesWriter::Finish(bool complete) {
    const WriteStatus committed = m_batch.Finish();
    if (m_error != 0)
        return {m_error};
    if (m_next == 0)
        return {ENODATA}; // nothing written, and the earlier series stays
    if (!committed || !complete)
        return committed;
    for (int64_t i = m_next; i < m_previousCount; ++i)
        ::unlink(JoinPath(m_folder, ResultFileName(i, m_prefix, m_suffix)).c_str());
    m_previousCount = 0;
    return {};
}

WriteStatus SaveResultsToOneFile(const std::string& path, ResultTextsView results,
                                 TextView effectiveSeparator, TextEncoding encoding,
                                 SaveProgress* progress) {
    if (results.empty())
        return {ENODATA};
    ResultOneFileWriter writer(effectiveSeparator, encoding);
    if (const WriteStatus opened = writer.Open(path); !opened)
        return opened;
    for (size_t i = 0; i < results.size(); ++i) {
        if (const WriteStatus added = writer.Add(results[i]); !added)
            return added;
        if (progress &&
            !progress->Continue(static_cast<int64_t>(i + 1), static_cast<int64_t>(results.size())))
            return {}; // stopped: the writer leaves the previous file as it was
    }
    const WriteStatus written = writer.Commit();
    if (written && progress)
        progress->FilesWritten = 1;
    return written;
}

WriteStatus SaveResultsToManyFiles(const std::string& folder, ResultTextsView results,
                                   TextView effectiveSeparator, TextView prefix, TextView suffix,
                                   PreviousSeries previous, TextEncoding encoding,
                                   SaveProgress* progress) {
    if (folder.empty())
        return {};
    if (results.empty())
        return {ENODATA};
    ResultSeriesWriter writer(folder, effectiveSeparator, prefix, suffix, previous, encoding);
    bool complete = true;
    for (size_t i = 0; i < results.size(); ++i) {
        if (const WriteStatus written = writer.Add(results[i]); !written) {
            writer.Finish(false); // the files written before the fault stay
            return written;
        }
        if (progress && !progress->Continue(static_cast<int64_t>(i + 1),
                                            static_cast<int64_t>(results.size()))) {
            complete = false; // stopped: what is written is put in place and stays
            break;
        }
    }
    const WriteStatus committed = writer.Finish(complete);
    if (progress)
        progress->FilesWritten = writer.Placed();
    return committed;
}

int SaveMessage(const WriteStatus& status, int failedMessage) {
    if (status)
        return Ids::kResultsSaved;
    return status.error == ENODATA ? Ids::kNothingToSave : failedMessage;
}

size_t CountUnrepresentable(ResultTextsView results, TextView effectiveSeparator,
                            TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8 || results.empty())
        return 0;
    size_t lost = CountUnrepresentableCp1251(effectiveSeparator) * results.size();
    for (size_t i = 0; i < results.size(); ++i)
        lost += CountUnrepresentableCp1251(results[i]);
    return lost;
}
