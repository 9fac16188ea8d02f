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

struct FileReadStatus {
    ReadFault fault = ReadFault::None;
    int error = 0;
    uint64_t limit = 0;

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
// Reads a text file, guarded as above; decodes as DecodeTextFileBytes.
FileReadStatus ReadTextFileLimited(const std::string& path, Text& text,
                                   uint64_t maxBytes = kMaxTextFileBytes);

// Reads a whole file. The text ends at the first zero byte. Bytes that start
// with a UTF-8 byte-order mark, or that are valid UTF-8 holding at least one
// multi-byte sequence, are read as UTF-8 (the mark dropped); anything else is
// Windows-1251. Returns kReadOk, kReadCannotOpen or kReadError.
int ReadTextFile(const std::string& path, Text& text);

// The text that ReadTextFile makes of a file's bytes (for callers that need
// the bytes as well, such as the folder check, which copies them).
Text DecodeTextFileBytes(std::string_view bytes);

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
