/*
 * Turns files and open descriptors into text, and text back into file bytes. A read by path passes
 * the checks in ReadFileBytesLimited, then ReadToEnd, which ReadStreamLimited shares for
 * descriptors; DecodeTextFileBytes then picks UTF-16, UTF-8 or Windows-1251 from the bytes alone.
 * Failures travel as a FileReadStatus, which Code() narrows to the older integer results and
 * ReadFaultReason puts into words. Decoding damage is no failure: the status stays ok and carries
 * the first bad offset. Writing encodes the whole text first, then replaces the file or appends to
 * it.
 */
#include "platform/text_file.h"

#include "platform/cp1251.h"
#include "platform/file_errors.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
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

namespace {

// UTF-16 bytes behind their byte-order mark, up to the first U+0000. An
// unpaired surrogate and an odd last byte become U+FFFD and are damage.
Text DecodeUtf16(std::string_view bytes, bool bigEndian, TextDamage& damage) {
    // The caller must have matched the two-byte mark already: with fewer than two bytes the
    // subtraction in the reserve below would wrap around.
    constexpr size_t kMark = 2;
    const auto unitAt = [&](size_t offset) {
        const auto first = static_cast<unsigned char>(bytes[offset]);
        const auto second = static_cast<unsigned char>(bytes[offset + 1]);
        // The bytes 41 04 give 0x0441 in little-endian order and 0x4104 in big-endian order.
        return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    const auto bad = [&](size_t offset) {
        // Later bad units leave the offset alone, so it stays that of the first one.
        if (!damage.any())
            damage.firstBadByte = static_cast<int64_t>(offset);
    };
    damage.utf16 = true;
    Text text;
    text.reserve((bytes.size() - kMark) / 2);
    size_t offset = kMark;
    for (; offset + 1 < bytes.size(); offset += 2) {
        const char16_t unit = unitAt(offset);
        // Returning here also skips the odd-byte check after the loop, so nothing behind the zero
        // unit counts as damage.
        if (unit == 0)
            return text;
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        // A low half would fill offset + 2 and offset + 3, so both must exist before it is read.
        if (high && offset + 3 < bytes.size()) {
            const char16_t next = unitAt(offset + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                text += unit;
                text += next;
                // Together with the loop's own step this moves four bytes, past both halves.
                offset += 2;
                continue;
            }
        }
        // Only the lone unit is consumed. After a high half with no partner, the next unit is
        // judged afresh and kept if it is valid.
        if (high || low) {
            bad(offset);
            text += u'\uFFFD';
        } else {
            text += unit;
        }
    }
    // With 7 bytes the loop reads units at 2 and 4 and stops at 6, leaving that last byte without
    // a pair.
    if (offset < bytes.size()) {
        bad(offset);
        text += u'\uFFFD';
    }
    return text;
}

} // namespace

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

// Meant for damage where any() is true; otherwise the offset printed would be -1.
Text TextDamageWarning(TextView source, const TextDamage& damage) {
    return Text(source) + u": байты, недопустимые в " + (damage.utf16 ? u"UTF-16" : u"UTF-8") +
           u", заменены знаком «\uFFFD» (первый — по смещению " +
           AsciiToText(std::to_string(damage.firstBadByte)) + u")";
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
        // A cap of 64 << 20 prints as 64 МБ; one that is not a whole number of mebibytes, such as
        // 1500, prints in bytes.
        if (status.limit % (uint64_t{1} << 20) == 0)
            return u"файл больше " + AsciiToText(std::to_string(status.limit >> 20)) + u" МБ";
        return u"файл больше " + AsciiToText(std::to_string(status.limit)) + u" байт";
    case ReadFault::ReadError:
        return u"ошибка чтения: " + FileErrorReason(status.error);
    }
    return {};
}

namespace {

// Reads `fd` to its end into `bytes`, within `maxBytes`. The bytes are read
// straight into the result. A read that comes back short once the known size
// is reached is the end of a regular file, which saves the final empty read;
// anything that reports no size (pipes, terminals, the files of /proc) is
// read until an empty read.
FileReadStatus ReadToEnd(int fd, uint64_t knownSize, uint64_t maxBytes, std::string& bytes) {
    FileReadStatus status;
    size_t filled = 0;
    while (true) {
        if (filled == bytes.size()) {
            // Room for one byte past the cap at most: enough to tell it was
            // passed.
            const uint64_t wanted =
                std::max<uint64_t>(filled == 0 ? knownSize + 1 : filled * 2, 4096);
            // The size always grows here, because filled is at most maxBytes at this point. A
            // zero-length read would return 0 and pass for the end of the file.
            bytes.resize(static_cast<size_t>(std::min(wanted, maxBytes + 1)));
        }
        const size_t room = bytes.size() - filled;
        const ssize_t n = ::read(fd, bytes.data() + filled, room);
        if (n < 0 && errno == EINTR)
            continue;
        // The result of poll is not examined: the next read reports data, end or error by itself.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Standard input may be a non-blocking pipe: wait for it.
            pollfd waiting{fd, POLLIN, 0};
            ::poll(&waiting, 1, -1);
            continue;
        }
        if (n < 0) {
            status = {ReadFault::ReadError, errno, 0};
            break;
        }
        filled += static_cast<size_t>(n);
        // With a cap of 10 the buffer stops at 11 bytes, and filling the eleventh proves the input
        // is too large.
        if (filled > maxBytes) { // a file that grows, or an endless stream
            status = {ReadFault::TooLarge, 0, maxBytes};
            break;
        }
        // A 5000-byte file gets a 5001-byte buffer, so a first read of 5000 is short and ends the
        // loop. A short read before the known size is reached just continues.
        if (n == 0 || (static_cast<size_t>(n) < room && filled >= knownSize && knownSize > 0))
            break;
    }
    // Cuts off the unused tail; after a fault it drops the partial data, so callers never get half
    // a file.
    bytes.resize(status.ok() ? filled : 0);
    return status;
}

} // namespace

FileReadStatus ReadFileBytesLimited(const std::string& path, std::string& bytes,
                                    uint64_t maxBytes) {
    bytes.clear();
    const auto notRegular = [](const struct stat& info) {
        // EISDIR lets ReadFaultReason tell a folder from other non-regular files, which carry 0.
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

    // O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the
    // descriptor out of programs started by exec.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {ReadFault::CannotOpen, errno, 0};
    // From here on each outcome is stored rather than returned, so that the descriptor is closed
    // on every path.
    FileReadStatus status;
    // The path may have been replaced since it was examined.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        status = notRegular(info);
    else if (static_cast<uint64_t>(info.st_size) > maxBytes)
        status = tooLarge;
    else
        status = ReadToEnd(fd, static_cast<uint64_t>(info.st_size), maxBytes, bytes);
    ::close(fd);
    return status;
}

// The descriptor remains the caller's and is left open.
FileReadStatus ReadStreamLimited(int fd, std::string& bytes, uint64_t maxBytes) {
    bytes.clear();
    struct stat info {};
    uint64_t knownSize = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        // A redirected regular file: its size is known before reading.
        if (static_cast<uint64_t>(info.st_size) > maxBytes)
            return {ReadFault::TooLarge, 0, maxBytes};
        // This is the size of the whole file. If the descriptor already stands part-way in, the
        // known size is not reached and the loop ends on an empty read instead.
        knownSize = static_cast<uint64_t>(info.st_size);
    }
    return ReadToEnd(fd, knownSize, maxBytes, bytes);
}

FileReadStatus ReadTextFileLimited(const std::string& path, Text& text, uint64_t maxBytes) {
    text.clear();
    std::string bytes;
    FileReadStatus status = ReadFileBytesLimited(path, bytes, maxBytes);
    if (status.ok())
        text = DecodeTextFileBytes(bytes, &status.damage);
    return status;
}

int ReadFileBytes(const std::string& path, std::string& bytes) {
    return ReadFileBytesLimited(path, bytes).Code();
}

Text DecodeTextFileBytes(std::string_view bytes, TextDamage* damage) {
    TextDamage found;
    Text text;
    // The UTF-16 marks must be tested before the cut at a zero byte, since UTF-16 holds a zero
    // byte in every ASCII character.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        text = DecodeUtf16(bytes, bytes[0] == '\xFE', found);
    } else {
        bytes = bytes.substr(0, bytes.find('\0'));
        const size_t start = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        const Utf8Survey survey = SurveyUtf8(bytes.substr(start));
        // A mark settles it. Without one, 3 sequences against 2 bad bytes mean UTF-8, while 1
        // against 5 means Windows-1251. Pure ASCII has no sequences and goes to Windows-1251,
        // which gives the same text.
        const bool utf8 = start > 0 || (survey.multiByteSequences > 0 &&
                                        survey.multiByteSequences >= survey.badBytes);
        if (utf8) {
            text = Utf8ToText(bytes.substr(start));
            // The survey began behind the mark, so its length is added back: bad byte 4 after a
            // mark is offset 7 in the file.
            if (survey.badBytes > 0)
                found.firstBadByte = static_cast<int64_t>(start + survey.firstBadByte);
        } else {
            text = DecodeCp1251(bytes);
        }
    }
    if (damage)
        *damage = found;
    return text;
}

int ReadTextFile(const std::string& path, Text& text) {
    return ReadTextFileLimited(path, text).Code();
}

WriteStatus WriteTextFile(const std::string& path, TextView text, bool truncate,
                          TextEncoding encoding) {
    const std::string bytes = EncodeText(text, encoding);
    return truncate ? WriteFileAtomically(path, bytes) : AppendToFile(path, bytes);
}
