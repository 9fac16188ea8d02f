#pragma once
// Whole-file text reading and writing, shared by templates, included files,
// result files, dictionaries, project templates and the folder check.

#include "platform/file_writer.h"
#include "platform/text.h"

#include <cstdint>
#include <string>
#include <string_view>

enum class TextEncoding { Cp1251, Utf8 };

// The bytes of a text in a file encoding: Windows-1251 ("?" for what the code
// page lacks) or UTF-8, without a byte-order mark.
std::string EncodeText(TextView text, TextEncoding encoding);
// The same, appended to `out` (no separate string for the text).
void AppendEncodedText(TextView text, TextEncoding encoding, std::string& out);

// Result codes of ReadTextFile.
constexpr int kReadOk = 0;
constexpr int kReadCannotOpen = -1;
constexpr int kReadError = -2;

// Every file a user names (templates, included files, projects, the texts of
// the folder check) is read the same guarded way: only a regular file (after
// following links) is read, it is opened without waiting (a pipe would block
// the open for ever), and it is refused when it is larger than a cap (a
// device such as /dev/zero, or a huge file, would exhaust memory).
constexpr uint64_t kMaxTextFileBytes = uint64_t{64} << 20;

enum class ReadFault {
    None,
    CannotOpen,     // missing, no permission, ... (error holds the errno)
    NotRegularFile, // a folder, device, pipe or socket
    TooLarge,       // larger than the cap (limit holds it)
    ReadError,      // reading failed part-way (error holds the errno)
};

// Bytes of a text file that its encoding cannot hold, each read as U+FFFD:
// in a UTF-8 file the bytes that belong to no well-formed sequence, in a
// UTF-16 file the unpaired surrogates and an odd last byte.
struct TextDamage {
    int64_t firstBadByte = -1; // its offset in the file; -1 when the text is whole
    bool utf16 = false;        // the file was read as UTF-16, else as UTF-8
    bool any() const { return firstBadByte >= 0; }
};

// The warning about a damaged text, naming its source ("файл /path/t.txt",
// "стандартный ввод"): "SOURCE: байты, недопустимые в UTF-8, заменены знаком
// «\uFFFD» (первый — по смещению N)". The text was still read: the warning
// lets the user know that a character or more is lost.
Text TextDamageWarning(TextView source, const TextDamage& damage);

// A file whose text was read with damage.
struct DamagedFile {
    std::string path;
    TextDamage damage;
};

struct FileReadStatus {
    FileReadStatus() = default;
    FileReadStatus(ReadFault readFault, int errorNumber, uint64_t cap)
        : fault(readFault), error(errorNumber), limit(cap) {}

    ReadFault fault = ReadFault::None;
    int error = 0;
    uint64_t limit = 0;
    TextDamage damage; // what decoding met (ReadTextFileLimited only)

    bool ok() const { return fault == ReadFault::None; }
    // kReadOk; kReadError for a failed read; kReadCannotOpen for the rest.
    int Code() const;
};

// Why a file could not be read, in Russian ("это не обычный файл (устройство,
// канал или сокет)", "файл больше 64 МБ", "нет такого файла или папки").
Text ReadFaultReason(const FileReadStatus& status);

// Reads the raw bytes of a file (zero bytes included), guarded as above with
// the cap `maxBytes`.
FileReadStatus ReadFileBytesLimited(const std::string& path, std::string& bytes,
                                    uint64_t maxBytes = kMaxTextFileBytes);
// Reads what an open descriptor delivers until its end (standard input, a
// pipe), within the same cap: TooLarge as soon as more arrived (an endless
// stream such as /dev/zero stops there), or at once for a regular file that
// is larger. Waits for data as a blocking read would.
FileReadStatus ReadStreamLimited(int fd, std::string& bytes, uint64_t maxBytes = kMaxTextFileBytes);
// Reads a text file, guarded as above; decodes as DecodeTextFileBytes.
FileReadStatus ReadTextFileLimited(const std::string& path, Text& text,
                                   uint64_t maxBytes = kMaxTextFileBytes);

// Reads a whole file, decoded as DecodeTextFileBytes. Returns kReadOk,
// kReadCannotOpen or kReadError.
int ReadTextFile(const std::string& path, Text& text);

// The text of a file's bytes (also for callers that need the bytes as well,
// such as the folder check, which copies them):
// - a UTF-16 byte-order mark (FF FE little-endian, FE FF big-endian): UTF-16
//   up to the first U+0000, the mark dropped;
// - else the text ends at the first zero byte, and a UTF-8 byte-order mark
//   (dropped), or valid UTF-8 with at least one multi-byte sequence, makes it
//   UTF-8;
// - bytes that are not UTF-8 keep it UTF-8 while its multi-byte sequences are
//   at least as many as those bytes: a damaged UTF-8 file, whose bad bytes
//   become U+FFFD (a Windows-1251 text, whose letters are high bytes that
//   rarely pair up as UTF-8 does, has many more bad bytes than pairs);
// - anything else is Windows-1251.
// `damage`, when given, says where the first byte read as U+FFFD was.
Text DecodeTextFileBytes(std::string_view bytes, TextDamage* damage = nullptr);

// Reads the raw bytes of a file (up to the end, zero bytes included).
int ReadFileBytes(const std::string& path, std::string& bytes);

// Writes a text file, Windows-1251 by default ("?" for what the code page
// lacks), line ends untranslated, no byte-order mark. A truncating write goes
// through WriteFileAtomically, so a failed write never leaves a damaged file
// in place of a good one; a read-only target is replaced too. Appending
// opens the file as it is (AppendToFile).
WriteStatus WriteTextFile(const std::string& path, TextView text, bool truncate,
                          TextEncoding encoding = TextEncoding::Cp1251);

// A UTF-16 file name as the file system expects it (UTF-8).
std::string PathFromText(TextView name);
