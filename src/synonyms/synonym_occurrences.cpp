#include "synonyms/synonym_occurrences.h"

#include "platform/case_mapping.h"
#include "platform/cp1251.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "synonyms/grammar_slots.h"
#include "synonyms/phrase_forms.h"

#include <algorithm>
#include <array>
#include <set>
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

namespace {

// How a word is written: the finder with word forms matches these three and
// writes the alternatives the same way.
enum class Capitals { Lower, First, All, Mixed };

struct CaseTable {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
    CaseTable() {
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<unsigned char>(b);
            lower[byte] = LowerCp1251Byte(byte);
            const char16_t up = ToUpperChar(Cp1251ByteToChar(byte));
            const unsigned char upByte = CharToCp1251Byte(up);
            // Only a letter whose capital maps back to it (no '?' stand-ins).
            upper[byte] = LowerCp1251Byte(upByte) == byte ? upByte : byte;
        }
    }
};

const CaseTable& Cases() {
    static const CaseTable table;
    return table;
}

Capitals CapitalsOf(std::string_view written) {
    const auto& cases = Cases();
    int letters = 0;
    int capitals = 0;
    bool firstCapital = false;
    for (size_t i = 0; i < written.size(); ++i) {
        const auto byte = static_cast<unsigned char>(written[i]);
        const bool capital = cases.lower[byte] != byte;
        const bool letter = capital || cases.upper[byte] != byte;
        letters += letter ? 1 : 0;
        capitals += capital ? 1 : 0;
        if (capital && i == 0)
            firstCapital = true;
    }
    if (capitals == 0)
        return Capitals::Lower;
    if (firstCapital && capitals == 1)
        return Capitals::First;
    if (capitals == letters && letters > 1)
        return Capitals::All;
    return Capitals::Mixed;
}

std::string WithCapitals(std::string word, Capitals capitals) {
    const auto& upper = Cases().upper;
    if (capitals == Capitals::First && !word.empty())
        word[0] = static_cast<char>(upper[static_cast<unsigned char>(word[0])]);
    else if (capitals == Capitals::All)
        for (auto& c : word)
            c = static_cast<char>(upper[static_cast<unsigned char>(c)]);
    return word;
}

bool IsPhrase(std::string_view word) {
    return word.find(' ') != std::string_view::npos;
}

// The finder with word forms: exact keys in any capitals, then the forms of
// the keys, each word with its ranked alternatives.
class FormsFinder {
public:
    explicit FormsFinder(const SynonymStore& store)
        : m_store(store), m_forms(store.WordForms()), m_max(store.FindSettings().maxAlternatives) {}

    SynonymOccurrences Find(const std::string& written) {
        std::string lower = written;
        LowerCp1251InPlace(lower);
        SynonymOccurrences occurrences;
        // The occurrences by place (start, length): the parts of the store
        // that find the same words there merge their alternatives.
        std::map<std::pair<int, size_t>, SynonymOccurrences::iterator> byPlace;
        // Where an exact phrase starts: the words there are left alone.
        std::set<int> phraseStarts;

        const auto place = [&](int start, std::string_view asWritten, const std::string& key,
                               const std::vector<std::string>& alternatives, Capitals capitals) {
            if (const auto known = byPlace.find({start, asWritten.size()});
                known != byPlace.end()) {
                SynonymOccurrence& occurrence = known->second->second;
                ++occurrence.sourceCount;
                AddAlternatives(occurrence, alternatives, capitals);
                return;
            }
            SynonymOccurrence occurrence;
            occurrence.word = std::string(asWritten);
            occurrence.key = key;
            occurrence.sourceCount = 1;
            occurrence.start = start;
            AddAlternatives(occurrence, alternatives, capitals);
            const auto it = occurrences.emplace(occurrence.word, std::move(occurrence));
            byPlace.emplace(std::pair<int, size_t>{start, asWritten.size()}, it);
        };

        const auto addHits = [&](const WordIndex& index, bool recentPass) {
            for (const auto& hit : index.FindIn(lower)) {
                const std::string_view asWritten = std::string_view(written).substr(
                    static_cast<size_t>(hit.start), hit.word->size());
                const Capitals capitals = CapitalsOf(asWritten);
                if (capitals == Capitals::Mixed)
                    continue;
                // A single word the word forms know is left to the forms
                // pass, which checks its form.
                if (!recentPass && m_forms && !IsPhrase(*hit.word) && FormsOf(*hit.word).known)
                    continue;
                std::vector<std::string> alternatives;
                if (recentPass) {
                    WordSet synonyms;
                    m_store.CollectRecentSynonyms(*hit.word, synonyms);
                    for (const auto& synonym : synonyms)
                        if (synonym != *hit.word)
                            alternatives.push_back(synonym);
                } else {
                    alternatives = Candidates(*hit.word);
                }
                if (alternatives.empty())
                    continue;
                if (!recentPass && IsPhrase(*hit.word))
                    phraseStarts.insert(hit.start);
                place(hit.start, asWritten, *hit.word, alternatives, capitals);
            }
        };

        // The dictionaries exactly, then the forms, then the recent groups
        // (their alternatives after the ranked ones).
        WordIndex dictionary;
        for (const auto& [key, synonyms] : m_store.DictionaryEntries())
            dictionary.Add(key);
        addHits(dictionary, false);
        if (m_forms)
            AddForms(written, lower, phraseStarts, place);
        if (!m_store.RecentDisabled()) {
            WordIndex recent;
            for (const auto& [word, groups] : m_store.RecentWordIndex())
                recent.Add(word);
            addHits(recent, true);
        }
        return occurrences;
    }

private:
    // Every run of word characters that is no key (and starts no exact
    // phrase), with the group of its form.
    template <class Place>
    void AddForms(const std::string& written, const std::string& lower,
                  const std::set<int>& phraseStarts, const Place& place) {
        const auto& delimiters = Delimiters().bytes;
        for (size_t pos = 0; pos < lower.size();) {
            if (delimiters[static_cast<unsigned char>(lower[pos])]) {
                ++pos;
                continue;
            }
            size_t end = pos;
            while (end < lower.size() && !delimiters[static_cast<unsigned char>(lower[end])])
                ++end;
            const int start = static_cast<int>(pos);
            const std::string_view asWritten = std::string_view(written).substr(pos, end - pos);
            const std::string_view word = std::string_view(lower).substr(pos, end - pos);
            pos = end;
            if (phraseStarts.contains(start))
                continue;
            const Capitals capitals = CapitalsOf(asWritten);
            if (capitals == Capitals::Mixed)
                continue;
            const FormGroup& group = FormsOf(word);
            if (!group.alternatives.empty())
                place(start, asWritten, group.key, group.alternatives, capitals);
        }
    }

    struct FormGroup {
        bool known = false; // the word forms know the word
        std::string key;
        std::vector<std::string> alternatives;
    };

    void AddAlternatives(SynonymOccurrence& occurrence,
                         const std::vector<std::string>& alternatives, Capitals capitals) const {
        for (const auto& alternative : alternatives) {
            if (m_max > 0 && static_cast<int>(occurrence.ranked.size()) >= m_max)
                break;
            std::string written = WithCapitals(alternative, capitals);
            if (written == occurrence.word || !occurrence.synonyms.insert(written).second)
                continue;
            occurrence.ranked.push_back(std::move(written));
        }
    }

    bool IsFunctionWord(std::string_view word) const {
        return m_store.FunctionWords().contains(word);
    }

    // The synonyms a key offers in its dictionary form, best first: those
    // whose own entry lists the key back, then those sharing more synonyms
    // with it, single words before phrases. A function word keeps only what
    // user dictionaries give it. With word forms, a single word unknown to
    // them, a function word and a word of another kind are left out (a user
    // dictionary's own synonyms excepted).
    const std::vector<std::string>& Candidates(const std::string& key) {
        const auto cached = m_candidates.find(key);
        if (cached != m_candidates.end())
            return cached->second;
        std::vector<std::string>& out = m_candidates[key];
        const auto& entries =
            IsFunctionWord(key) ? m_store.UserEntries() : m_store.DictionaryEntries();
        const auto entry = entries.find(key);
        if (entry == entries.end())
            return out;
        const auto user = m_store.UserEntries().find(key);
        const WordSet* userSynonyms = user == m_store.UserEntries().end() ? nullptr : &user->second;
        const unsigned keyClass = m_forms ? m_forms->ClassOf(key) : Morphology::kUnknown;
        struct Ranked {
            const std::string* word;
            bool mutual;
            int shared;
        };
        std::vector<Ranked> ranked;
        const auto& all = m_store.DictionaryEntries();
        const auto keyEntry = all.find(key);
        for (const auto& synonym : entry->second) {
            if (synonym == key)
                continue;
            const bool fromUser = userSynonyms && userSynonyms->contains(synonym);
            if (!fromUser && IsFunctionWord(synonym))
                continue;
            if (!fromUser && m_forms && !IsPhrase(synonym)) {
                const unsigned synonymClass = ClassOfAnyForm(synonym);
                // An adverb listed as a word of its own ("легко") takes the
                // adverbs that are forms of adjectives ("воздушно").
                const bool adverbs = keyClass == Morphology::kFixed && EndsLikeAdverb(key) &&
                                     !m_forms->Knows(synonym) && IsAdverbOfAdjective(synonym);
                if (synonymClass == Morphology::kUnknown ||
                    (keyClass != Morphology::kUnknown && (synonymClass & keyClass) == 0 &&
                     !adverbs))
                    continue;
            }
            Ranked r{&synonym, false, 0};
            if (const auto own = all.find(synonym); own != all.end()) {
                r.mutual = own->second.contains(key);
                if (keyEntry != all.end())
                    for (const auto& word : own->second)
                        r.shared += keyEntry->second.contains(word) ? 1 : 0;
            }
            ranked.push_back(r);
        }
        std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
            if (a.mutual != b.mutual)
                return a.mutual;
            if (a.shared != b.shared)
                return a.shared > b.shared;
            return !IsPhrase(*a.word) && IsPhrase(*b.word);
        });
        out.reserve(ranked.size());
        for (const auto& r : ranked)
            out.push_back(*r.word);
        return out;
    }

    static bool EndsLikeAdverb(const std::string& word) {
        static const std::string o = EncodeCp1251(u"о");
        static const std::string e = EncodeCp1251(u"е");
        return word.ends_with(o) || word.ends_with(e);
    }

    // True for a form of an adjective in "-о" or "-е", the way adverbs are
    // made of adjectives ("воздушно").
    bool IsAdverbOfAdjective(const std::string& word) const {
        if (!EndsLikeAdverb(word))
            return false;
        for (const auto& d : m_forms->Analyse(word))
            if (d.rule != Morphology::kBaseForm &&
                (m_forms->ClassOf(d.lemma) & Morphology::kAdjective) != 0)
                return true;
        return false;
    }

    // The kinds of a word, or of the dictionary forms it is a form of;
    // kUnknown for a word the word forms do not know (misspelt, say).
    unsigned ClassOfAnyForm(const std::string& word) const {
        const unsigned own = m_forms->ClassOf(word);
        if (own != Morphology::kUnknown)
            return own;
        unsigned kinds = Morphology::kUnknown;
        for (const auto& d : m_forms->Analyse(word))
            kinds |= m_forms->ClassOf(d.lemma);
        return kinds;
    }

    // The group of a word that is not a key: the synonyms of its one
    // dictionary form, each put into the word's form by the rules that made
    // the word. A word with more than one dictionary form, and a synonym that
    // cannot take the form (or would take different ones), get nothing.
    const FormGroup& FormsOf(std::string_view word) {
        const auto cached = m_groups.find(std::string(word));
        if (cached != m_groups.end())
            return cached->second;
        FormGroup& group = m_groups[std::string(word)];
        auto derivations = m_forms->Analyse(word);
        if (derivations.empty())
            return group;
        // A key of the dictionaries is a dictionary form whatever else it
        // may be read as ("обязательно" is not taken for "обязательный").
        const std::string asKey(word);
        if (m_store.DictionaryEntries().contains(asKey) &&
            std::none_of(derivations.begin(), derivations.end(),
                         [](const auto& d) { return d.rule == Morphology::kBaseForm; }))
            derivations = {{asKey, Morphology::kBaseForm}};
        group.known = true;
        bool allBase = true;
        bool someBase = false;
        for (const auto& d : derivations) {
            if (d.lemma != derivations.front().lemma)
                return group;
            allBase = allBase && d.rule == Morphology::kBaseForm;
            someBase = someBase || d.rule == Morphology::kBaseForm;
        }
        std::string lemma = derivations.front().lemma;
        if (IsFunctionWord(word) && !m_store.UserEntries().contains(lemma))
            return group;
        // A plural listed apart from its singular ("платежи", "платежей")
        // is found under the singular, the key of the dictionaries; the
        // plural's own rules then say nothing about the synonyms' forms.
        if (!m_store.DictionaryEntries().contains(lemma) &&
            (m_forms->ClassOf(lemma) & (Morphology::kNoun | Morphology::kFixed)) != 0) {
            const auto lemmas = NounLemmasOf(*m_forms, word);
            const auto key = std::find_if(lemmas.begin(), lemmas.end(), [&](const auto& l) {
                return m_store.DictionaryEntries().contains(l);
            });
            if (key != lemmas.end() && *key != lemma) {
                lemma = *key;
                derivations.clear();
                allBase = someBase = false;
            }
        }
        // A noun in its dictionary form takes by the rule path only synonyms
        // declined like it (a flag in common), so that a form equal to the
        // dictionary form (an accusative, say) stays right for the synonym too.
        const bool sameDeclension = someBase && m_forms->ClassOf(lemma) == Morphology::kNoun;
        // A dictionary form that looks like another form of its kind takes
        // by the rule path only synonyms that look the same way.
        const std::string_view formLike =
            someBase ? m_forms->FormLikeEnding(lemma) : std::string_view();
        // The places the word may stand for (case and number, person, ...),
        // for synonyms that the word's own rules cannot put into its form.
        const bool animate = IsAnimate(lemma);
        const GrammarSlots slots = SlotsOfForm(ParadigmOf(lemma, animate), word);
        group.key = lemma;
        const auto user = m_store.UserEntries().find(lemma);
        for (const auto& synonym : Candidates(lemma)) {
            if (m_max > 0 && static_cast<int>(group.alternatives.size()) >= m_max)
                break;
            // A user dictionary's synonym of a word in its dictionary form is
            // offered as written there, as with exact matching.
            if (allBase && user != m_store.UserEntries().end() && user->second.contains(synonym)) {
                group.alternatives.push_back(synonym);
                continue;
            }
            // A phrase stands as written for a word in its dictionary form
            // that stands for no other form (not a noun, which may also be
            // an accusative); otherwise its words take the word's places.
            if (IsPhrase(synonym)) {
                if (allBase && formLike.empty() && !sameDeclension) {
                    group.alternatives.push_back(synonym);
                } else if (slots != 0) {
                    std::string phrase = PhraseForSlots(PhraseSource(), synonym, slots, word);
                    if (!phrase.empty())
                        group.alternatives.push_back(std::move(phrase));
                }
                continue;
            }
            std::string form;
            if (!derivations.empty() && !(sameDeclension && !m_forms->ShareFlag(lemma, synonym)) &&
                synonym.ends_with(formLike))
                form = ByTheWordsRules(derivations, synonym);
            if (form.empty() && slots != 0 && m_forms->Knows(synonym))
                form =
                    FormForSlots(ParadigmOf(synonym, animate || IsAnimate(synonym)), slots, word);
            if (!form.empty() && form != word)
                group.alternatives.push_back(std::move(form));
        }
        return group;
    }

    // The synonym put through every rule that makes the word of its
    // dictionary form; empty unless all of them give the same form.
    std::string ByTheWordsRules(const std::vector<Morphology::Derivation>& derivations,
                                const std::string& synonym) const {
        std::string form;
        for (const auto& d : derivations) {
            // A synonym that is itself a form of a listed word (an adverb
            // made of an adjective) can stand for a dictionary form.
            const std::string made = d.rule == Morphology::kBaseForm && !m_forms->Knows(synonym)
                                         ? synonym
                                         : m_forms->Inflect(synonym, d.rule);
            if (made.empty() || (!form.empty() && made != form))
                return {};
            form = made;
        }
        return form;
    }

    bool IsAnimate(const std::string& lemma) const {
        return m_store.AnimateNouns().contains(lemma);
    }

    // The words of phrase synonyms, read through the same caches.
    PhraseWordSource PhraseSource() {
        return {*m_forms,
                [this](const std::string& lemma, bool animate) -> const std::vector<SlottedForm>& {
                    return ParadigmOf(lemma, animate);
                },
                [this](const std::string& lemma) { return IsAnimate(lemma); },
                [this](const std::string& word) { return IsFunctionWord(word); }};
    }

    const std::vector<SlottedForm>& ParadigmOf(const std::string& lemma, bool animate) {
        auto& cache = animate ? m_animateParadigms : m_paradigms;
        const auto cached = cache.find(lemma);
        if (cached != cache.end())
            return cached->second;
        return cache.emplace(lemma, SlottedParadigm(*m_forms, lemma, animate)).first->second;
    }

    const SynonymStore& m_store;
    const Morphology* m_forms;
    int m_max;
    std::unordered_map<std::string, std::vector<std::string>> m_candidates;
    std::unordered_map<std::string, FormGroup> m_groups;
    std::unordered_map<std::string, std::vector<SlottedForm>> m_paradigms;
    std::unordered_map<std::string, std::vector<SlottedForm>> m_animateParadigms;
};

SynonymOccurrences FindExactly(const SynonymStore& store, const std::string& bytes) {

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

} // namespace

SynonymOccurrences FindSynonymOccurrences(const SynonymStore& store, TextView text) {
    const std::string bytes = EncodeCp1251(WithoutCarriageReturns(text));
    if (!store.FindSettings().forms)
        return FindExactly(store, bytes);
    return FormsFinder(store).Find(bytes);
}

std::optional<SynonymOccurrence> FindWordOccurrence(const SynonymStore& store, TextView word) {
    const auto occurrences = FindSynonymOccurrences(store, word);
    for (const auto& [found, occurrence] : occurrences)
        if (occurrence.start == 0 && occurrence.Length() == static_cast<int>(word.size()) &&
            occurrence.sourceCount > 0)
            return occurrence;
    return std::nullopt;
}

std::vector<std::string> OccurrenceAlternatives(const SynonymOccurrence& occurrence) {
    if (!occurrence.ranked.empty())
        return occurrence.ranked;
    return {occurrence.synonyms.begin(), occurrence.synonyms.end()};
}
