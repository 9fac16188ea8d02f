#pragma once
// The folder uniqueness check: every file of a source folder is read as a
// text and offered to one fresh filter, and each file whose text the filter
// accepts is copied into a destination folder. The source is never changed;
// files of the same name in the destination are replaced, others stay.
//
// RunFolderCheck runs on whichever thread calls it (the dialog's worker, the
// command line), reports progress through a callback on that thread and
// checks a stop flag once per file. Faults are values, never exceptions.

#include "platform/file_writer.h"
#include "platform/text_file.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The number of regular files directly inside a folder (sub-folders are
// neither counted nor entered, temporary files of the program's own saves
// are not texts), or -1 when the path is not a folder.
int64_t CountFiles(const std::string& folder);

// The check's own deletion options (not the generation settings').
struct FolderCheckOptions {
    int Method = 0; // 0 = exact matches, 1 = shingle method
    int ShingleLength = 7;
    int AllowedPercent = 20;

    bool operator==(const FolderCheckOptions&) const = default;
};

enum class FolderCheckFault {
    None,
    BadSource,      // 443 "Некорректная исходная папка"
    BadDestination, // 444 "Некорректная папка назначения."
    SameFolders, // 445 "Ошибка: исходная папка совпадает с папкой назначения."
};

// The string number of a fault's message; 0 for None.
int FolderCheckMessageId(FolderCheckFault fault);

// String number of the question asked before writing into a folder that
// already holds files (446, Yes/No).
constexpr int kDestinationNotEmptyStringId = 446;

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

    static constexpr size_t kMaxListedFaults = FileWriteBatch::kMaxRecordedFaults;
};

// Called after every file with the files processed so far and the total.
using FolderCheckProgress = std::function<void(int64_t processed, int64_t total)>;

// Runs the check: CheckFolders first (a fault is returned before anything is
// read or written), then the source's files in order of their names while
// `running` stays set. A file that cannot be read, or whose copy cannot be
// written, is skipped and still counted. A kept file is copied whole, byte
// for byte (bytes after a zero byte too, although the text compared ends
// there), through a temporary file, so a failed write never leaves a
// damaged file in the destination. Files named like the temporary files of
// the program's saves are left out of the source; stale ones in the
// destination are removed.
FolderCheckResult RunFolderCheck(std::string source, std::string destination,
                                 const FolderCheckOptions& options,
                                 const std::atomic<bool>& running,
                                 const FolderCheckProgress& progress = {});
