#pragma once
// Writing result texts to disk: all into one file, or one file per result
// with numbered names. Files are Windows-1251 by default (UTF-8 when asked),
// without a byte-order mark, every text followed by the separator (pass
// EffectiveSeparator of the stored one). Each file is written atomically, so
// a failed write leaves the previous file as it was.

#include "output/result_texts_view.h"
#include "platform/file_writer.h"
#include "platform/task.h"
#include "platform/text.h"
#include "platform/text_file.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The name of result number i (from 0): prefix + the number zero-padded to
// seven digits + suffix, or "result" + number + ".txt" when both are empty.
// Numbers of ten million and more take as many digits as they need.
Text ResultFileName(int64_t i, TextView prefix, TextView suffix);

// The name a project gives its auto-save subfolder: the file name after the
// last "/" without the part from its last dot on (a leading dot stays);
// "Untitled" for a project that was never saved (an empty path or the path
// "Untitled") and for names that would not name a folder of their own.
Text ProjectName(TextView projectPath);

// A path joined from a folder and a file name.
std::string JoinPath(const std::string& folder, TextView name);

// The name the save-file dialog gives: ".txt" appended when there is no dot
// after the last "/".
std::string WithTextExtension(const std::string& path);

// Writers that take the texts of a run one by one, in order, as they come,
// so that a run of any length is written without holding its texts.
class IResultWriter {
public:
    virtual ~IResultWriter() = default;
    // Writes the text followed by the separator; after a fault every call
    // returns it and writes nothing.
    virtual WriteStatus Add(TextView text) = 0;
    // Whether AddUtf8 may be used: the texts are written in UTF-8 and give
    // the bytes of Add when they come already encoded.
    virtual bool TakesUtf8() const { return false; }
    // Add for a text already encoded as UTF-8 (of a text without a lone
    // surrogate). Only while TakesUtf8.
    virtual WriteStatus AddUtf8(std::string_view text) {
        (void)text;
        return {EINVAL};
    }
};

// All texts, each followed by the separator, into one file, replaced only by
// Commit (see FileStreamWriter): a writer destroyed before Commit leaves the
// previous file as it was. The bytes equal those of encoding the joined
// texts at once. Commit without a single text fails with ENODATA and leaves
// the file as it was (a missing one is not created).
class ResultOneFileWriter final : public IResultWriter {
public:
    ResultOneFileWriter(TextView effectiveSeparator, TextEncoding encoding);
    WriteStatus Open(const std::string& path);
    WriteStatus Add(TextView text) override;
    // In UTF-8, when nothing waits for its pair and the separator has no
    // surrogate at either end, so that texts and separators encode apart.
    bool TakesUtf8() const override;
    WriteStatus AddUtf8(std::string_view text) override;
    WriteStatus Commit();

private:
    WriteStatus AddEncoded(TextView text);
    WriteStatus Flush();

    Text m_separator;
    TextEncoding m_encoding;
    FileStreamWriter m_file;
    std::string m_buffer;
    Text m_held;         // a high surrogate at the end of what came, waiting for its pair
    int64_t m_count = 0; // texts added
    int m_error = 0;
};

// Result i, followed by the separator, into ResultFileName(i) in a folder,
// for i = 0, 1, … as texts come; the files are written as one
// FileWriteBatch (synced together). The first failed write is kept and
// ends the series. With PreviousSeries::Delete, the files of the earlier
// series (numbers 0, 1, … up to the first missing one, counted when the
// writer is made) that this run does not replace are deleted by
// Finish(true) once every write succeeded; a file that refuses deletion is
// skipped. After a failed write, or Finish(false) (a stop), the earlier
// files not yet replaced stay; when no text came at all, Finish fails with
// ENODATA and the earlier series stays whole. Stale temporary files of
// earlier saves in the folder are removed with the first file written.
// What happens to an earlier numbered series in the folder.
enum class PreviousSeries {
    Keep,   // interactive saves: files are overwritten, nothing is deleted
    Delete, // auto-save: the old series goes, so the folder holds this run only
};
class ResultSeriesWriter final : public IResultWriter {
public:
    ResultSeriesWriter(std::string folder, TextView effectiveSeparator, TextView prefix,
                       TextView suffix, PreviousSeries previous, TextEncoding encoding);
    WriteStatus Add(TextView text) override;
    // Puts every written file in place; returns the first fault of the
    // series (a failed write, else a failed commit).
    WriteStatus Finish(bool complete);
    int64_t Placed() const { return m_batch.Placed(); }
    // The files that failed, with their faults (FileWriteBatch::Faults).
    const std::vector<FileFault>& Faults() const { return m_batch.Faults(); }

private:
    std::string m_folder;
    Text m_prefix;
    Text m_suffix;
    std::string m_separator; // encoded
    TextEncoding m_encoding;
    int64_t m_previousCount = 0;
    int64_t m_next = 0;
    int m_error = 0;
    FileWriteBatch m_batch;
};

// A save as a task: its control (a default one cannot be stopped) reports
// the texts done of all texts after every text, and the save sets what it
// did. A save asked to stop ends after the text in hand: the files already
// written stay, and the one-file save leaves the previous file untouched.
struct SaveProgress {
    TaskControl Control;
    // Set by the save.
    bool Stopped = false;
    int64_t FilesWritten = 0;

    // Reports `done` texts of `total`; false when the save is to end now.
    bool Continue(int64_t done, int64_t total) {
        Control.Report(done, total);
        if (Control.StopRequested())
            Stopped = true;
        return !Stopped;
    }
};

// Writes every text, each followed by the separator, into one file (created
// or replaced). Fails when there is nothing to write (ENODATA; nothing is
// created) or the file
// cannot be written (the reason's errno); the previous file then stays
// untouched, as it does after a stop.
WriteStatus SaveResultsToOneFile(const std::string& path, ResultTextsView results,
                                 TextView effectiveSeparator,
                                 TextEncoding encoding = TextEncoding::Cp1251,
                                 SaveProgress* progress = nullptr);

// Writes result i, followed by the separator, to ResultFileName(i) in the
// folder, for i = 0, 1, …; stops at the first failed write and returns its
// fault. The files are written as one FileWriteBatch (synced together).
// An empty folder string does nothing and succeeds; an empty list fails
// with ENODATA and changes nothing (the earlier series stays). With
// PreviousSeries::Delete, the files of the earlier series (numbers 0, 1, …
// up to the first missing one) that this run does not replace are deleted
// once every write succeeded; a file that refuses deletion is skipped. After
// a failed write, or a stop, the earlier files not yet replaced stay, so
// nothing is lost; a stop is a success (the files written are in place).
WriteStatus SaveResultsToManyFiles(const std::string& folder, ResultTextsView results,
                                   TextView effectiveSeparator, TextView prefix, TextView suffix,
                                   PreviousSeries previous = PreviousSeries::Delete,
                                   TextEncoding encoding = TextEncoding::Cp1251,
                                   SaveProgress* progress = nullptr);

// The message of a save the user asked for: 338 when it succeeded, the
// "nothing to save" message for ENODATA, else `failedMessage`.
int SaveMessage(const WriteStatus& status, int failedMessage);

// How many characters of the results and of the separator written after each
// the encoding cannot hold (each would be written as "?"); 0 for UTF-8.
size_t CountUnrepresentable(ResultTextsView results, TextView effectiveSeparator,
                            TextEncoding encoding);
