#include "platform/text_file.h"

#include "platform/cp1251.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

std::string EncodeText(TextView text, TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? TextToUtf8(text) : EncodeCp1251(text);
}

} // namespace

std::string PathFromText(TextView name) {
    return TextToUtf8(name);
}

int ReadFileBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return kReadCannotOpen;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return kReadCannotOpen;
    }
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            bytes.clear();
            return kReadError;
        }
        if (n == 0)
            break;
        bytes.append(block, static_cast<size_t>(n));
    }
    ::close(fd);
    return kReadOk;
}

Text DecodeTextFileBytes(std::string_view bytes) {
    const size_t zero = bytes.find('\0');
    if (zero != std::string_view::npos)
        bytes = bytes.substr(0, zero);
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return Utf8ToText(bytes.substr(3));
    bool multiByte = false;
    if (IsValidUtf8(bytes, &multiByte) && multiByte)
        return Utf8ToText(bytes);
    return DecodeCp1251(bytes);
}

int ReadTextFile(const std::string& path, Text& text) {
    text.clear();
    std::string bytes;
    const int result = ReadFileBytes(path, bytes);
    if (result != kReadOk)
        return result;
    text = DecodeTextFileBytes(bytes);
    return kReadOk;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    // Keep the permissions of the file being replaced (a read-only file is
    // replaced as a writable one, as the program has always done).
    mode_t mode = 0644;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return false;
        mode = (st.st_mode & 0777) | S_IWUSR;
    }
    std::string temp = path + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

bool WriteTextFile(const std::string& path, TextView text, bool truncate, TextEncoding encoding) {
    const std::string bytes = EncodeText(text, encoding);
    if (truncate)
        return WriteFileAtomically(path, bytes);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes);
    ok = (::close(fd) == 0) && ok;
    return ok;
}
