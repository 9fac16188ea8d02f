#pragma once
// Reading dictionary files line by line. Lines arrive as a C library text
// read with a 4096-byte buffer would deliver them: a line longer than 4095
// bytes comes as several pieces, and every piece counts as a line of its own.
// Words are Windows-1251 byte strings.

#include <functional>
#include <set>
#include <string>
#include <string_view>

// An ordered set of words (bytewise order).
using WordSet = std::set<std::string, std::less<>>;

// The size of the read buffer; a piece holds at most kLineBufferSize - 1 bytes.
constexpr size_t kLineBufferSize = 4096;

// Calls `onLine` for every piece of `bytes` (each piece keeps its "\n").
void ForEachLinePiece(std::string_view bytes, const std::function<void(std::string_view)>& onLine);

// The bytes of a user dictionary or of the recently used list, in
// Windows-1251: the file is read as templates are (it ends at its first zero
// byte; UTF-8 is detected and converted, anything else is Windows-1251).
// False when the file cannot be read.
bool ReadDictionaryBytes(const std::string& path, std::string& bytes);

// The raw bytes of a file (the standard dictionary is scrambled, so nothing
// is detected or converted). False when the file cannot be read.
bool ReadRawBytes(const std::string& path, std::string& bytes);

// The number of pieces in the bytes of a user dictionary.
int CountLinePieces(std::string_view bytes);

// Trims " \t\r\n" at both ends.
std::string_view TrimDictionaryBlanks(std::string_view text);

struct DictionaryLine {
    std::string key;
    WordSet synonyms;
};

// Splits one line into its key and synonyms (lines are lower-cased by the
// caller). A line without a key separator yields an empty key.
DictionaryLine ParseDictionaryLine(std::string_view line, char keySeparator, char listSeparator);
