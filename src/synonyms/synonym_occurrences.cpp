#include "synonyms/synonym_occurrences.h"

#include "platform/cp1251.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <array>
#include <unordered_map>
#include <vector>

namespace {

struct DelimiterTable {
    std::array<bool, 256> bytes{};
    Text chars;
    DelimiterTable() : chars(LoadString(Ids::kWordDelimiters)) {
        for (const unsigned char b : EncodeCp1251(chars))
            bytes[b] = true;
    }
};

const DelimiterTable& Delimiters() {
    static const DelimiterTable table;
    return table;
}

// The part of `text` from `pos` that a key has to share to match there: the
// run of word characters, or the single delimiter when one stands there.
std::string_view LeadAt(std::string_view text, size_t pos) {
    const auto& delimiters = Delimiters().bytes;
    size_t end = pos;
    while (end < text.size() && !delimiters[static_cast<unsigned char>(text[end])])
        ++end;
    return text.substr(pos, end == pos ? 1 : end - pos);
}

// The words of one part of the store, indexed by their lead.
class WordIndex {
public:
    void Add(const std::string& word) {
        if (word.empty())
            return;
        const std::string_view lead = LeadAt(word, 0);
        m_byLead[lead].push_back(static_cast<int>(m_words.size()));
        m_words.push_back(&word);
        if (lead.size() == 1 && Delimiters().bytes[static_cast<unsigned char>(lead[0])])
            m_hasDelimiterLeads = true;
    }

    struct Hit {
        const std::string* word;
        int start;
    };

    // Whole-word hits in text order; hits of one word never overlap.
    std::vector<Hit> FindIn(std::string_view text) const {
        std::vector<Hit> hits;
        if (m_words.empty())
            return hits;
        const auto& delimiters = Delimiters().bytes;
        std::vector<int> nextFree(m_words.size(), 0);
        const auto isDelimiterAt = [&](size_t pos) {
            return pos >= text.size() || delimiters[static_cast<unsigned char>(text[pos])];
        };
        for (size_t pos = 0; pos < text.size();) {
            const bool delimiterHere = delimiters[static_cast<unsigned char>(text[pos])];
            const bool wordStart =
                pos == 0 || delimiters[static_cast<unsigned char>(text[pos - 1])];
            const std::string_view lead = LeadAt(text, pos);
            if (wordStart && (!delimiterHere || m_hasDelimiterLeads)) {
                if (const auto it = m_byLead.find(lead); it != m_byLead.end()) {
                    for (const int id : it->second) {
                        const std::string& word = *m_words[static_cast<size_t>(id)];
                        const int start = static_cast<int>(pos);
                        if (start < nextFree[static_cast<size_t>(id)] ||
                            text.compare(pos, word.size(), word) != 0 ||
                            !isDelimiterAt(pos + word.size()))
                            continue;
                        hits.push_back({&word, start});
                        nextFree[static_cast<size_t>(id)] = start + static_cast<int>(word.size());
                    }
                }
            }
            pos += delimiterHere ? 1 : lead.size();
        }
        return hits;
    }

private:
    std::vector<const std::string*> m_words;
    std::unordered_map<std::string_view, std::vector<int>> m_byLead;
    bool m_hasDelimiterLeads = false;
};

} // namespace

bool IsWordDelimiter(char16_t ch) {
    return Delimiters().chars.find(ch) != Text::npos;
}

Text WithoutCarriageReturns(TextView text) {
    Text out;
    out.reserve(text.size());
    for (const char16_t c : text)
        if (c != u'\r')
            out += c;
    return out;
}

SynonymOccurrences FindSynonymOccurrences(const SynonymStore& store, TextView text) {
    const std::string bytes = EncodeCp1251(WithoutCarriageReturns(text));
    SynonymOccurrences occurrences;
    std::map<std::pair<std::string_view, int>, SynonymOccurrences::iterator> byPlace;

    const auto addHits = [&](const WordIndex& index, bool recentPass) {
        for (const auto& hit : index.FindIn(bytes)) {
            WordSet synonyms;
            if (recentPass)
                store.CollectRecentSynonyms(*hit.word, synonyms);
            else
                store.CollectDictionarySynonyms(*hit.word, synonyms);
            if (const auto known = byPlace.find({*hit.word, hit.start}); known != byPlace.end()) {
                SynonymOccurrence& occurrence = known->second->second;
                ++occurrence.sourceCount;
                occurrence.synonyms.merge(synonyms);
                continue;
            }
            SynonymOccurrence occurrence;
            occurrence.word = *hit.word;
            occurrence.sourceCount = 1;
            occurrence.start = hit.start;
            occurrence.synonyms = std::move(synonyms);
            const auto it = occurrences.emplace(*hit.word, std::move(occurrence));
            byPlace.emplace(std::pair<std::string_view, int>{it->first, hit.start}, it);
        }
    };

    if (!store.RecentDisabled()) {
        WordIndex recent;
        for (const auto& [word, groups] : store.RecentWordIndex())
            recent.Add(word);
        addHits(recent, true);
    }
    WordIndex dictionary;
    for (const auto& [key, synonyms] : store.DictionaryEntries())
        dictionary.Add(key);
    addHits(dictionary, false);
    return occurrences;
}
