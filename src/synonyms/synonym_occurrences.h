#pragma once
// Finding the words of a text that have synonyms. The text is examined once:
// it is cut into runs of word characters, and the keys are looked up by
// their first run, so the cost does not grow with the number of keys.

#include "platform/text.h"
#include "synonyms/synonym_store.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

struct SynonymOccurrence {
    std::string word; // Windows-1251, as stored
    // How many parts of the store found it here; 0 for a word listed by hand.
    int sourceCount = 0;
    int start = 0;
    int listIndex = -1;
    bool listed = false;
    WordSet synonyms;
    // With word forms on: the alternatives best first, in the text's form
    // and capitals (the same words as `synonyms`), and the dictionary key the
    // word was found under. Both empty when the word is matched exactly.
    std::vector<std::string> ranked;
    std::string key;

    int Length() const { return static_cast<int>(word.size()); }
    int End() const { return start + Length(); }
};

// Occurrences ordered by word; those of one word in the order found.
using SynonymOccurrences = std::multimap<std::string, SynonymOccurrence, std::less<>>;

// True for the characters that end a word (string 385).
bool IsWordDelimiter(char16_t ch);

// The text without its carriage returns (positions then match the editor's).
Text WithoutCarriageReturns(TextView text);

// Every whole-word occurrence of a recent word (unless recent groups are
// disabled) and of a dictionary key in `text`, which is not lower-cased:
// only words written in lower case match. Carriage returns are removed
// first; positions count the characters of the text without them.
//
// With word forms on in the store's settings, the keys are found in any
// capitals (lower case, a capital first letter, all capitals) and in their
// forms (when the store holds word forms); each occurrence then carries its
// ranked alternatives in the text's form, and function words get synonyms
// only from user dictionaries and recent groups. Positions stay the same.
SynonymOccurrences FindSynonymOccurrences(const SynonymStore& store, TextView text);

// The occurrence the finder gives for one word written as in the text (the
// whole of `word`); none when it has no synonyms.
std::optional<SynonymOccurrence> FindWordOccurrence(const SynonymStore& store, TextView word);

// The alternatives of an occurrence in the order a group lists them.
std::vector<std::string> OccurrenceAlternatives(const SynonymOccurrence& occurrence);
