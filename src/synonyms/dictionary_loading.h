#pragma once
// Loading every enabled synonym source into a SynonymStore (as a task on a
// worker of the lowest priority in the window, directly on the command line).

#include "platform/task.h"
#include "synonyms/dictionary_source.h"
#include "synonyms/synonym_store.h"

#include <functional>

// The result of a load in which at least one source failed.
constexpr int kLoadHadErrors = -6;
// The result of a load that was asked to stop; the store holds what was
// loaded until then.
constexpr int kLoadStopped = -7;

struct DictionaryLoadJob {
    DictionarySources sources;
};

// Empties the store and loads the sources; loading goes on after a failing
// source. The control hears the lines read so far after every line (total
// -1: the load does not count them ahead, LoadProgressRange does) and is
// asked between lines whether to stop. 0, kLoadHadErrors or kLoadStopped.
int LoadDictionaries(SynonymStore& store, const DictionaryLoadJob& job,
                     const TaskControl& control = {});

// The progress range of a load: the line counts of the enabled, usable sources.
long long LoadProgressRange(const DictionarySources& sources);

// Called before each line of a file (may be empty); false skips the rest of
// the file.
using DictionaryLineStep = std::function<bool()>;

// Per-source loading; each returns false when the file cannot be read.
bool LoadUserDictionary(SynonymStore& store, const DictionarySource& source,
                        const DictionaryLineStep& onLineRead);
bool LoadStandardDictionary(SynonymStore& store, const std::string& path,
                            const DictionaryLineStep& onLineRead);
bool LoadRecentList(SynonymStore& store, const std::string& path,
                    const DictionaryLineStep& onLineRead);

// The names of the word lists among the read-only data: the function words,
// and the nouns that name living beings (their accusative is the genitive).
inline constexpr const char* kFunctionWordsName = "FunctionWords.txt";
inline constexpr const char* kAnimateNounsName = "AnimateNouns.txt";

// Reads a word list (UTF-8, one a line, "#" lines skipped) as lower-case
// Windows-1251; empty when the file cannot be read.
WordSet ReadWordList(const std::string& path);

// With word forms on in the store's settings: gives the store the Russian
// word forms of the Hunspell dictionary and the shipped function words,
// unless it holds them already. False when the Hunspell dictionary cannot be
// read: the finder then matches the words only as written.
bool LoadWordForms(SynonymStore& store);

// The message for a missing Hunspell dictionary (UTF-16, for both the
// window and the command line).
Text MissingWordFormsMessage();
