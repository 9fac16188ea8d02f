#pragma once
// Finding the words of a text that have synonyms. The text is examined once:
// it is cut into runs of word characters, and the keys are looked up by
// their first run, so the cost does not grow with the number of keys.

#include "platform/text.h"
#include "synonyms/synonym_store.h"

#include <map>
#include <string>

struct SynonymOccurrence {
    std::string word; // Windows-1251, as stored
    // How many parts of the store found it here; 0 for a word listed by hand.
    int sourceCount = 0;
    int start = 0;
    int listIndex = -1;
    bool listed = false;
    WordSet synonyms;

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
SynonymOccurrences FindSynonymOccurrences(const SynonymStore& store, TextView text);
