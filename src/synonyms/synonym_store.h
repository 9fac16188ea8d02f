#pragma once
// The synonyms the program knows: the entries of the standard and the user
// dictionaries, and the recently used groups. Words are lower-case
// Windows-1251 byte strings compared bytewise.

#include "platform/text.h"
#include "synonyms/dictionary_lines.h"
#include "synonyms/morphology.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Texts ordered by their UTF-16 code units.
using TextSet = std::set<Text, std::less<>>;

// How the finder matches the words of a text. With word forms off it finds
// the keys exactly as written in lower case; on, it also finds their forms,
// any capitalisation, and gives each word its best synonyms in its own form.
struct SynonymFindSettings {
    bool forms = false;
    int maxAlternatives = 8; // with forms on; 0 = no limit
};
constexpr int kDefaultMaxAlternatives = 8;

class SynonymStore {
public:
    using Entries = std::map<std::string, WordSet, std::less<>>;

    // Forgets everything (dictionary entries and recent groups).
    void Clear();
    void ClearRecentGroups();

    // Merges a key and its synonyms into the dictionary entries; ignored
    // when either is empty.
    void AddDictionaryEntry(const std::string& key, const WordSet& synonyms);
    // The same for an entry of a user dictionary, which is also kept apart:
    // a user may give synonyms to the words the standard dictionary skips.
    void AddUserDictionaryEntry(const std::string& key, const WordSet& synonyms);

    // Appends the group made of the key and its synonyms to the recent
    // groups unless a group with the same words is known. 1 when added, 0
    // when a duplicate or when the key is empty.
    int AddRecentGroup(const std::string& key, const WordSet& synonyms);

    // Rewrites the recently used list: 0, or -2 when the file cannot be written.
    int SaveRecentList(const std::string& path) const;

    // Lookups of a lower-case word.
    TextSet GetSynonyms(TextView word) const;
    bool HasSynonyms(TextView word) const;
    bool CollectRecentSynonyms(std::string_view word, WordSet& into) const;
    bool CollectDictionarySynonyms(std::string_view word, WordSet& into) const;

    // True when no dictionary entries are loaded and no recent groups can be
    // used: synonym commands then ask for a load first.
    bool NeedsLoading() const;
    // True when a reload after changed settings is worth doing.
    bool HoldsSomething() const;

    // The finder's settings, the word forms, the function words and the
    // nouns naming living beings; kept by Clear() (they are not loaded from
    // the dictionaries).
    void SetFindSettings(const SynonymFindSettings& settings) { m_findSettings = settings; }
    const SynonymFindSettings& FindSettings() const { return m_findSettings; }
    void SetMorphology(std::shared_ptr<const Morphology> morphology) {
        m_morphology = std::move(morphology);
    }
    const Morphology* WordForms() const { return m_morphology.get(); }
    void SetFunctionWords(WordSet words) { m_functionWords = std::move(words); }
    const WordSet& FunctionWords() const { return m_functionWords; }
    void SetAnimateNouns(WordSet words) { m_animateNouns = std::move(words); }
    const WordSet& AnimateNouns() const { return m_animateNouns; }
    const Entries& UserEntries() const { return m_userEntries; }

    void SetRecentDisabled(bool disabled) { m_recentDisabled = disabled; }
    bool RecentDisabled() const { return m_recentDisabled; }

    const Entries& DictionaryEntries() const { return m_entries; }
    const std::vector<WordSet>& RecentGroups() const { return m_recentGroups; }
    const std::map<std::string, std::vector<int>, std::less<>>& RecentWordIndex() const {
        return m_recentIndex;
    }

private:
    Entries m_entries;
    Entries m_userEntries;
    SynonymFindSettings m_findSettings;
    std::shared_ptr<const Morphology> m_morphology;
    WordSet m_functionWords;
    WordSet m_animateNouns;
    std::vector<WordSet> m_recentGroups;
    // Word -> numbers of the groups that contain it, in ascending order.
    std::map<std::string, std::vector<int>, std::less<>> m_recentIndex;
    std::set<std::string> m_recentSignatures;
    bool m_recentDisabled = false;
};

// The signature of a recent group: the decimal length of its words joined in
// set order, then the MD5 digest of that concatenation.
std::string RecentGroupSignature(const WordSet& group);

// The line of the recently used list for one group: the words each followed
// by "; ", the last "; " dropped when the line is longer than three bytes.
std::string RecentListLine(const WordSet& group);
