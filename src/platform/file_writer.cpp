// Safe whole-file writes. See file_writer.h for the rules by target kind.

#include "platform/file_writer.h"

#include "platform/secure_random.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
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
int CreateTemp(const std::string& prefix, std::string& path) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr uint32_t kLetterCount = sizeof kLetters - 1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = prefix;
        uint32_t random = SecureRandom32();
        for (size_t i = 0; i < kTempRandomLength; ++i, random /= kLetterCount)
            path += kLetters[random % kLetterCount];
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Creates the temporary file beside the target, with the target's
// permissions and owner; returns its descriptor, or -1 with errno set.
int OpenTemp(const Target& target, std::string& temp) {
    // A new file is created with 0666 for the umask to reduce, which is its
    // final mode; only a replaced file's own mode needs setting.
    const int fd = CreateTemp(Join(target.folder, TempPrefix(target.name)), temp);
    if (fd < 0 || target.kind != TargetKind::Regular)
        return fd;
    if (target.info.st_uid != ::geteuid() || target.info.st_gid != ::getegid()) {
        // Keeps the owner where the system allows it (for root, or a group
        // the user belongs to); otherwise the file becomes ours.
        [[maybe_unused]] const int ignored = ::fchown(fd, target.info.st_uid, target.info.st_gid);
    }
    if (::fchmod(fd, (target.info.st_mode & 0777) | S_IWUSR) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = error;
        return -1;
    }
    return fd;
}

// Syncs (when asked) and closes a temporary file after `written` bytes went
// in as they should; on any fault the file is removed.
WriteStatus CloseTemp(int fd, const std::string& temp, bool written, bool sync) {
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
// OpenTemp); syncs it when asked. Returns the fault, leaving no temporary
// file behind on a fault.
WriteStatus WriteTemp(const Target& target, std::string_view bytes, bool sync, std::string& temp) {
    const int fd = OpenTemp(target, temp);
    if (fd < 0)
        return Errno();
    return CloseTemp(fd, temp, WriteAll(fd, bytes), sync);
}

bool IsTempOf(std::string_view entry, const std::string& prefix) {
    return entry.size() == prefix.size() + kTempRandomLength && entry.starts_with(prefix);
}

// Removes temporary files of the named files that a killed save left in the
// folder; the folder is listed once.
void RemoveStaleTemps(const std::string& folder, const std::set<std::string>& names) {
    std::set<std::string> prefixes;
    for (const std::string& name : names)
        prefixes.insert(TempPrefix(name));
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    const time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        const size_t marker = name.rfind(kTempMarker);
        if (!name.starts_with('.') || marker == std::string_view::npos)
            continue;
        const auto prefix = prefixes.find(std::string(name.substr(0, marker + kTempMarker.size())));
        if (prefix == prefixes.end() || !IsTempOf(name, *prefix))
            continue;
        const std::string path = Join(folder, std::string(name));
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            now - info.st_mtime >= kStaleTempSeconds)
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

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
        if (!m_inPlace)
            ::unlink(m_temp.c_str());
    }
    m_fd = -1;
}

WriteStatus FileStreamWriter::Open(const std::string& path) {
    Abandon();
    m_error = 0;
    const Target target = ResolveTarget(path);
    if (target.error != 0)
        return {m_error = target.error};
    m_inPlace = target.kind == TargetKind::Special || target.kind == TargetKind::SpecialRegular;
    if (m_inPlace) {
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
    m_fd = OpenTemp(target, m_temp);
    if (m_fd < 0)
        return {m_error = Errno().error};
    m_folder = target.folder;
    m_name = target.name;
    return {};
}

WriteStatus FileStreamWriter::Append(std::string_view bytes) {
    if (m_error == 0 && m_fd < 0)
        m_error = EBADF;
    if (m_error == 0 && !WriteAll(m_fd, bytes)) {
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
    if (m_inPlace) {
        if (::close(fd) != 0 && errno != EINTR)
            return {m_error = Errno().error};
        return {};
    }
    if (const WriteStatus closed = CloseTemp(fd, m_temp, true, true); !closed)
        return {m_error = closed.error};
    const std::string resolved = Join(m_folder, m_name);
    if (::rename(m_temp.c_str(), resolved.c_str()) != 0) {
        m_error = Errno().error;
        ::unlink(m_temp.c_str());
        return {m_error};
    }
    SyncFolder(m_folder);
    RemoveStaleTemps(m_folder, {m_name});
    return {};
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
        std::string temp;
        status = WriteTemp(target, bytes, false, temp);
        if (status) {
            m_pending.push_back({temp, Join(target.folder, target.name)});
            m_pendingBytes += bytes.size();
            m_written[target.folder].insert(target.name);
        }
    }
    if (!status)
        ++m_failed;
    if (m_pending.size() >= kMaxPendingFiles || m_pendingBytes >= kMaxPendingBytes)
        Commit();
    return status;
}

void FileWriteBatch::Fail(int error) {
    ++m_failed;
    if (m_firstCommitError == 0)
        m_firstCommitError = error != 0 ? error : EIO;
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
    for (size_t i = 0; i < m_pending.size(); ++i) {
        const Pending& file = m_pending[i];
        if (syncError == 0 && ::rename(file.temp.c_str(), file.target.c_str()) == 0) {
            ++m_placed;
            continue;
        }
        Fail(syncError != 0 ? syncError : errno);
        ::unlink(file.temp.c_str());
    }
    for (const std::string& folder : folders)
        SyncFolder(folder);
    m_pending.clear();
    m_pendingBytes = 0;
}

WriteStatus FileWriteBatch::Finish() {
    Commit();
    for (const auto& [folder, names] : m_written)
        RemoveStaleTemps(folder, names);
    m_written.clear();
    return {m_firstCommitError};
}
