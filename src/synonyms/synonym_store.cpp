/*
 * Keeps dictionary entries in a map from key to synonyms, and recent groups in a vector with a
 * word index and a set of signatures beside it. Adding a group updates all three, and lookups go
 * from word to group numbers to groups. Lookups by text encode the word to Windows-1251 first and
 * merge both sources into one set.
 */
#include "synonyms/synonym_store.h"

#include "platform/cp1251.h"
#include "platform/md5.h"
#include "platform/text_file.h"

void SynonymStore::Clear() {
    m_entries.clear();
    m_userEntries.clear();
    ClearRecentGroups();
}

void SynonymStore::ClearRecentGroups() {
    // These go together: a number left in the index would point past the emptied vector, and a
    // leftover signature would make the same group be refused as a duplicate.
    m_recentGroups.clear();
    m_recentIndex.clear();
    m_recentSignatures.clear();
}

void SynonymStore::AddDictionaryEntry(const std::string& key, const WordSet& synonyms) {
    if (key.empty() || synonyms.empty())
        return;
    auto [it, added] = m_entries.try_emplace(key, synonyms);
    if (!added)
        it->second.insert(synonyms.begin(), synonyms.end());
}

void SynonymStore::AddUserDictionaryEntry(const std::string& key, const WordSet& synonyms) {
    // Checked here too, since operator[] below would otherwise create an entry for an ignored key.
    if (key.empty() || synonyms.empty())
        return;
    AddDictionaryEntry(key, synonyms);
    m_userEntries[key].insert(synonyms.begin(), synonyms.end());
}

std::string RecentGroupSignature(const WordSet& group) {
    std::string joined;
    for (const auto& word : group)
        joined += word;
    return std::to_string(joined.size()) + Md5Hex(joined);
}

std::string RecentListLine(const WordSet& group) {
    std::string line;
    for (const auto& word : group)
        line += word + "; ";
    // "big" and "large" give "big; large"; a lone one-byte word makes exactly three bytes and
    // keeps its "; ".
    if (line.size() > 3)
        line.resize(line.size() - 2);
    return line;
}

int SynonymStore::AddRecentGroup(const std::string& key, const WordSet& synonyms) {
    if (key.empty())
        return 0;
    WordSet group = synonyms;
    group.insert(key);
    if (!m_recentSignatures.insert(RecentGroupSignature(group)).second)
        return 0;
    // The size before the append is the group's position: with two groups stored, the new one gets
    // 2. Later groups get higher numbers, which keeps each index list ascending.
    const int number = static_cast<int>(m_recentGroups.size());
    for (const auto& word : group)
        m_recentIndex[word].push_back(number);
    m_recentGroups.push_back(std::move(group));
    return 1;
}

int SynonymStore::SaveRecentList(const std::string& path) const {
    std::string bytes;
    // Groups are written even while recent groups are disabled; the flag affects lookups, not the
    // saved list.
    for (const auto& group : m_recentGroups)
        bytes += RecentListLine(group) + "\n";
    return WriteFileAtomically(path, bytes) ? 0 : -2;
}

bool SynonymStore::CollectRecentSynonyms(std::string_view word, WordSet& into) const {
    if (m_recentDisabled)
        return false;
    const auto it = m_recentIndex.find(word);
    if (it == m_recentIndex.end())
        return false;
    for (const int number : it->second) {
        const auto& group = m_recentGroups[static_cast<size_t>(number)];
        into.insert(group.begin(), group.end());
    }
    return true;
}

bool SynonymStore::CollectDictionarySynonyms(std::string_view word, WordSet& into) const {
    const auto it = m_entries.find(word);
    if (it == m_entries.end() || it->second.empty())
        return false;
    into.insert(it->second.begin(), it->second.end());
    return true;
}

TextSet SynonymStore::GetSynonyms(TextView word) const {
    const std::string bytes = EncodeCp1251(word);
    WordSet words;
    // A recent group contains its own key, so the result can include the word asked about.
    CollectRecentSynonyms(bytes, words);
    CollectDictionarySynonyms(bytes, words);
    TextSet texts;
    for (const auto& w : words)
        texts.insert(DecodeCp1251(w));
    return texts;
}

bool SynonymStore::HasSynonyms(TextView word) const {
    const std::string bytes = EncodeCp1251(word);
    if (!m_recentDisabled && !m_recentGroups.empty() && m_recentIndex.contains(bytes))
        return true;
    return m_entries.contains(bytes);
}

bool SynonymStore::NeedsLoading() const {
    return m_entries.empty() && (m_recentGroups.empty() || m_recentDisabled);
}

bool SynonymStore::HoldsSomething() const {
    return !m_entries.empty() || (!m_recentGroups.empty() && !m_recentDisabled);
}
