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
#include <cstring>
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

uint64_t PackWord(std::string_view word) {
    uint64_t packed = 0;
    for (const char ch : word)
        packed = (packed << 8) | static_cast<unsigned char>(ch);
    return packed | (static_cast<uint64_t>(word.size()) << 56);
}

// The stop words packed into integers, sorted for a binary search, with
// their place in the removal order.
constexpr size_t kLongestStopWord = 5;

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
    if (word.size() > kLongestStopWord)
        return -1;
    const auto& packed = PackedStopWords();
    const uint64_t key = PackWord(word);
    const auto it = std::lower_bound(packed.begin(), packed.end(), std::make_pair(key, -1));
    return it != packed.end() && it->first == key ? it->second : -1;
}

// The words of a text whose tags, line breaks and punctuation are gone,
// with the spaces around them, and the removal of stop words on that list.
//
// The byte passes ("each ' w ' becomes ' ', left to right, resuming after the
// inserted space", one pass per stop word) are done on words instead: a word
// w goes when it is the pass's stop word, at least one space before it is
// still free and at least one space follows it. Its removal leaves
// (spaces before w) + (spaces after w) - 1 spaces before the next word, of
// which only (spaces after w) - 1 are free for a match of that next word in
// the same pass (the first space after w was taken by the match). A word can
// go only in the pass of its own stop word, so each pass visits just the
// occurrences of its word, over a linked list of the words still there.
// Trimming the ends and joining runs of spaces then leaves the surviving
// words joined by single spaces.
class WordList {
public:
    explicit WordList(std::string_view spaced) {
        size_t spaces = 0;
        for (size_t i = 0; i < spaced.size();) {
            if (spaced[i] == ' ') {
                ++spaces;
                ++i;
                continue;
            }
            size_t end = i + 1;
            while (end < spaced.size() && spaced[end] != ' ')
                ++end;
            const auto index = static_cast<uint32_t>(m_words.size());
            m_words.push_back({spaced.substr(i, end - i), spaces, 0, 0});
            const int stop = StopWordIndex(m_words.back().text);
            if (stop >= 0)
                m_stops.push_back({static_cast<uint32_t>(stop), index});
            spaces = 0;
            i = end;
        }
        m_trailingSpaces = spaces;
    }

    void RemoveStopWords() {
        if (m_stops.empty())
            return;
        // Occurrences grouped by stop word (removal order), in text order.
        std::sort(m_stops.begin(), m_stops.end());
        const auto count = static_cast<uint32_t>(m_words.size());
        m_next.resize(count + 1);
        m_previous.resize(count + 1);
        // Word i is node i; node `count` stands before the first word and
        // after the last (there is at least one word here).
        for (uint32_t i = 0; i < count; ++i) {
            m_next[i] = i + 1;
            m_previous[i] = i == 0 ? count : i - 1;
        }
        m_next[count] = 0;
        m_previous[count] = count - 1;

        for (const auto& [stop, index] : m_stops) {
            Word& word = m_words[index];
            const uint32_t pass = stop + 1;
            const size_t freeBefore = word.freePass == pass ? word.freeSpaces : word.spacesBefore;
            const uint32_t next = m_next[index];
            const size_t after = next == count ? m_trailingSpaces : m_words[next].spacesBefore;
            if (freeBefore < 1 || after < 1)
                continue;
            const size_t merged = word.spacesBefore + after - 1;
            if (next == count) {
                m_trailingSpaces = merged;
            } else {
                Word& following = m_words[next];
                following.freeSpaces = after - 1;
                following.freePass = pass;
                following.spacesBefore = merged;
            }
            const uint32_t previous = m_previous[index];
            m_next[previous] = next;
            m_previous[next] = previous;
        }
        m_linked = true;
    }

    std::string Joined(size_t capacity) const {
        std::string joined(capacity, ' ');
        char* out = joined.data();
        const auto count = static_cast<uint32_t>(m_words.size());
        for (uint32_t i = m_linked ? m_next[count] : 0; i < count;
             i = m_linked ? m_next[i] : i + 1) {
            if (out != joined.data())
                ++out; // the space is there already
            std::memcpy(out, m_words[i].text.data(), m_words[i].text.size());
            out += m_words[i].text.size();
        }
        joined.resize(static_cast<size_t>(out - joined.data()));
        return joined;
    }

private:
    struct Word {
        std::string_view text;
        size_t spacesBefore;
        size_t freeSpaces; // spaces before it free for a match, in pass freePass
        uint32_t freePass;
    };

    std::vector<Word> m_words;
    std::vector<std::pair<uint32_t, uint32_t>> m_stops; // (stop word, word index)
    std::vector<uint32_t> m_next;
    std::vector<uint32_t> m_previous;
    size_t m_trailingSpaces = 0;
    bool m_linked = false;
};

} // namespace

std::string MakeCanonicalText(std::string_view bytes) {
    // One table for lower case, line breaks and punctuation: none of them
    // touches "<" or ">", so they can follow the tag deletion in one pass.
    static constexpr int kDrop = -1;
    static const auto mapping = [] {
        std::array<int, 256> table{};
        for (int b = 0; b < 256; ++b)
            table[b] = LowerCp1251Byte(static_cast<unsigned char>(b));
        table['\t'] = table['\r'] = table['\n'] = ' ';
        for (const char ch : kShinglePunctuation)
            table[static_cast<unsigned char>(ch)] = kDrop;
        return table;
    }();

    const std::string untagged =
        bytes.find('>') == std::string_view::npos ? std::string(bytes) : DeleteHtmlTags(bytes);
    std::string spaced(untagged.size(), ' ');
    char* out = spaced.data();
    for (const char ch : untagged) {
        const int mapped = mapping[static_cast<unsigned char>(ch)];
        if (mapped != kDrop)
            *out++ = static_cast<char>(mapped);
    }
    spaced.resize(static_cast<size_t>(out - spaced.data()));

    WordList words(spaced);
    words.RemoveStopWords();
    return words.Joined(spaced.size());
}
