#pragma once
// The state of the synonym group mode: the occurrences found in the working
// text, the list of occurrences chosen for replacement (in text order), and
// the two ways of writing them back.

#include "platform/text.h"
#include "synonyms/synonym_occurrences.h"
#include "synonyms/synonym_store.h"

#include <vector>

// The "Добавить как" choices, by their index in the combo box.
enum class GroupOutput { Variables = 0, InText = 1 };

class SynonymGroupMode {
public:
    // Starts on a template text: the working copy loses its carriage
    // returns and the occurrences are found in it.
    void Open(const SynonymStore& store, TextView templateText);
    void Clear();

    const Text& WorkingText() const { return m_text; }
    const SynonymOccurrences& Occurrences() const { return m_occurrences; }
    // The listed occurrences in text order.
    const std::vector<SynonymOccurrence*>& List() const { return m_list; }

    // A word (lower case, as the editor's current word) may be listed when
    // it is not empty, holds none of "{}[]|" and overlaps no listed one.
    bool CanList(TextView word, int start) const;
    // True when the occurrence of this word at this position is listed.
    bool IsListed(TextView word, int start) const;

    // Lists or unlists the occurrence of a word at a position (creating it
    // with no synonyms when it was not found). Returns its list index when
    // listed, else -1.
    int ListOccurrence(TextView word, int start, bool listed);
    int ListOccurrenceBytes(const std::string& word, int start, bool listed);

    // Lists every found occurrence, one per position (the first in word
    // order), that overlaps none listed so far.
    void AddAllFound();
    // Unlists everything.
    void RemoveAll();

    // Replaces the synonyms of a list entry (lines trimmed, empty ones
    // dropped); ignored when no line is left.
    void SetSynonyms(int listIndex, const std::vector<Text>& lines);

    // Records every listed group in the store's recent groups and builds the
    // output text. The caller saves the recent list.
    Text Apply(SynonymStore& store, GroupOutput output) const;

    // The two outputs over a working text and its listed occurrences.
    static Text IntoText(TextView text, const std::vector<SynonymOccurrence*>& list);
    static Text IntoVariables(TextView text, const std::vector<SynonymOccurrence*>& list);

private:
    SynonymOccurrence* Find(const std::string& word, int start);
    void Renumber();

    Text m_text;
    // With word forms on, a word listed by hand is matched and kept as the
    // text writes it (the editor gives it in lower case).
    bool m_asWritten = false;
    SynonymOccurrences m_occurrences;
    std::vector<SynonymOccurrence*> m_list;
};
