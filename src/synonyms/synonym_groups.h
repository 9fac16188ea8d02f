#pragma once
// The texts a synonym replacement writes into a template: choice groups and
// variable names.

#include "platform/text.h"
#include "synonyms/synonym_occurrences.h"
#include "synonyms/synonym_store.h"

#include <set>

// The group of the synonyms dialog: the word added to the lines, all joined
// with "|" inside "{" and "}"; empty when the word is empty.
Text MakeDialogGroup(TextView word, TextSet lines);

// The group of one occurrence: its synonyms in set order (ranked ones in
// their order), preceded by the word when the word is not one of them;
// "{" + word + "}" without synonyms.
Text MakeOccurrenceGroup(const SynonymOccurrence& occurrence);

// "%word%", or while that is known "%word-1%", "%word-2%", ... (string 401).
Text MakeVariableName(TextView word, const std::set<Text, std::less<>>& knownNames);

// The names declared by the "#set" lines of a text (as the preprocessor
// reads them; the text may use LF or CR LF line breaks).
std::set<Text, std::less<>> DeclaredVariableNames(TextView text);
