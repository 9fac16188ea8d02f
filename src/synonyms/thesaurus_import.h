#pragma once
// Turns the Russian thesaurus of the mythes-ru package (UTF-8: an encoding
// line, then entries "word|n" each followed by n lines "(label)|syn|syn|...")
// into the plain form of the standard dictionary: one line per key,
// "key=syn1,syn2,...", lower-case Windows-1251, keys in byte order.

#include <string>
#include <string_view>

struct ThesaurusImport {
    std::string plainDictionary; // lines ending in "\n"
    int keys = 0;
    int synonyms = 0;
    int droppedSynonyms = 0; // words that cannot stand in the plain form
};

// Keeps the synonyms of the lines labelled "(синоним)" and "(сходный
// термин)"; antonyms and related terms are not synonyms. Text glued to a
// label is a fragment of the data and is dropped. A synonym equal to its key,
// or holding "," "=" or a line break, is dropped; a line is cut so that it
// stays shorter than one read of the dictionary reader.
ThesaurusImport ImportThesaurus(std::string_view utf8);
