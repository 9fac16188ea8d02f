// The folder uniqueness check.
//
// The source is listed once, sorted by name (the byte order of the names),
// so that of two similar files the one whose name sorts first survives.
// Only regular files are read (a link to one counts as one): reading a pipe
// or a device could block the run forever. The decision is made on the file
// as a text (Windows-1251, or UTF-8 when the file is UTF-8, up to a first
// zero byte), the copy is of the file's bytes as they are, all of them: a
// copy that dropped what follows a zero byte would lose data. Files named
// like the temporary files of a save (left by an interrupted run) are not
// texts and are never read. The copies are
// written as one batch on a writer thread of their own (FileWriteQueue): each
// is complete before it is renamed into place, and they reach the disk with
// a few syncs instead of one per file.

#include "postprocess/folder_check.h"

#include "platform/file_write_queue.h"
#include "platform/ordered_pipeline.h"
#include "platform/text_file.h"
#include "postprocess/make_filter.h"
#include "resources/string_ids.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace {

// Files read and digested ahead of the decisions at most; bounds the memory
// of the run to that many files. Decisions are taken in runs of half as
// many, so that the next run is read while one is decided.
constexpr size_t kFilesPreparedAhead = 64;
constexpr size_t kFilesDecidedAtOnce = kFilesPreparedAhead / 2;

bool IsFolder(const std::string& path, struct stat* info = nullptr) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    if (info != nullptr)
        *info = st;
    return true;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

void RemoveTrailingSeparators(std::string& path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
}

} // namespace

bool ListFolderFiles(const std::string& folder, std::vector<std::string>& names) {
    names.clear();
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || IsTemporaryFileName(name))
            continue;
        // The listing's own file type saves a stat per file; links and
        // entries of file systems that give no type are looked up.
        if (entry->d_type == DT_REG) {
            names.push_back(name);
            continue;
        }
        if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
            continue;
        struct stat st {};
        if (::stat(JoinPath(folder, name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return true;
}

int64_t CountFiles(const std::string& folder) {
    if (!IsFolder(folder))
        return -1;
    std::vector<std::string> names;
    if (!ListFolderFiles(folder, names))
        return -1;
    return static_cast<int64_t>(names.size());
}

int FolderCheckMessageId(FolderCheckFault fault) {
    switch (fault) {
    case FolderCheckFault::BadSource:
        return Ids::kFolderCheckBadSource;
    case FolderCheckFault::BadDestination:
        return Ids::kFolderCheckBadDestination;
    case FolderCheckFault::SameFolders:
        return Ids::kFolderCheckSameFolders;
    case FolderCheckFault::None:
        break;
    }
    return 0;
}

FolderCheckFault CheckFolders(std::string& source, std::string& destination) {
    RemoveTrailingSeparators(source);
    RemoveTrailingSeparators(destination);
    struct stat sourceInfo {};
    struct stat destinationInfo {};
    if (!IsFolder(source, &sourceInfo))
        return FolderCheckFault::BadSource;
    if (!IsFolder(destination, &destinationInfo))
        return FolderCheckFault::BadDestination;
    if (source == destination || (sourceInfo.st_dev == destinationInfo.st_dev &&
                                  sourceInfo.st_ino == destinationInfo.st_ino))
        return FolderCheckFault::SameFolders;
    return FolderCheckFault::None;
}

FolderCheckResult RunFolderCheck(std::string source, std::string destination,
                                 const SimilarityOptions& options, StopToken stop,
                                 const ProgressCallback& progress) {
    FolderCheckResult result;
    result.Fault = CheckFolders(source, destination);
    if (result.Fault != FolderCheckFault::None)
        return result;

    std::vector<std::string> names;
    if (!ListFolderFiles(source, names)) {
        result.Fault = FolderCheckFault::BadSource;
        return result;
    }
    result.Total = static_cast<int64_t>(names.size());
    result.Outcomes.assign(names.size(), FolderFileOutcome::NotReached);

    // Reading a file and making its digest runs on a helper thread ahead of
    // the decisions, which are taken one file at a time in the order of the
    // names; the copies are written on a third thread. Each file costs a
    // dozen system calls, so the three share the two cores evenly.
    struct PreparedFile {
        FileReadStatus read;
        std::string bytes;
        FilterDigest digest;
    };
    const auto filter = MakeFilter(options);
    // The copies are synced together at the end rather than one by one.
    FileWriteQueue copies;
    std::vector<PreparedFile> slots(kFilesPreparedAhead);
    const auto prepare = [&](uint64_t index, size_t slot) {
        PreparedFile& file = slots[slot];
        file.read = ReadFileBytesLimited(JoinPath(source, names[index]), file.bytes);
        if (file.read.ok())
            file.digest = filter->MakeDigest(DecodeTextFileBytes(file.bytes));
    };
    // Decisions are taken a run of files at a time, which lets the filter
    // spread the comparisons with the kept texts over two threads.
    std::vector<FilterDigest> runDigests;
    std::vector<uint8_t> unique;
    const auto consumeRun = [&](uint64_t first, size_t ready) -> OrderedRunDone {
        runDigests.clear();
        for (size_t i = 0; i < ready; ++i) {
            PreparedFile& file = slots[(first + i) % kFilesPreparedAhead];
            if (file.read.ok())
                runDigests.push_back(std::move(file.digest));
        }
        filter->DecideInOrder(runDigests, unique);
        size_t decision = 0;
        for (size_t i = 0; i < ready; ++i) {
            if (stop.StopRequested()) {
                result.Stopped = true;
                return {i, false};
            }
            PreparedFile& file = slots[(first + i) % kFilesPreparedAhead];
            if (!file.read.ok()) {
                if (result.ReadFaults.size() < FolderCheckResult::kMaxListedFaults)
                    result.ReadFaults.push_back({JoinPath(source, names[first + i]), file.read});
                ++result.Unreadable;
                result.Outcomes[first + i] = FolderFileOutcome::Unreadable;
            } else if (unique[decision++] != 0) {
                copies.Write(JoinPath(destination, names[first + i]), std::move(file.bytes));
                result.Outcomes[first + i] = FolderFileOutcome::Kept;
            } else {
                result.Outcomes[first + i] = FolderFileOutcome::LeftOut;
            }
            file = PreparedFile();
            ++result.Processed;
            if (progress)
                progress(result.Processed, result.Total);
        }
        return {ready, true};
    };
    RunOrderedInRuns(names.size(), kFilesPreparedAhead, OrderedPreparers::Both, kFilesDecidedAtOnce,
                     prepare, consumeRun);
    const WriteStatus committed = copies.Finish();
    result.FirstWriteError = copies.FirstWriteError();
    if (!committed && result.FirstWriteError == 0)
        result.FirstWriteError = committed.error;
    result.Copied = copies.Placed();
    result.Files = std::move(names);
    result.WriteFailures = copies.Failed();
    result.WriteFaults = copies.Faults();
    return result;
}
