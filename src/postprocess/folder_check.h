#pragma once
// The folder uniqueness check: every file of a source folder is read as a
// text and offered to one fresh filter, and each file whose text the filter
// accepts is copied into a destination folder. The source is never changed;
// files of the same name in the destination are replaced, others stay.
//
// RunFolderCheck runs on whichever thread calls it (the dialog's worker, the
// command line), reports progress through a callback on that thread and
// looks at its stop token once per file. Faults are values, never exceptions.

#include "platform/file_writer.h"
#include "platform/task.h"
#include "platform/text_file.h"
#include "postprocess/similarity_options.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The number of regular files directly inside a folder (sub-folders are
// neither counted nor entered, temporary files of the program's own saves
// are not texts), or -1 when the path is not a folder.
int64_t CountFiles(const std::string& folder);

// The names of those files, sorted by their bytes (the order of a check);
// false when the folder cannot be listed.
bool ListFolderFiles(const std::string& folder, std::vector<std::string>& names);

enum class FolderCheckFault {
    None,
    BadSource,      // 443 "Некорректная исходная папка"
    BadDestination, // 444 "Некорректная папка назначения."
    SameFolders, // 445 "Ошибка: исходная папка совпадает с папкой назначения."
};

// The string number of a fault's message; 0 for None.
int FolderCheckMessageId(FolderCheckFault fault);

// The checks made before a run: trailing path separators are removed from
// both folders (in place); then the source must be an existing folder, the
// destination too, and the two must not be the same folder (equal strings,
// or two names of one folder).
FolderCheckFault CheckFolders(std::string& source, std::string& destination);

// A source file that could not be read, and why.
struct FolderReadFault {
    std::string Path;
    FileReadStatus Status;
};

// What the check decided about one source file.
enum class FolderFileOutcome : uint8_t {
    NotReached, // the check stopped before it
    Kept,       // accepted by the filter (copied, unless the write failed)
    LeftOut,    // identical or too similar to a file kept before it
    Unreadable,
};

struct FolderCheckResult {
    FolderCheckFault Fault = FolderCheckFault::None;
    int64_t Total = 0;     // files found in the source
    int64_t Processed = 0; // files done before the end or Stop
    int64_t Copied = 0;
    int64_t Unreadable = 0;    // source files that could not be read (skipped)
    int64_t WriteFailures = 0; // accepted files that could not be written
    int FirstWriteError = 0;   // errno of the first failed write, 0 when none
    bool Stopped = false;
    // The first kMaxListedFaults files of each kind, in the order met.
    std::vector<FolderReadFault> ReadFaults;
    std::vector<FileFault> WriteFaults;
    // Every source file's name, in the order checked, and its outcome.
    std::vector<std::string> Files;
    std::vector<FolderFileOutcome> Outcomes;

    static constexpr size_t kMaxListedFaults = FileWriteBatch::kMaxRecordedFaults;
};

// Runs the check: CheckFolders first (a fault is returned before anything is
// read or written), then the source's files in order of their names until a
// stop is requested; `progress` hears the files processed of all files after
// every file. A file that cannot be read, or whose copy cannot be
// written, is skipped and still counted. A kept file is copied whole, byte
// for byte (bytes after a zero byte too, although the text compared ends
// there), through a temporary file, so a failed write never leaves a
// damaged file in the destination. Files named like the temporary files of
// the program's saves are left out of the source; stale ones in the
// destination are removed.
FolderCheckResult RunFolderCheck(std::string source, std::string destination,
                                 const SimilarityOptions& options, StopToken stop,
                                 const ProgressCallback& progress = {});
