/*
 * Turns table cells or row keys into names for .txt files and saves result texts under them. Make
 * splits a pattern into literal and column pieces, which NameFor joins for a row, while
 * NameFromText starts from a ready name. Both pass the text through SafeFileName and then Unused,
 * whose set of given names lives as long as the object, so one object must name the whole set of
 * files. SaveResultsNamedByKeys does this with one object per call and writes through a single
 * batch.
 */
#include "datatable/row_file_names.h"

#include <algorithm>
#include <array>
#include <cerrno>

namespace {

constexpr size_t kMaxNameBytes = 200;

bool IsReservedOnWindows(TextView name) {
    // CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without an extension.
    Text base(name.substr(0, name.find(u'.')));
    // Only ASCII letters are raised, so the comparison doesn't depend on a locale: "nul" and "Nul"
    // both match.
    std::transform(base.begin(), base.end(), base.begin(),
                   [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; });
    static constexpr std::array<std::u16string_view, 4> kWords{u"CON", u"PRN", u"AUX", u"NUL"};
    if (std::find(kWords.begin(), kWords.end(), base) != kWords.end())
        return true;
    // The length test keeps longer names out: COM1 matches, COM10 does not.
    return base.size() == 4 && (base.starts_with(u"COM") || base.starts_with(u"LPT")) &&
           base[3] >= u'1' && base[3] <= u'9';
}

// Cuts a name to at most kMaxNameBytes of UTF-8 without splitting a
// character (or a surrogate pair).
Text CutToBytes(Text name) {
    // The limit counts UTF-8 bytes while the loop drops UTF-16 units, so the size is measured
    // again after each cut: 150 Cyrillic letters (300 bytes) end as 100.
    while (TextToUtf8(name).size() > kMaxNameBytes) {
        name.pop_back();
        // Dropping a low surrogate leaves its high half at the end, which has to go too.
        if (!name.empty() && name.back() >= 0xD800 && name.back() <= 0xDBFF)
            name.pop_back();
    }
    return name;
}

} // namespace

Text SafeFileName(TextView name, TextView fallback) {
    Text safe;
    for (const char16_t c : name)
        safe += (c < 0x20 || c == u'/' || c == u'\\' || c == 0x7F) ? u'_' : c;
    // No hidden files and nothing a shell or Windows trims silently.
    const size_t first = safe.find_first_not_of(u". ");
    safe = first == Text::npos ? Text() : safe.substr(first);
    while (!safe.empty() && (safe.back() == u' ' || safe.back() == u'.'))
        safe.pop_back();
    safe = CutToBytes(std::move(safe));
    // The cut can leave a space or dot from the middle of the name at its end, so the trim is
    // repeated.
    while (!safe.empty() && (safe.back() == u' ' || safe.back() == u'.'))
        safe.pop_back();
    // The fallback skips the replacing, trimming and cutting above; the callers here pass a
    // decimal number.
    if (safe.empty())
        safe = Text(fallback);
    if (IsReservedOnWindows(safe))
        safe += u'_';
    return safe;
}

std::optional<RowFileNames> RowFileNames::Make(TextView pattern, const std::vector<Text>& columns,
                                               Text& fault) {
    RowFileNames names;
    size_t at = 0;
    while (at < pattern.size()) {
        const size_t open = pattern.find(u'%', at);
        // Without an opening "%" the second search is skipped, since npos + 1 would wrap to 0. An
        // unpaired "%" makes the rest of the pattern literal.
        const size_t close = open == TextView::npos ? open : pattern.find(u'%', open + 1);
        if (close == TextView::npos) {
            names.m_pieces.push_back({Text(pattern.substr(at)), -1});
            break;
        }
        if (open > at)
            names.m_pieces.push_back({Text(pattern.substr(at, open - at)), -1});
        const TextView column = pattern.substr(open + 1, close - open - 1);
        const auto found = std::find(columns.begin(), columns.end(), column);
        if (found == columns.end()) {
            fault = u"в шаблоне имён файлов нет такого столбца таблицы: %" + Text(column) + u"%";
            return std::nullopt;
        }
        // For "%a%-%b%" the pieces are column a, literal "-" and column b, with `at` moving from 0
        // to 3 to 7.
        names.m_pieces.push_back({Text(), static_cast<int>(found - columns.begin())});
        at = close + 1;
    }
    return names;
}

std::string RowFileNames::NameFor(const std::vector<Text>& cells, int64_t row, int indexInRow,
                                  bool numbered) {
    Text name;
    for (const Piece& piece : m_pieces)
        name += piece.column >= 0 ? cells[static_cast<size_t>(piece.column)] : piece.literal;
    name = SafeFileName(name, Utf8ToText(std::to_string(row)));
    // Added after SafeFileName, so that shortening a long name can't remove the index.
    if (numbered)
        name += u"-" + Utf8ToText(std::to_string(indexInRow));
    return Unused(TextToUtf8(name));
}

std::string RowFileNames::NameFromText(TextView name, int64_t number) {
    return Unused(TextToUtf8(SafeFileName(name, Utf8ToText(std::to_string(number)))));
}

std::string RowFileNames::Unused(const std::string& base) {
    std::string candidate = base + ".txt";
    // The insert both tests and records a name. Base "a" gives a.txt, then a-2.txt, then a-3.txt.
    for (int n = 2; !m_used.insert(candidate).second; ++n)
        candidate = base + "-" + std::to_string(n) + ".txt";
    return candidate;
}

WriteStatus SaveResultsNamedByKeys(const std::string& folder, ResultTextsView results,
                                   const std::function<TextView(size_t)>& keyOf,
                                   const std::function<int64_t(size_t)>& numberOf,
                                   TextView effectiveSeparator, TextEncoding encoding,
                                   SaveProgress* progress) {
    if (results.empty())
        return WriteStatus{ENODATA};
    RowFileNames names;
    FileWriteBatch batch;
    WriteStatus first;
    const auto total = static_cast<int64_t>(results.size());
    for (size_t i = 0; i < results.size(); ++i) {
        if (progress && !progress->Continue(static_cast<int64_t>(i), total))
            break;
        const std::string path =
            JoinPath(folder, Utf8ToText(names.NameFromText(keyOf(i), numberOf(i))));
        Text bytes(results[i]);
        bytes += effectiveSeparator;
        const WriteStatus written = batch.Write(path, EncodeText(bytes, encoding));
        if (!written && first) {
            first = written;
            break;
        }
    }
    // Reached after a stop or a failed write as well, and before Placed is read for the progress.
    const WriteStatus finished = batch.Finish();
    if (progress)
        progress->FilesWritten = batch.Placed();
    // A failed write takes precedence over the status of Finish.
    return first ? finished : first;
}
