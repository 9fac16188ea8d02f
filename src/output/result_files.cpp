// Result files. One-file saves build the whole file in memory (one byte per
// character in Windows-1251) and replace the target atomically. Many-file
// saves write each file atomically as one batch, synced together rather than
// file by file; with auto-save the earlier series is measured first and its
// surplus deleted only after the new series is on disk, which leaves the
// same files as deleting first but loses nothing when a write fails half-way.

#include "output/result_files.h"

#include "platform/cp1251.h"
#include "platform/text_file.h"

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

WriteStatus SaveResultsToOneFile(const std::string& path, ResultTextsView results,
                                 TextView effectiveSeparator, TextEncoding encoding,
                                 SaveProgress* progress) {
    if (results.empty())
        return {ENODATA};
    const std::string separator = EncodeText(effectiveSeparator, encoding);
    std::string bytes;
    for (size_t i = 0; i < results.size(); ++i) {
        bytes += EncodeText(results[i], encoding);
        bytes += separator;
        if (progress && !progress->Continue(static_cast<int64_t>(i + 1)))
            return {};
    }
    const WriteStatus written = WriteFileAtomically(path, bytes);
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

    int64_t previousCount = 0;
    if (previous == PreviousSeries::Delete) {
        while (PathExists(JoinPath(folder, ResultFileName(previousCount, prefix, suffix))))
            ++previousCount;
    }

    const std::string separator = EncodeText(effectiveSeparator, encoding);
    FileWriteBatch batch;
    for (size_t i = 0; i < results.size(); ++i) {
        const std::string path =
            JoinPath(folder, ResultFileName(static_cast<int64_t>(i), prefix, suffix));
        if (const WriteStatus written =
                batch.Write(path, EncodeText(results[i], encoding) + separator);
            !written) {
            batch.Finish(); // the files written before the fault stay
            return written;
        }
        if (progress && !progress->Continue(static_cast<int64_t>(i + 1))) {
            // Stopped: what is written is put in place and stays.
            const WriteStatus committed = batch.Finish();
            progress->FilesWritten = batch.Placed();
            return committed;
        }
    }
    const WriteStatus committed = batch.Finish();
    if (progress)
        progress->FilesWritten = batch.Placed();
    if (!committed)
        return committed;

    for (auto i = static_cast<int64_t>(results.size()); i < previousCount; ++i)
        ::unlink(JoinPath(folder, ResultFileName(i, prefix, suffix)).c_str());
    return {};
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
