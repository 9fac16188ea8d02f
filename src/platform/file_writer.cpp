// Safe whole-file writes. See file_writer.h for the rules by target kind.

#include "platform/file_writer.h"

#include "platform/secure_random.h"
#include "platform/temp_file_registry.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kTempMarker = ".verbosa-tmp-";
constexpr size_t kTempRandomLength = 6;
// Room left in a 255-byte file name for the dot, the marker and the random part.
constexpr size_t kMaxNameInTemp = 255 - 1 - kTempMarker.size() - kTempRandomLength;
// A temporary file untouched for this long belongs to no running save.
constexpr time_t kStaleTempSeconds = 60;
// Symbolic links followed before giving up, as the system does.
constexpr int kMaxLinkSteps = 40;

// Special: written in place at `path`; SpecialRegular: a regular file that
// only the system's own link following reaches (such as /dev/stdout when
// stdout is a file), truncated and written in place.
enum class TargetKind { Missing, Regular, Special, SpecialRegular, Folder };

struct Target {
    int error = 0;
    TargetKind kind = TargetKind::Missing;
    std::string path;   // what to open for Special and SpecialRegular
    std::string folder; // the folder of the resolved path ("." for a bare name)
    std::string name;   // the file name in it
    struct stat info {};
};

void SplitPath(const std::string& path, Target& target) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        target.folder = ".";
        target.name = path;
    } else {
        target.folder = slash == 0 ? "/" : path.substr(0, slash);
        target.name = path.substr(slash + 1);
    }
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// Follows symbolic links one by one to the path they finally name, so that
// a regular file is replaced where it stands and a dangling link creates its
// file.
Target FollowLinks(const std::string& requested) {
    Target target;
    std::string path = requested;
    for (int step = 0;; ++step) {
        SplitPath(path, target);
        if (::lstat(path.c_str(), &target.info) != 0) {
            if (errno != ENOENT)
                target.error = errno;
            else if (target.name.empty())
                target.error = EISDIR; // "folder/" that does not exist
            target.kind = TargetKind::Missing;
            return target;
        }
        if (S_ISLNK(target.info.st_mode)) {
            if (step == kMaxLinkSteps) {
                target.error = ELOOP;
                return target;
            }
            std::string link(static_cast<size_t>(target.info.st_size) + 256, '\0');
            const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
            if (length < 0 || static_cast<size_t>(length) >= link.size()) {
                target.error = length < 0 ? errno : ENAMETOOLONG;
                return target;
            }
            link.resize(static_cast<size_t>(length));
            path = link.starts_with('/') ? link : Join(target.folder, link);
            continue;
        }
        if (S_ISDIR(target.info.st_mode) || target.name.empty()) {
            target.kind = TargetKind::Folder;
            target.error = EISDIR;
        } else {
            target.kind = S_ISREG(target.info.st_mode) ? TargetKind::Regular : TargetKind::Special;
        }
        target.path = path;
        return target;
    }
}

// What the path names. The system follows the links first: that also
// resolves the links of /proc (/dev/stdout names a pipe or a terminal this
// way, which no link text spells).
Target ResolveTarget(const std::string& requested) {
    Target target;
    if (requested.empty()) {
        target.error = ENOENT;
        return target;
    }
    // The common cases, a new name or a plain file, take one lstat; links
    // and everything else go the long way below.
    SplitPath(requested, target);
    if (!target.name.empty()) {
        if (::lstat(requested.c_str(), &target.info) != 0) {
            if (errno == ENOENT)
                return target; // Missing
        } else if (S_ISREG(target.info.st_mode)) {
            target.kind = TargetKind::Regular;
            target.path = requested;
            return target;
        }
    }
    target = Target();
    struct stat followed {};
    const bool exists = ::stat(requested.c_str(), &followed) == 0;
    if (exists && !S_ISREG(followed.st_mode)) {
        target.kind = S_ISDIR(followed.st_mode) ? TargetKind::Folder : TargetKind::Special;
        target.error = S_ISDIR(followed.st_mode) ? EISDIR : 0;
        target.path = requested;
        return target;
    }
    target = FollowLinks(requested);
    if (exists && target.kind != TargetKind::Regular && target.error == 0) {
        target.kind = TargetKind::SpecialRegular;
        target.path = requested;
    }
    return target;
}

WriteStatus Errno() {
    return {errno != 0 ? errno : EIO};
}

bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Opens a file to be written where it stands (a device, a pipe, a socket, or
// a file to append to). The open does not wait for a pipe's reader; writing
// then blocks normally while the reader takes the bytes.
int OpenInPlace(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) < 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

WriteStatus WriteInPlace(const std::string& path, std::string_view bytes, int flags) {
    const int fd = OpenInPlace(path, flags);
    if (fd < 0)
        return Errno();
    struct stat info {};
    // A regular file that appeared since the target was examined is not
    // overwritten in place: it would be left half-written by a failure.
    if ((flags & (O_APPEND | O_TRUNC)) == 0 && (::fstat(fd, &info) != 0 || S_ISREG(info.st_mode))) {
        ::close(fd);
        return {EAGAIN};
    }
    bool ok = WriteAll(fd, bytes);
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok && errno != EINTR) {
        ok = false;
        error = errno;
    }
    return {ok ? 0 : (error != 0 ? error : EIO)};
}

int InPlaceFlags(const Target& target) {
    return target.kind == TargetKind::SpecialRegular ? O_TRUNC : 0;
}

std::string TempPrefix(const std::string& name) {
    return "." + name.substr(0, kMaxNameInTemp) + std::string(kTempMarker);
}

// Creates a new file named `prefix` followed by kTempRandomLength random
// letters and digits, with 0666 less the umask; returns its descriptor, or
// -1 with errno set.
int CreateTemp(const std::string& prefix, std::string& path, int& registration) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr uint32_t kLetterCount = sizeof kLetters - 1;
    // Creating and registering under one guard: an interrupt either finds
    // the file registered or comes before it exists.
    const TemporaryFileCreationGuard guard;
    if (guard.Interrupted()) {
        errno = EINTR;
        return -1;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = prefix;
        uint32_t random = SecureRandom32();
        for (size_t i = 0; i < kTempRandomLength; ++i, random /= kLetterCount)
            path += kLetters[random % kLetterCount];
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            registration = RegisterTemporaryFile(path);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// The mode a replacing temporary file takes: the target's, all the bits
// (set-group-ID and set-user-ID included), writable by its owner; 0 for a
// new file, whose mode the umask decides.
mode_t TempMode(const Target& target) {
    return target.kind == TargetKind::Regular ? (target.info.st_mode & 07777) | S_IWUSR : 0;
}

// The system clears set-user-ID and set-group-ID when a process without the
// privilege writes into a file; once the bytes are in they are set again
// (where the system lets the owner).
void RestoreSpecialBits(int fd, mode_t mode) {
    struct stat info {};
    if ((mode & (S_ISUID | S_ISGID)) != 0 && ::fstat(fd, &info) == 0 &&
        (info.st_mode & 07777) != mode) {
        [[maybe_unused]] const int ignored = ::fchmod(fd, mode);
    }
}

// Creates the temporary file beside the target, with the target's
// permissions and owner; returns its descriptor, or -1 with errno set.
int OpenTemp(const Target& target, std::string& temp, int& registration) {
    // A new file is created with 0666 for the umask to reduce, which is its
    // final mode; only a replaced file's own mode needs setting.
    const int fd = CreateTemp(Join(target.folder, TempPrefix(target.name)), temp, registration);
    if (fd < 0 || target.kind != TargetKind::Regular)
        return fd;
    if (target.info.st_uid != ::geteuid() || target.info.st_gid != ::getegid()) {
        // Keeps the owner where the system allows it (for root, or a group
        // the user belongs to); otherwise the file becomes ours.
        [[maybe_unused]] const int ignored = ::fchown(fd, target.info.st_uid, target.info.st_gid);
    }
    // The fchown above clears set-group-ID and set-user-ID; they are set
    // again with the rest.
    if (::fchmod(fd, TempMode(target)) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        ReleaseTemporaryFile(registration);
        registration = -1;
        errno = error;
        return -1;
    }
    return fd;
}

// Syncs (when asked) and closes a temporary file after `written` bytes went
// in as they should, its `mode` made whole again (see RestoreSpecialBits);
// on any fault the file is removed.
WriteStatus CloseTemp(int fd, const std::string& temp, bool written, bool sync, mode_t mode) {
    if (written)
        RestoreSpecialBits(fd, mode);
    bool ok = written && (!sync || ::fsync(fd) == 0);
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return {error != 0 ? error : EIO};
    }
    return {};
}

// Writes the bytes into a new temporary file beside the target (see
// OpenTemp), registered for removal on an interrupt; syncs it when asked.
// Returns the fault, leaving no temporary file behind on a fault.
WriteStatus WriteTemp(const Target& target, std::string_view bytes, bool sync, std::string& temp,
                      int& registration) {
    const int fd = OpenTemp(target, temp, registration);
    if (fd < 0)
        return Errno();
    const WriteStatus closed = CloseTemp(fd, temp, WriteAll(fd, bytes), sync, TempMode(target));
    if (!closed) {
        ReleaseTemporaryFile(registration);
        registration = -1;
    }
    return closed;
}

// A regular file whose replacement by rename would cut it from its other
// names: it is written in place.
bool HasOtherNames(const Target& target) {
    return target.kind == TargetKind::Regular && target.info.st_nlink > 1;
}

// Creating a temporary file beside the target was refused: a folder that
// admits no new file, while the file itself may still be writable.
bool FolderRefusedTemp(const Target& target, int error) {
    return target.kind == TargetKind::Regular && (error == EACCES || error == EPERM);
}

// Opens the regular file of the target to be overwritten where it stands;
// -1 with errno set. A file replaced since it was examined is not touched.
int OpenRegularInPlace(const Target& target) {
    const std::string path = Join(target.folder, target.name);
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_dev != target.info.st_dev ||
        info.st_ino != target.info.st_ino) {
        ::close(fd);
        errno = EAGAIN;
        return -1;
    }
    return fd;
}

// Reserves the disk space of the file's first `size` bytes, so that a full
// disk is found before a byte of it changes; 0 or the errno. File systems
// that cannot reserve are written without it.
int ReserveSpace(int fd, uint64_t size) {
    if (size == 0 || ::fallocate(fd, 0, 0, static_cast<off_t>(size)) == 0)
        return 0;
    return errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL ? 0 : errno;
}

// Ends an in-place write of a regular file: the rest of the bytes, the file
// cut to `size`, its `mode` made whole again, synced and closed. `reserve`
// asks for the space first (when nothing has been written into the file
// yet).
WriteStatus FinishInPlace(int fd, std::string_view rest, uint64_t size, bool reserve, mode_t mode) {
    int error = reserve ? ReserveSpace(fd, size) : 0;
    if (error == 0 && !WriteAll(fd, rest))
        error = errno != 0 ? errno : EIO;
    if (error == 0 && ::ftruncate(fd, static_cast<off_t>(size)) != 0)
        error = errno;
    RestoreSpecialBits(fd, mode);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    return {error};
}

WriteStatus OverwriteRegular(const Target& target, std::string_view bytes) {
    const int fd = OpenRegularInPlace(target);
    if (fd < 0)
        return Errno();
    return FinishInPlace(fd, bytes, bytes.size(), true, target.info.st_mode & 07777);
}

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

int64_t MonotonicSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool IsTemporaryFileName(std::string_view name) {
    constexpr size_t kShortest = 2 + kTempMarker.size() + kTempRandomLength;
    if (name.size() < kShortest || name.front() != '.')
        return false;
    const size_t marker = name.size() - kTempRandomLength - kTempMarker.size();
    const std::string_view random = name.substr(name.size() - kTempRandomLength);
    return name.substr(marker, kTempMarker.size()) == kTempMarker &&
           std::all_of(random.begin(), random.end(), IsAsciiLetterOrDigit);
}

void RemoveStaleTemporaryFiles(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    const int dirFd = ::dirfd(dir);
    const time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (!IsTemporaryFileName(name))
            continue;
        struct stat info {};
        if (::fstatat(dirFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
            now - info.st_mtime < kStaleTempSeconds)
            continue;
        // A save that is still streaming into the file holds a lock on it.
        const int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        ::unlinkat(dirFd, name, 0);
        if (fd >= 0)
            ::close(fd);
    }
    ::closedir(dir);
}

WriteStatus WriteFileAtomically(const std::string& path, std::string_view bytes) {
    FileStreamWriter writer;
    WriteStatus status = writer.Open(path);
    if (status)
        status = writer.Append(bytes);
    return status ? writer.Commit() : status;
}

FileStreamWriter::~FileStreamWriter() {
    Abandon();
}

void FileStreamWriter::Abandon() {
    if (m_fd >= 0) {
        ::close(m_fd);
        if (m_mode == Mode::Temporary)
            ::unlink(m_temp.c_str());
    }
    ReleaseTemporaryFile(m_registration);
    m_registration = -1;
    m_fd = -1;
    m_held.clear();
}

WriteStatus FileStreamWriter::Open(const std::string& path) {
    Abandon();
    m_error = 0;
    m_spilled = false;
    m_written = 0;
    const Target target = ResolveTarget(path);
    if (target.error != 0)
        return {m_error = target.error};
    if (target.kind == TargetKind::Special || target.kind == TargetKind::SpecialRegular) {
        m_mode = Mode::Special;
        const int flags = InPlaceFlags(target);
        m_fd = OpenInPlace(target.path, flags);
        if (m_fd < 0)
            return {m_error = Errno().error};
        // A regular file that appeared since the target was examined is not
        // overwritten in place: it would be left half-written by a failure.
        struct stat info {};
        if ((flags & O_TRUNC) == 0 && (::fstat(m_fd, &info) != 0 || S_ISREG(info.st_mode))) {
            Abandon();
            return {m_error = EAGAIN};
        }
        return {};
    }
    m_folder = target.folder;
    m_name = target.name;
    RemoveStaleTemporaryFiles(m_folder);
    if (!HasOtherNames(target)) {
        m_fd = OpenTemp(target, m_temp, m_registration);
        if (m_fd >= 0) {
            m_mode = Mode::Temporary;
            m_keptMode = TempMode(target);
            // Tells a sweep in another process that this file is alive.
            ::flock(m_fd, LOCK_EX | LOCK_NB);
            return {};
        }
        if (!FolderRefusedTemp(target, errno))
            return {m_error = Errno().error};
    }
    m_mode = Mode::RegularInPlace;
    m_keptMode = target.info.st_mode & 07777;
    m_fd = OpenRegularInPlace(target);
    if (m_fd < 0)
        return {m_error = Errno().error};
    return {};
}

WriteStatus FileStreamWriter::Append(std::string_view bytes) {
    if (m_error == 0 && m_fd < 0)
        m_error = EBADF;
    if (m_error != 0)
        return {m_error};
    bool ok = true;
    if (m_mode == Mode::RegularInPlace) {
        m_written += bytes.size();
        if (!m_spilled && m_held.size() + bytes.size() <= kInPlaceHeldBytes) {
            m_held.append(bytes);
            return {};
        }
        if (!m_spilled) {
            m_spilled = true;
            ok = WriteAll(m_fd, m_held);
            std::string().swap(m_held);
        }
    }
    if (ok)
        ok = WriteAll(m_fd, bytes);
    if (!ok) {
        m_error = Errno().error;
        Abandon();
    }
    return {m_error};
}

WriteStatus FileStreamWriter::Commit() {
    if (m_error != 0 || m_fd < 0)
        return {m_error != 0 ? m_error : EBADF};
    const int fd = m_fd;
    m_fd = -1;
    if (m_mode == Mode::Special) {
        if (::close(fd) != 0 && errno != EINTR)
            return {m_error = Errno().error};
        return {};
    }
    if (m_mode == Mode::RegularInPlace) {
        m_error = FinishInPlace(fd, m_held, m_written, !m_spilled, m_keptMode).error;
        m_held.clear();
        return {m_error};
    }
    const WriteStatus closed = CloseTemp(fd, m_temp, true, true, m_keptMode);
    const std::string resolved = Join(m_folder, m_name);
    if (closed && ::rename(m_temp.c_str(), resolved.c_str()) != 0) {
        m_error = Errno().error;
        ::unlink(m_temp.c_str());
    } else if (!closed) {
        m_error = closed.error;
    }
    ReleaseTemporaryFile(m_registration);
    m_registration = -1;
    if (m_error == 0)
        SyncFolder(m_folder);
    return {m_error};
}

WriteStatus AppendToFile(const std::string& path, std::string_view bytes) {
    return WriteInPlace(path, bytes, O_CREAT | O_APPEND);
}

FileWriteBatch::~FileWriteBatch() {
    Finish();
}

WriteStatus FileWriteBatch::Write(const std::string& path, std::string_view bytes) {
    const Target target = ResolveTarget(path);
    WriteStatus status{target.error};
    if (status &&
        (target.kind == TargetKind::Special || target.kind == TargetKind::SpecialRegular)) {
        status = WriteInPlace(target.path, bytes, InPlaceFlags(target));
        if (status)
            ++m_placed;
    } else if (status) {
        if (m_swept.insert(target.folder).second)
            RemoveStaleTemporaryFiles(target.folder);
        Pending file{{}, Join(target.folder, target.name), path, -1};
        const bool inPlace = HasOtherNames(target);
        if (!inPlace)
            status = WriteTemp(target, bytes, false, file.temp, file.registration);
        if (inPlace || FolderRefusedTemp(target, status.error)) {
            status = OverwriteRegular(target, bytes);
            if (status)
                ++m_placed;
        } else if (status) {
            if (m_pending.empty())
                m_oldestPending = MonotonicSeconds();
            m_pending.push_back(std::move(file));
            m_pendingBytes += bytes.size();
        }
    }
    if (!status)
        Fail(path, status.error, false);
    if (m_pending.size() >= kMaxPendingFiles || m_pendingBytes >= kMaxPendingBytes ||
        (!m_pending.empty() && MonotonicSeconds() - m_oldestPending >= kMaxPendingAgeSeconds))
        Commit();
    return status;
}

void FileWriteBatch::Fail(const std::string& path, int error, bool committing) {
    if (error == 0)
        error = EIO;
    ++m_failed;
    if (m_faults.size() < kMaxRecordedFaults)
        m_faults.push_back({path, error});
    if (committing && m_firstCommitError == 0)
        m_firstCommitError = error;
}

void FileWriteBatch::Commit() {
    if (m_pending.empty())
        return;
    // One sync per file system puts every pending temporary file on disk
    // before any of them is renamed into place.
    std::set<std::string> folders;
    for (const Pending& file : m_pending)
        folders.insert(file.temp.substr(0, file.temp.rfind('/')));
    std::set<dev_t> synced;
    int syncError = 0;
    for (const std::string& folder : folders) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) != 0)
            syncError = errno;
        else if (synced.insert(info.st_dev).second && ::syncfs(fd) != 0)
            syncError = errno;
        if (fd >= 0)
            ::close(fd);
    }
    for (const Pending& file : m_pending) {
        if (syncError == 0 && ::rename(file.temp.c_str(), file.target.c_str()) == 0) {
            ++m_placed;
        } else {
            Fail(file.path, syncError != 0 ? syncError : errno, true);
            ::unlink(file.temp.c_str());
        }
        ReleaseTemporaryFile(file.registration);
    }
    for (const std::string& folder : folders)
        SyncFolder(folder);
    m_pending.clear();
    m_pendingBytes = 0;
}

WriteStatus FileWriteBatch::Finish() {
    Commit();
    return {m_firstCommitError};
}
