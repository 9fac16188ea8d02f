// Byte form and canonical form of texts for the filters.
//
// The canonical form is built in passes over Windows-1251 bytes. Every pass
// is linear in the length of the text, so long files in a folder check cost
// no more than their size: the tag pass keeps the positions of the "<" it
// has kept so far instead of searching back through the text for each ">",
// and the stop word passes run over a list of words rather than bytes.

#include "postprocess/canonical_text.h"

#include "platform/case_mapping.h"
#include "platform/cp1251.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// " w " for every stop word, in Windows-1251.
const std::array<std::string, kStopWords.size()>& StopWordPatterns() {
    static const auto patterns = [] {
        std::array<std::string, kStopWords.size()> result;
        for (size_t i = 0; i < kStopWords.size(); ++i)
            result[i] = " " + EncodeCp1251(kStopWords[i]) + " ";
        return result;
    }();
    return patterns;
}

// Replaces each occurrence of `pattern` (a word between two spaces) by one
// space, left to right; the search resumes right after the inserted space,
// so of two stop words separated by one space only the first goes.
void ReplaceBySpace(std::string& text, std::string_view pattern) {
    size_t found = text.find(pattern);
    if (found == std::string::npos)
        return;
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    while (found != std::string::npos) {
        out.append(text, from, found - from);
        out.push_back(' ');
        from = found + pattern.size();
        found = text.find(pattern, from);
    }
    out.append(text, from, std::string::npos);
    text.swap(out);
}

} // namespace

std::string FilterBytes(TextView text) {
    return EncodeCp1251(text);
}

// Tags go as follows: find the first ">", delete from the last "<" at or
// before it through the ">", and look for the next ">" from the deletion
// point on; a ">" with no "<" before it stays and the search goes on after
// it. The loop below does the same with the text split into the part already
// passed (`out`) and the part still to read (`bytes` from `next`).
std::string DeleteHtmlTags(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::vector<size_t> openings; // positions of the "<" kept in `out`
    auto keep = [&](std::string_view part) {
        for (size_t i = 0; i < part.size(); ++i) {
            if (part[i] == '<')
                openings.push_back(out.size() + i);
        }
        out.append(part);
    };
    size_t next = 0;
    while (next < bytes.size()) {
        const size_t close = bytes.find('>', next);
        if (close == std::string_view::npos)
            break;
        const std::string_view before = bytes.substr(next, close - next);
        const size_t open = before.rfind('<');
        if (open != std::string_view::npos) {
            keep(before.substr(0, open));
        } else if (!openings.empty()) {
            out.resize(openings.back());
            openings.pop_back();
        } else {
            keep(bytes.substr(next, close - next + 1));
        }
        next = close + 1;
    }
    keep(bytes.substr(std::min(next, bytes.size())));
    return out;
}

std::string RemoveStopWords(std::string_view bytes) {
    std::string text(bytes);
    for (const std::string& pattern : StopWordPatterns())
        ReplaceBySpace(text, pattern);
    return text;
}

namespace {

// A word of the text after tags, line breaks and punctuation are gone: a run
// of non-space bytes, the number of spaces before it, and which stop word it
// is (or -1).
struct SpacedWord {
    std::string_view text;
    size_t spacesBefore;
    int stopWord;
};

uint64_t PackWord(std::string_view word) {
    uint64_t packed = 0;
    for (const char ch : word)
        packed = (packed << 8) | static_cast<unsigned char>(ch);
    return packed | (static_cast<uint64_t>(word.size()) << 56);
}

// The stop words packed into integers (none is longer than 7 bytes), sorted
// for a binary search, with their place in the removal order.
const std::vector<std::pair<uint64_t, int>>& PackedStopWords() {
    static const auto packed = [] {
        std::vector<std::pair<uint64_t, int>> result;
        for (size_t i = 0; i < kStopWords.size(); ++i)
            result.emplace_back(PackWord(EncodeCp1251(kStopWords[i])), static_cast<int>(i));
        std::sort(result.begin(), result.end());
        return result;
    }();
    return packed;
}

int StopWordIndex(std::string_view word) {
    if (word.size() > 7)
        return -1;
    const auto& packed = PackedStopWords();
    const uint64_t key = PackWord(word);
    const auto it = std::lower_bound(packed.begin(), packed.end(), std::make_pair(key, -1));
    return it != packed.end() && it->first == key ? it->second : -1;
}

// The word-level form of the stop word passes, for speed: one byte pass per
// stop word cost more than everything else of the canonical form together.
// A pass over words removes word w when it equals the pass's stop word, at
// least one space before it is still free and at least one space follows
// it; the match takes the last free space before the word and the first
// after it and leaves one space, so the spaces before the next word become
// (spaces before w) + (spaces after w) - 1, of which only (spaces after w)
// - 1 are free for a match of that next word in the same pass. A pass never
// makes a new " w " occurrence, so only the stop words present at the start
// need a pass. The result is the surviving words joined by single spaces,
// which is what trimming and joining runs of spaces make of the byte form.
std::string JoinWordsWithoutStopWords(std::string_view spaced) {
    std::vector<SpacedWord> words;
    size_t spaces = 0;
    uint64_t present = 0; // bit i: stop word i occurs
    for (size_t i = 0; i < spaced.size();) {
        if (spaced[i] == ' ') {
            ++spaces;
            ++i;
            continue;
        }
        const size_t end = std::min(spaced.find(' ', i), spaced.size());
        const std::string_view word = spaced.substr(i, end - i);
        const int stop = StopWordIndex(word);
        if (stop >= 0)
            present |= uint64_t{1} << stop;
        words.push_back({word, spaces, stop});
        spaces = 0;
        i = end;
    }
    size_t trailingSpaces = spaces;

    std::vector<SpacedWord> kept;
    for (int stop = 0; stop < static_cast<int>(kStopWords.size()); ++stop) {
        if ((present & (uint64_t{1} << stop)) == 0)
            continue;
        kept.clear();
        size_t carried = 0; // spaces before the next kept word
        bool removedPrevious = false;
        for (size_t i = 0; i < words.size(); ++i) {
            const size_t before = words[i].spacesBefore;
            const size_t free = removedPrevious ? before - 1 : before;
            const size_t after = i + 1 < words.size() ? words[i + 1].spacesBefore : trailingSpaces;
            const size_t gap = removedPrevious ? carried + before - 1 : before;
            if (words[i].stopWord == stop && free >= 1 && after >= 1) {
                carried = gap;
                removedPrevious = true;
                continue;
            }
            kept.push_back({words[i].text, gap, words[i].stopWord});
            removedPrevious = false;
        }
        if (removedPrevious)
            trailingSpaces = carried + trailingSpaces - 1;
        words.swap(kept);
    }

    std::string joined;
    joined.reserve(spaced.size());
    for (const SpacedWord& word : words) {
        if (!joined.empty())
            joined.push_back(' ');
        joined.append(word.text);
    }
    return joined;
}

} // namespace

std::string MakeCanonicalText(std::string_view bytes) {
    static const auto isPunctuation = [] {
        std::array<bool, 256> table{};
        for (const char ch : kShinglePunctuation)
            table[static_cast<unsigned char>(ch)] = true;
        return table;
    }();

    std::string lowered(bytes);
    LowerCp1251InPlace(lowered);
    const std::string untagged = DeleteHtmlTags(lowered);

    std::string spaced;
    spaced.reserve(untagged.size());
    for (const char ch : untagged) {
        if (ch == '\t' || ch == '\r' || ch == '\n')
            spaced.push_back(' ');
        else if (!isPunctuation[static_cast<unsigned char>(ch)])
            spaced.push_back(ch);
    }
    return JoinWordsWithoutStopWords(spaced);
}
