#pragma once
// Writing whole files so that a failed write never leaves a damaged file in
// place of a good one, whatever stands at the path:
//
// - a regular file, or nothing: the bytes go to a temporary file beside it,
//   named ".<name>.verbosa-tmp-XXXXXX", which then replaces it by rename.
//   The file keeps its permissions, set-group-ID and the other mode bits
//   included (a read-only file becomes writable by its owner, as saving has
//   always done) and, where the system allows, its owner; a new file gets
//   0666 less the umask;
// - a regular file that a rename would cut from its other names (it has
//   more than one hard link), or one whose folder admits no new file: the
//   file is overwritten where it stands, carefully: the space is reserved
//   first where the size is known, so a full disk is found before a byte
//   changes, then the bytes are written, the file is cut to their length
//   and synced;
// - a symbolic link: followed to the file it names, which is written as
//   above; the link itself stays;
// - a device, a pipe or a socket: opened and written in place, never renamed
//   over ("-o /dev/null" must not turn the device into a file); a pipe that
//   nobody reads is a fault, not a wait;
// - a folder: a fault (EISDIR).
//
// The temporary files being written are registered (temp_file_registry.h),
// so that an interrupted program removes them. One left behind by a killed
// process is recognised by its name and removed by a later save into the
// same folder once nothing has written to it for a minute and no running
// save holds it (a save keeps a lock on the temporary file it streams into).
//
// Faults are values: the errno of the first thing that went wrong.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Converts to true on success, so callers that only need a yes or no keep
// treating it as a flag.
struct WriteStatus {
    int error = 0; // errno value of the fault; 0 on success

    bool ok() const { return error == 0; }
    operator bool() const { return ok(); }
};

// True for a name the writer gives its temporary files:
// ".<name>.verbosa-tmp-" and six letters or digits.
bool IsTemporaryFileName(std::string_view name);

// Removes the temporary files of saves that a killed process left in the
// folder (see above); other files are never touched.
void RemoveStaleTemporaryFiles(const std::string& folder);

// Writes a whole file as described above. On success the bytes and the
// rename are on disk (the temporary file and the folder are synced).
WriteStatus WriteFileAtomically(const std::string& path, std::string_view bytes);

// One whole file written in pieces, with the guarantees of
// WriteFileAtomically: Open resolves the target and opens its temporary
// file (or, for a device or a pipe, the target itself), Append writes the
// pieces as they come, Commit syncs the file and puts it in place. A writer
// abandoned, destroyed or reopened before Commit removes its temporary file,
// so the target stays as it was. After a fault every later call returns it.
//
// A regular file written in place (see above) takes the pieces in memory up
// to kInPlaceHeldBytes and is changed only by Commit; past that bound the
// pieces are written into it as they come, so a later fault or an interrupt
// leaves it part new.
class FileStreamWriter {
public:
    FileStreamWriter() = default;
    FileStreamWriter(const FileStreamWriter&) = delete;
    FileStreamWriter& operator=(const FileStreamWriter&) = delete;
    ~FileStreamWriter();

    WriteStatus Open(const std::string& path);
    WriteStatus Append(std::string_view bytes);
    WriteStatus Commit();
    // Gives up the file: the target stays as it was (unless an in-place
    // write already went past its held bytes).
    void Abandon();

    static constexpr size_t kInPlaceHeldBytes = size_t{64} << 20;

private:
    enum class Mode { Temporary, Special, RegularInPlace };

    int m_fd = -1;
    int m_error = 0;
    Mode m_mode = Mode::Temporary;
    int m_registration = -1; // the temporary file's handle in the registry
    std::string m_temp;
    std::string m_folder;
    std::string m_name;
    std::string m_held;      // in place: bytes not yet written into the file
    bool m_spilled = false;  // in place: bytes already went into the file
    uint64_t m_written = 0;  // in place: bytes appended so far
    unsigned m_keptMode = 0; // the mode bits the file keeps (0: a new file's)
};

// Appends bytes to a file, created when missing; links are followed, a pipe
// without a reader or a folder is a fault.
WriteStatus AppendToFile(const std::string& path, std::string_view bytes);

// What a failed file of a batch was, and why.
struct FileFault {
    std::string path;
    int error = 0;
};

// A series of whole files written atomically but made durable together: each
// file is written to its temporary file without a sync of its own; the
// pending files are synced at once (one syncfs per file system), only then
// renamed into place, and their folders synced. So a batch costs a handful
// of syncs instead of one per file, and a file is never replaced by one
// whose bytes are not on disk yet. Pending files are committed when their
// number or size passes a bound, when the oldest has waited
// kMaxPendingAgeSeconds (so that no running batch's file looks like a stale
// leftover to another save), and by Finish. Files written in place (see
// above) are written and synced at once.
//
// Before the first file goes into a folder, stale temporary files in it are
// removed. Write reports the fault of writing its own file (the target is
// then left as it was); a fault while committing (a failed sync or rename)
// is counted in Failed() and returned by Finish. Devices and pipes are
// written in place at once. The destructor finishes what is pending, but
// only Finish reports how that went. One batch belongs to one thread.
class FileWriteBatch {
public:
    FileWriteBatch() = default;
    FileWriteBatch(const FileWriteBatch&) = delete;
    FileWriteBatch& operator=(const FileWriteBatch&) = delete;
    ~FileWriteBatch();

    WriteStatus Write(const std::string& path, std::string_view bytes);

    // Commits everything pending; returns the first fault met while
    // committing in the whole batch, or success.
    WriteStatus Finish();

    // Puts the files written so far in place now (one sync for them), as
    // reaching a bound would; what comes later waits for the next commit.
    void CommitPending() { Commit(); }
    size_t PendingCount() const { return m_pending.size(); }

    // Files written so far that are in place, and files that failed (at
    // Write or while committing).
    int64_t Placed() const { return m_placed; }
    int64_t Failed() const { return m_failed; }
    // The first kMaxRecordedFaults failed files, in the order they failed.
    const std::vector<FileFault>& Faults() const { return m_faults; }

    // Bounds of what waits for a commit.
    static constexpr size_t kMaxPendingFiles = 1024;
    static constexpr uint64_t kMaxPendingBytes = uint64_t{64} << 20;
    static constexpr int kMaxPendingAgeSeconds = 20;
    static constexpr size_t kMaxRecordedFaults = 10;

private:
    struct Pending {
        std::string temp;
        std::string target; // the resolved path the temporary file replaces
        std::string path;   // as the caller named it, for the faults
        int registration = -1;
    };
    void Commit();
    void Fail(const std::string& path, int error, bool committing);

    std::vector<Pending> m_pending;
    uint64_t m_pendingBytes = 0;
    int64_t m_oldestPending = 0;   // seconds of a monotonic clock
    std::set<std::string> m_swept; // folders already cleared of stale temporary files
    std::vector<FileFault> m_faults;
    int64_t m_placed = 0;
    int64_t m_failed = 0;
    int m_firstCommitError = 0;
};
