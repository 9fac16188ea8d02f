/*
 * Turns the bytes of a dictionary file into keys and synonym sets. A file is read whole, either
 * raw or brought to Windows-1251, then cut into pieces by ForEachLinePiece, and each piece can be
 * split by ParseDictionaryLine. Counting goes through the same cutter, so line counts agree with
 * what a loader visits. The pieces are views into the caller's buffer, which must stay alive and
 * unchanged during the walk.
 */
#include "synonyms/dictionary_lines.h"

#include "platform/cp1251.h"
#include "platform/text_file.h"

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

} // namespace

void ForEachLinePiece(std::string_view bytes, const std::function<void(std::string_view)>& onLine) {
    constexpr size_t kMaxPiece = kLineBufferSize - 1;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t limit = std::min(bytes.size(), pos + kMaxPiece);
        const size_t newline = bytes.find('\n', pos);
        // A newline counts only if it fits within the limit. A line of 4095 bytes plus its newline
        // therefore gives two pieces, the second holding just the newline.
        const size_t end =
            newline != std::string_view::npos && newline < limit ? newline + 1 : limit;
        onLine(bytes.substr(pos, end - pos));
        pos = end;
    }
}

int CountLinePieces(std::string_view bytes) {
    int count = 0;
    ForEachLinePiece(bytes, [&count](std::string_view) { ++count; });
    return count;
}

bool ReadRawBytes(const std::string& path, std::string& bytes) {
    return ReadFileBytes(path, bytes) == kReadOk;
}

bool ReadDictionaryBytes(const std::string& path, std::string& bytes) {
    if (!ReadRawBytes(path, bytes))
        return false;
    // The cut comes before the encoding test, so bytes behind the zero cannot affect the result.
    if (const size_t zero = bytes.find('\0'); zero != std::string::npos)
        bytes.resize(zero);
    bool multiByte = false;
    // Pure ASCII without a byte order mark is left alone, since its bytes are the same in
    // Windows-1251.
    if (bytes.starts_with("\xEF\xBB\xBF") || (IsValidUtf8(bytes, &multiByte) && multiByte))
        bytes = EncodeCp1251(DecodeTextFileBytes(bytes));
    return true;
}

std::string_view TrimDictionaryBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

DictionaryLine ParseDictionaryLine(std::string_view line, char keySeparator, char listSeparator) {
    DictionaryLine parsed;
    const size_t first = line.find_first_not_of("; ,\t\r\n");
    if (first == std::string_view::npos)
        return parsed;
    // The search starts behind leading blanks and punctuation, so an indent is not taken for the
    // separator. With a space as key separator, "  big large" finds it at 5 and the key is "big".
    const size_t separator = line.find(keySeparator, first);
    if (separator == std::string_view::npos)
        return parsed;
    parsed.key = TrimDictionaryBlanks(line.substr(0, separator));
    if (separator + 1 >= line.size())
        return parsed;
    std::string_view rest = line.substr(separator + 1);
    while (true) {
        const size_t cut = rest.find(listSeparator);
        const std::string_view piece = TrimDictionaryBlanks(rest.substr(0, cut));
        // Empty pieces are dropped and the set removes repeats, so "b,,c,b" gives b and c.
        if (!piece.empty())
            parsed.synonyms.emplace(piece);
        if (cut == std::string_view::npos)
            break;
        rest.remove_prefix(cut + 1);
    }
    return parsed;
}
