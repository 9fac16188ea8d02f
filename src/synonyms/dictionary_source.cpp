/*
 * Works out how each dictionary source is to be read: its separators, status and line count. The
 * standard dictionary and the recent list have fixed separators, while those of user dictionaries
 * are guessed from the separator characters in their first lines. Each sampled line is reduced to
 * a signature, and the frequencies over the signatures choose the key and list separators.
 * ExamineSource writes the outcome into the source, where the loader finds it.
 */
#include "synonyms/dictionary_source.h"

#include "synonyms/dictionary_lines.h"

#include <map>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kSeparatorChars = " ,;:|=\t";
constexpr int kSignaturesWanted = 20;

// The separator characters of a line, in order of appearance.
std::string LineSignature(std::string_view line) {
    std::string signature;
    // Trimming first keeps an indent or a trailing tab from being counted as a separator.
    for (const char c : TrimDictionaryBlanks(line))
        if (kSeparatorChars.find(c) != std::string_view::npos)
            signature += c;
    return signature;
}

// The byte with the highest count; ties go to the smallest byte value
// (the map is ordered by byte value, so the first maximum wins).
template <typename Counts> unsigned char MostFrequent(const Counts& counts, int& count) {
    unsigned char best = 0;
    // Starts below any real count, so an empty map gives byte 0 and count -1.
    count = -1;
    for (const auto& [byte, n] : counts)
        if (n > count) {
            best = byte;
            count = n;
        }
    return best;
}

} // namespace

DictionarySources DefaultDictionarySources() {
    // The braces zero the plain fields, so sources not switched on below stay disabled.
    DictionarySources sources{};
    sources[kStandardSource].enabled = 1;
    sources[kRecentSource].enabled = 1;
    return sources;
}

void SetFixedSourcePaths(DictionarySources& sources, const std::string& standardPath,
                         const std::string& recentPath) {
    sources[kStandardSource].path = standardPath;
    sources[kStandardSource].keySeparator = kStandardKeySeparator;
    sources[kStandardSource].listSeparator = kStandardListSeparator;
    sources[kRecentSource].path = recentPath;
    sources[kRecentSource].keySeparator = kRecentSeparator;
    sources[kRecentSource].listSeparator = kRecentSeparator;
}

SeparatorDetection DetectSeparatorsInBytes(const std::string& bytes) {
    SeparatorDetection result;
    const int lineCount = CountLinePieces(bytes);
    // Short files must supply a signature from every line: with 5 lines, one line without
    // separators is enough for kSourceTooFewLines. From 20 lines on, 20 signatures are enough,
    // wherever they occur. An empty file also asks for 20 and so fails.
    const int wanted = lineCount >= 1 && lineCount <= 19 ? lineCount : kSignaturesWanted;

    std::vector<std::string> signatures;
    ForEachLinePiece(bytes, [&](std::string_view line) {
        if (static_cast<int>(signatures.size()) >= wanted)
            return;
        if (std::string signature = LineSignature(line); !signature.empty())
            signatures.push_back(std::move(signature));
    });
    if (static_cast<int>(signatures.size()) < wanted) {
        result.status = kSourceTooFewLines;
        return result;
    }

    // The first separator of a line most likely ends the key, so first characters are counted
    // apart from the total. Twenty lines like "a=b,c,d" give "=,," each: starts holds "=" 20
    // times, all holds "=" 20 and "," 40 times. The key is "=", and once it is erased only ","
    // remains for the list.
    std::map<unsigned char, int> starts;
    std::map<unsigned char, int> all;
    for (const auto& signature : signatures) {
        ++starts[static_cast<unsigned char>(signature.front())];
        for (const char c : signature)
            ++all[static_cast<unsigned char>(c)];
    }
    int count = 0;
    const unsigned char key = MostFrequent(starts, count);
    unsigned char list = 0;
    // With a single separator character in the whole sample, it serves as both key and list
    // separator.
    if (all.size() == 1) {
        list = all.begin()->first;
    } else {
        all.erase(key);
        if (all.size() == 1) {
            list = all.begin()->first;
        } else {
            // Spaces also occur inside phrases and could outnumber the real separator, so they are
            // set aside and used only as a fallback.
            const bool hasSpace = all.contains(' ');
            all.erase(' ');
            const unsigned char frequent = MostFrequent(all, count);
            // The candidate must reach half the sample size. With 20 signatures, a comma seen 8
            // times falls short of 10, so the space is chosen if there was one; otherwise list
            // stays 0 and detection fails.
            if (!all.empty() && count >= wanted / 2)
                list = frequent;
            else if (hasSpace)
                list = ' ';
        }
    }
    if (key == 0 || list == 0) {
        result.status = kSourceNoSeparators;
        return result;
    }
    result.status = kSourceUsable;
    result.keySeparator = static_cast<char>(key);
    result.listSeparator = static_cast<char>(list);
    return result;
}

SeparatorDetection DetectSeparators(const std::string& path) {
    std::string bytes;
    if (!ReadDictionaryBytes(path, bytes))
        return {kSourceCannotOpen, 0, 0};
    return DetectSeparatorsInBytes(bytes);
}

void ExamineSource(int index, DictionarySource& source) {
    if (index == kRecentSource || index == kStandardSource) {
        const bool recent = index == kRecentSource;
        source.keySeparator = recent ? kRecentSeparator : kStandardKeySeparator;
        source.listSeparator = recent ? kRecentSeparator : kStandardListSeparator;
        // Set without regard to whether the file can be read; an unreadable one shows here only as
        // a line count of 0, and the loader reports the failure.
        source.status = kSourceUsable;
        std::string bytes;
        source.lineCount =
            (recent ? ReadDictionaryBytes(source.path, bytes) : ReadRawBytes(source.path, bytes))
                ? CountLinePieces(bytes)
                : 0;
        return;
    }
    std::string bytes;
    SeparatorDetection detection{kSourceCannotOpen, 0, 0};
    // If the read fails, the preset kSourceCannotOpen result stands.
    if (ReadDictionaryBytes(source.path, bytes))
        detection = DetectSeparatorsInBytes(bytes);
    source.status = detection.status;
    source.keySeparator = detection.keySeparator;
    source.listSeparator = detection.listSeparator;
    // Counts the bytes already in memory, so the file is read only once. Sources that are not
    // usable get 0.
    source.lineCount = detection.status == kSourceUsable ? CountLinePieces(bytes) : 0;
}

void CheckSources(DictionarySources& sources) {
    for (int i = 0; i < kSourceCount; ++i)
        ExamineSource(i, sources[static_cast<size_t>(i)]);
}
