#pragma once
// The seven synonym sources: five user dictionaries, the standard dictionary
// and the recently used list, with what examining their files found.

#include <array>
#include <string>

// Statuses of a source.
constexpr int kSourceNotExamined = -102;
constexpr int kSourceUsable = 0;
constexpr int kSourceCannotOpen = -2;
constexpr int kSourceTooFewLines = -3;
constexpr int kSourceNoSeparators = -4;

// Indices of the sources, which are also the order of their check boxes.
constexpr int kUserDictionaryCount = 5;
constexpr int kStandardSource = 5;
constexpr int kRecentSource = 6;
constexpr int kSourceCount = 7;

struct DictionarySource {
    int enabled = 0;
    int status = kSourceNotExamined;
    int lineCount = 0;
    std::string path;
    char keySeparator = 0;
    char listSeparator = 0;
};

using DictionarySources = std::array<DictionarySource, kSourceCount>;

// The initial records: everything off and unexamined except that the
// standard dictionary and the recently used list start enabled.
DictionarySources DefaultDictionarySources();

// The separators of the two files the program itself provides.
constexpr char kStandardKeySeparator = '=';
constexpr char kStandardListSeparator = ',';
constexpr char kRecentSeparator = ';';

// Sets the path and separators of the standard dictionary and the recently
// used list (their files live in the program's data folders).
void SetFixedSourcePaths(DictionarySources& sources, const std::string& standardPath,
                         const std::string& recentPath);

struct SeparatorDetection {
    int status = kSourceNotExamined;
    char keySeparator = 0;
    char listSeparator = 0;
};

// Finds the key and list separators of a user dictionary from its first
// lines that hold separator characters. Status 0, -2, -3 or -4.
SeparatorDetection DetectSeparators(const std::string& path);
// The same over the file's bytes (already in Windows-1251).
SeparatorDetection DetectSeparatorsInBytes(const std::string& bytes);

// Examines one source as the dictionaries dialog does when its path is set:
// fixed separators for the two built-in files, detection for user files.
void ExamineSource(int index, DictionarySource& source);

// Fills status, line count and separators of every source in index order.
void CheckSources(DictionarySources& sources);
