/*
 * Keeps the occurrences found in a template and a chosen list of them, and writes the chosen ones
 * back as choice groups or variables. Open fills m_occurrences from a copy of the text without
 * carriage returns; m_list then holds pointers into that container, sorted by start, with listed
 * and listIndex mirroring each entry's place. SetSynonyms edits an entry by that index, and Apply
 * records the list in the store before building the output. Windows-1251 has one byte per
 * character, so byte lengths of words serve as text lengths.
 */
#include "synonyms/synonym_group_mode.h"

#include "platform/case_mapping.h"
#include "platform/cp1251.h"
#include "synonyms/synonym_groups.h"

#include <algorithm>

namespace {

// Spans are half-open, so neighbours that only touch do not overlap: beside an entry whose End()
// is 4, a word starting at 4 is free.
bool Overlaps(const SynonymOccurrence& a, int start, int end) {
    return a.start < end && start < a.End();
}

} // namespace

void SynonymGroupMode::Open(const SynonymStore& store, TextView templateText) {
    // The list points into the old occurrences, so it has to be emptied before they are replaced.
    Clear();
    m_text = WithoutCarriageReturns(templateText);
    // Read once here, so later lookups follow the rules under which these occurrences were found,
    // even if the setting changes meanwhile.
    m_asWritten = store.FindSettings().forms;
    m_occurrences = FindSynonymOccurrences(store, m_text);
}

void SynonymGroupMode::Clear() {
    m_text.clear();
    m_asWritten = false;
    m_occurrences.clear();
    m_list.clear();
}

namespace {

// The occurrence of `word` at `start`; with `anyCase`, also one written
// there in other capitals.
template <class Occurrences>
auto FindOccurrence(Occurrences& occurrences, const std::string& word, int start, bool anyCase)
    -> decltype(&occurrences.begin()->second) {
    auto [first, last] = occurrences.equal_range(word);
    for (auto it = first; it != last; ++it)
        if (it->second.start == start)
            return &it->second;
    if (!anyCase)
        return nullptr;
    std::string lower = word;
    LowerCp1251InPlace(lower);
    // The container is keyed by the written form, so the same word in other capitals sits under
    // another key and a full scan is needed; start and length are compared first to spare the
    // lowering.
    for (auto& [written, occurrence] : occurrences) {
        if (occurrence.start != start || written.size() != word.size())
            continue;
        std::string other = written;
        LowerCp1251InPlace(other);
        if (other == lower)
            return &occurrence;
    }
    return nullptr;
}

} // namespace

SynonymOccurrence* SynonymGroupMode::Find(const std::string& word, int start) {
    return FindOccurrence(m_occurrences, word, start, m_asWritten);
}

bool SynonymGroupMode::CanList(TextView word, int start) const {
    if (word.empty() || word.find_first_of(u"{}[]|") != TextView::npos)
        return false;
    const int end = start + static_cast<int>(word.size());
    return std::none_of(m_list.begin(), m_list.end(),
                        [&](const SynonymOccurrence* o) { return Overlaps(*o, start, end); });
}

bool SynonymGroupMode::IsListed(TextView word, int start) const {
    const SynonymOccurrence* occurrence =
        FindOccurrence(m_occurrences, EncodeCp1251(word), start, m_asWritten);
    return occurrence && occurrence->listed;
}

void SynonymGroupMode::Renumber() {
    for (size_t i = 0; i < m_list.size(); ++i)
        m_list[i]->listIndex = static_cast<int>(i);
}

int SynonymGroupMode::ListOccurrence(TextView word, int start, bool listed) {
    return ListOccurrenceBytes(EncodeCp1251(word), start, listed);
}

int SynonymGroupMode::ListOccurrenceBytes(const std::string& word, int start, bool listed) {
    SynonymOccurrence* occurrence = Find(word, start);
    if (!occurrence) {
        SynonymOccurrence created;
        created.word = word;
        // Where the editor gives "дом" and the text has "Дом", the stored word takes the text's
        // capitals, and the output is built from them. A span outside the text keeps the word as
        // given.
        if (m_asWritten && start >= 0 && static_cast<size_t>(start) + word.size() <= m_text.size())
            created.word =
                EncodeCp1251(TextView(m_text).substr(static_cast<size_t>(start), word.size()));
        created.start = start;
        const std::string key = created.word;
        // Adding an element must leave the pointers in m_list valid, as a multimap does; a
        // container that moves its elements would not do here.
        occurrence = &m_occurrences.emplace(key, std::move(created))->second;
    }
    const auto place = std::find(m_list.begin(), m_list.end(), occurrence);
    if (!listed) {
        occurrence->listed = false;
        occurrence->listIndex = -1;
        if (place != m_list.end())
            m_list.erase(place);
        Renumber();
        return -1;
    }
    occurrence->listed = true;
    if (place == m_list.end()) {
        // Inserting by start keeps the text order that ReplaceOccurrences needs. Overlaps are not
        // tested here: AddAllFound does so before the call, and CanList answers the question for a
        // word listed by hand.
        const auto at =
            std::upper_bound(m_list.begin(), m_list.end(), occurrence,
                             [](const SynonymOccurrence* a, const SynonymOccurrence* b) {
                                 return a->start < b->start;
                             });
        m_list.insert(at, occurrence);
    }
    Renumber();
    return occurrence->listIndex;
}

void SynonymGroupMode::AddAllFound() {
    // One found occurrence per position: the first in word order.
    std::map<int, SynonymOccurrence*> byPosition;
    for (auto& [word, occurrence] : m_occurrences)
        if (occurrence.sourceCount >= 1)
            byPosition.try_emplace(occurrence.start, &occurrence);
    // Positions go up, so of two found words that overlap the earlier one wins: with spans 0 to 10
    // and 5 to 12, the first is listed and then blocks the second.
    for (const auto& entry : byPosition) {
        // Not a structured binding: clang 14 cannot capture one in a lambda.
        const SynonymOccurrence* occurrence = entry.second;
        if (!occurrence->listed &&
            std::none_of(m_list.begin(), m_list.end(), [&](const SynonymOccurrence* o) {
                return Overlaps(*o, occurrence->start, occurrence->End());
            }))
            ListOccurrenceBytes(occurrence->word, occurrence->start, true);
    }
}

void SynonymGroupMode::RemoveAll() {
    for (auto* occurrence : m_list) {
        occurrence->listed = false;
        occurrence->listIndex = -1;
    }
    m_list.clear();
}

void SynonymGroupMode::SetSynonyms(int listIndex, const std::vector<Text>& lines) {
    if (listIndex < 0 || listIndex >= static_cast<int>(m_list.size()))
        return;
    WordSet synonyms;
    for (const auto& line : lines) {
        const std::string bytes(TrimDictionaryBlanks(EncodeCp1251(line)));
        if (!bytes.empty())
            synonyms.insert(bytes);
    }
    if (!synonyms.empty()) {
        SynonymOccurrence& occurrence = *m_list[static_cast<size_t>(listIndex)];
        // Unchanged lines keep the ranked order.
        if (occurrence.synonyms == synonyms)
            return;
        occurrence.synonyms = std::move(synonyms);
        // The ranking belongs to the old set; once it is empty, OccurrenceAlternatives falls back
        // to set order.
        occurrence.ranked.clear();
    }
}

namespace {

// The text with the listed occurrences (in text order, not overlapping)
// replaced by the given texts; built front to back in one pass.
Text ReplaceOccurrences(TextView text, const std::vector<SynonymOccurrence*>& list,
                        const std::vector<Text>& replacements) {
    Text out;
    out.reserve(text.size() + text.size() / 4);
    size_t copied = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto start = static_cast<size_t>(list[i]->start);
        if (start < copied || start > text.size())
            continue; // listed occurrences never overlap; keep the text whole if they do
        out.append(text.substr(copied, start - copied));
        out += replacements[i];
        copied = start + list[i]->word.size();
    }
    // A last word reaching past the end leaves copied beyond the text, where substr would throw.
    out.append(text.substr(std::min(copied, text.size())));
    return out;
}

} // namespace

Text SynonymGroupMode::IntoText(TextView text, const std::vector<SynonymOccurrence*>& list) {
    std::vector<Text> groups;
    groups.reserve(list.size());
    for (const auto* occurrence : list)
        groups.push_back(MakeOccurrenceGroup(*occurrence));
    return ReplaceOccurrences(text, list, groups);
}

Text SynonymGroupMode::IntoVariables(TextView text, const std::vector<SynonymOccurrence*>& list) {
    // Names are given from the last occurrence to the first, so a repeated
    // word keeps its plain name for its last occurrence.
    auto known = DeclaredVariableNames(text);
    std::vector<Text> names(list.size());
    // With "кот" at 0 and at 10, the one at 10 becomes %кот% and the one at 0 %кот-1%, because
    // each name given joins the known ones. Testing i before decrementing it lets the unsigned
    // count stop at zero, also for an empty list.
    for (size_t i = list.size(); i-- > 0;) {
        names[i] = MakeVariableName(DecodeCp1251(list[i]->word), known);
        known.insert(names[i]);
    }
    Text header;
    for (size_t i = 0; i < list.size(); ++i)
        header += u"#set " + names[i] + u" = " + MakeOccurrenceGroup(*list[i]) + u"\r\n";
    return header + ReplaceOccurrences(text, list, names);
}

Text SynonymGroupMode::Apply(SynonymStore& store, GroupOutput output) const {
    for (const auto* occurrence : m_list) {
        if (occurrence->key.empty()) {
            store.AddRecentGroup(occurrence->word, occurrence->synonyms);
            continue;
        }
        // Found in another capitalisation or form: remembered in lower case,
        // the way recent groups are looked up.
        std::string word = occurrence->word;
        LowerCp1251InPlace(word);
        WordSet synonyms;
        // Lowering can make two synonyms equal, such as "Дом" and "дом"; the set then keeps one.
        for (std::string synonym : occurrence->synonyms) {
            LowerCp1251InPlace(synonym);
            synonyms.insert(std::move(synonym));
        }
        store.AddRecentGroup(word, synonyms);
    }
    return output == GroupOutput::Variables ? IntoVariables(m_text, m_list)
                                            : IntoText(m_text, m_list);
}
