#pragma once
// Whole-file text reading and writing, shared by templates, included files,
// result files, dictionaries, project templates and the folder check.

#include "platform/text.h"

#include <string>
#include <string_view>

enum class TextEncoding { Cp1251, Utf8 };

// Result codes of ReadTextFile.
constexpr int kReadOk = 0;
constexpr int kReadCannotOpen = -1;
constexpr int kReadError = -2;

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
// to a temporary file beside the target that then replaces it, so a failed
// write never leaves a damaged file in place of a good one; a read-only
// target is replaced too. Appending opens the file as it is.
bool WriteTextFile(const std::string& path, TextView text, bool truncate,
                   TextEncoding encoding = TextEncoding::Cp1251);

// Writes bytes atomically in the same way (temporary file, fsync, rename).
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// A UTF-16 file name as the file system expects it (UTF-8).
std::string PathFromText(TextView name);
