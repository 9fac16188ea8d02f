#pragma once
// Loading every enabled synonym source into a SynonymStore (on the loading
// worker in the window, directly on the command line).

#include "synonyms/dictionary_source.h"
#include "synonyms/synonym_store.h"

#include <functional>

// The result of a load in which at least one source failed.
constexpr int kLoadHadErrors = -6;

struct DictionaryLoadJob {
    DictionarySources sources;
    // Called once per line read (may be empty).
    std::function<void()> onLineRead;
};

// Empties the store and loads the sources; loading goes on after a failing
// source. 0, or kLoadHadErrors.
int LoadDictionaries(SynonymStore& store, const DictionaryLoadJob& job);

// The progress range of a load: the line counts of the enabled, usable sources.
long long LoadProgressRange(const DictionarySources& sources);

// Per-source loading; each returns false when the file cannot be read.
bool LoadUserDictionary(SynonymStore& store, const DictionarySource& source,
                        const std::function<void()>& onLineRead);
bool LoadStandardDictionary(SynonymStore& store, const std::string& path,
                            const std::function<void()>& onLineRead);
bool LoadRecentList(SynonymStore& store, const std::string& path,
                    const std::function<void()>& onLineRead);
