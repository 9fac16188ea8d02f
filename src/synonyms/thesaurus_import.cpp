/*
 * Reads the thesaurus as string views over the input, one header line at a time, each header
 * consuming the meaning lines it announces. Accepted synonyms are normalised and gathered in a map
 * by key. Output is written only after the whole input is read, so entries whose headers normalise
 * to the same key share one line.
 */
#include "synonyms/thesaurus_import.h"

#include "platform/case_mapping.h"
#include "platform/cp1251.h"
#include "synonyms/dictionary_lines.h"

#include <map>
#include <vector>

namespace {

// Returns at least one part, so parts[0] exists even for empty text; "a||b" gives "a", "" and "b".
// The parts point into the caller's text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const size_t cut = text.find(separator);
        parts.push_back(text.substr(0, cut));
        if (cut == std::string_view::npos)
            return parts;
        text.remove_prefix(cut + 1);
    }
}

// Lower-case Windows-1251 of a UTF-8 word, trimmed, without a usage remark
// after it ("дрыхнуть (прост.)", "актриса (жен.)"), which is no part of
// the word a text can take.
std::string PlainWord(std::string_view utf8) {
    std::string word = EncodeCp1251(Utf8ToText(utf8));
    LowerCp1251InPlace(word);
    std::string_view trimmed = TrimDictionaryBlanks(word);
    // Searching from the end removes only the last remark: "x (a) (b)" becomes "x (a)".
    const size_t remark = trimmed.rfind(" (");
    if (remark != std::string_view::npos && trimmed.ends_with(')'))
        trimmed = TrimDictionaryBlanks(trimmed.substr(0, remark));
    return std::string(trimmed);
}

// Applies to keys and synonyms alike, since these characters delimit the plain form.
bool CanStandInPlainForm(std::string_view word) {
    return !word.empty() && word.find_first_of(",=\r\n") == std::string_view::npos;
}

bool IsSynonymLabel(std::string_view label) {
    return label == "(синоним)" || label == "(сходный термин)";
}

} // namespace

ThesaurusImport ImportThesaurus(std::string_view utf8) {
    ThesaurusImport result;
    if (utf8.starts_with("\xEF\xBB\xBF"))
        utf8.remove_prefix(3);
    std::vector<std::string_view> lines = Split(utf8, '\n');
    std::map<std::string, WordSet, std::less<>> entries;

    // The first line names the encoding.
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> header = Split(TrimDictionaryBlanks(lines[i]), '|');
        if (header.size() != 2 || header[0].empty())
            continue;
        const int meanings = std::atoi(std::string(header[1]).c_str());
        const std::string key = PlainWord(header[0]);
        const bool usableKey = CanStandInPlainForm(key);
        for (int m = 0; m < meanings && i + 1 < lines.size(); ++m) {
            const std::vector<std::string_view> parts =
                Split(TrimDictionaryBlanks(lines[++i]), '|');
            const std::string_view first = parts[0];
            const size_t labelEnd = first.find(')');
            if (labelEnd == std::string_view::npos ||
                !IsSynonymLabel(first.substr(0, labelEnd + 1)))
                continue;
            for (size_t p = 1; p < parts.size(); ++p) {
                const std::string word = PlainWord(parts[p]);
                if (!usableKey || !CanStandInPlainForm(word) || word == key) {
                    // Empty parts and repeats of the key are skipped uncounted; under an unusable
                    // key the other words count as dropped.
                    result.droppedSynonyms += word.empty() || word == key ? 0 : 1;
                    continue;
                }
                // The entry is created here, so a key without an accepted synonym gets no line.
                entries[key].insert(word);
            }
        }
    }

    for (const auto& [key, words] : entries) {
        std::string line = key + "=";
        bool first = true;
        for (const auto& word : words) {
            // Keep every line within one read of the reader (with its "\n").
            if (line.size() + word.size() + 2 >= kLineBufferSize - 1) {
                // Goes on rather than stopping, as a later, shorter word may still fit.
                ++result.droppedSynonyms;
                continue;
            }
            line += (first ? "" : ",") + word;
            first = false;
            ++result.synonyms;
        }
        result.plainDictionary += line + "\n";
        ++result.keys;
    }
    return result;
}
