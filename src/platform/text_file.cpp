#include "platform/text_file.h"

#include "platform/cp1251.h"
#include "platform/file_errors.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string EncodeText(TextView text, TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? TextToUtf8(text) : EncodeCp1251(text);
}

void AppendEncodedText(TextView text, TextEncoding encoding, std::string& out) {
    if (encoding == TextEncoding::Utf8)
        AppendUtf8(text, out);
    else
        out += EncodeCp1251(text);
}

std::string PathFromText(TextView name) {
    return TextToUtf8(name);
}

int FileReadStatus::Code() const {
    switch (fault) {
    case ReadFault::None:
        return kReadOk;
    case ReadFault::ReadError:
        return kReadError;
    default:
        return kReadCannotOpen;
    }
}

Text ReadFaultReason(const FileReadStatus& status) {
    switch (status.fault) {
    case ReadFault::None:
        return {};
    case ReadFault::CannotOpen:
        return FileErrorReason(status.error);
    case ReadFault::NotRegularFile:
        return status.error == EISDIR ? FileErrorReason(EISDIR)
                                      : u"это не обычный файл (устройство, канал или сокет)";
    case ReadFault::TooLarge:
        if (status.limit % (uint64_t{1} << 20) == 0)
            return u"файл больше " + AsciiToText(std::to_string(status.limit >> 20)) + u" МБ";
        return u"файл больше " + AsciiToText(std::to_string(status.limit)) + u" байт";
    case ReadFault::ReadError:
        return u"ошибка чтения: " + FileErrorReason(status.error);
    }
    return {};
}

FileReadStatus ReadFileBytesLimited(const std::string& path, std::string& bytes,
                                    uint64_t maxBytes) {
    bytes.clear();
    const auto notRegular = [](const struct stat& info) {
        return FileReadStatus{ReadFault::NotRegularFile, S_ISDIR(info.st_mode) ? EISDIR : 0, 0};
    };
    const FileReadStatus tooLarge{ReadFault::TooLarge, 0, maxBytes};
    // Look before opening: opening a device or a pipe may block or act.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {ReadFault::CannotOpen, errno, 0};
    if (!S_ISREG(info.st_mode))
        return notRegular(info);
    if (static_cast<uint64_t>(info.st_size) > maxBytes)
        return tooLarge;

    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {ReadFault::CannotOpen, errno, 0};
    FileReadStatus status;
    // The path may have been replaced since it was examined.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        status = notRegular(info);
    else if (static_cast<uint64_t>(info.st_size) > maxBytes)
        status = tooLarge;
    // The bytes are read straight into the result. A read that comes back
    // short once the file's known size is reached is its end, which saves
    // the final empty read; files that report no size (those of /proc) are
    // read until an empty read.
    const uint64_t knownSize = status.ok() ? static_cast<uint64_t>(info.st_size) : 0;
    size_t filled = 0;
    while (status.ok()) {
        if (filled == bytes.size())
            bytes.resize(std::max<size_t>(filled == 0 ? knownSize + 1 : filled * 2, 4096));
        const size_t wanted = bytes.size() - filled;
        const ssize_t n = ::read(fd, bytes.data() + filled, wanted);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            status = {ReadFault::ReadError, errno, 0};
            break;
        }
        filled += static_cast<size_t>(n);
        if (filled > maxBytes) // a file that grows
            status = tooLarge;
        else if (n == 0 ||
                 (static_cast<size_t>(n) < wanted && filled >= knownSize && knownSize > 0))
            break;
    }
    bytes.resize(filled);
    ::close(fd);
    if (!status.ok())
        bytes.clear();
    return status;
}

FileReadStatus ReadTextFileLimited(const std::string& path, Text& text, uint64_t maxBytes) {
    text.clear();
    std::string bytes;
    const FileReadStatus status = ReadFileBytesLimited(path, bytes, maxBytes);
    if (status.ok())
        text = DecodeTextFileBytes(bytes);
    return status;
}

int ReadFileBytes(const std::string& path, std::string& bytes) {
    return ReadFileBytesLimited(path, bytes).Code();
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
    return ReadTextFileLimited(path, text).Code();
}

WriteStatus WriteTextFile(const std::string& path, TextView text, bool truncate,
                          TextEncoding encoding) {
    const std::string bytes = EncodeText(text, encoding);
    return truncate ? WriteFileAtomically(path, bytes) : AppendToFile(path, bytes);
}
