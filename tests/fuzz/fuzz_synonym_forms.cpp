// The synonym finder with word forms on the system's Russian Hunspell
// dictionary: the input's lines up to the first empty one are dictionary
// entries ("ключ=синоним,фраза из слов", Windows-1251), the rest is the text.
// Every occurrence must lie inside the text and have no empty alternative,
// whatever phrases and words of any kind the entries hold.

#include "fuzz_input.h"
#include "platform/case_mapping.h"
#include "platform/cp1251.h"
#include "synonyms/dictionary_lines.h"
#include "synonyms/dictionary_loading.h"
#include "synonyms/morphology.h"
#include "synonyms/synonym_occurrences.h"
#include "synonyms/synonym_store.h"

#include <memory>

namespace {

const std::shared_ptr<const Morphology>& Forms() {
    static const std::shared_ptr<const Morphology> forms(
        Morphology::Load(HunspellAffixPath(), HunspellWordsPath()));
    return forms;
}

const WordSet& ListOf(const char* name) {
    static const WordSet functionWords =
        ReadWordList(std::string(VERBOSA_SOURCE_DATA_DIR) + "/FunctionWords.txt");
    static const WordSet animateNouns =
        ReadWordList(std::string(VERBOSA_SOURCE_DATA_DIR) + "/AnimateNouns.txt");
    return std::string_view(name) == "function" ? functionWords : animateNouns;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!Forms())
        return 0; // no Russian dictionary on this machine: nothing to look at
    const std::string_view bytes = fuzz::Bytes(data, size);
    const size_t split = bytes.find("\n\n");
    const std::string_view entries = bytes.substr(0, split);
    const std::string_view text =
        split == std::string_view::npos ? std::string_view() : bytes.substr(split + 2);

    SynonymStore store;
    store.SetFindSettings({true, 0});
    store.SetMorphology(Forms());
    store.SetFunctionWords(ListOf("function"));
    store.SetAnimateNouns(ListOf("animate"));
    ForEachLinePiece(entries, [&](std::string_view piece) {
        std::string line(TrimDictionaryBlanks(piece));
        LowerCp1251InPlace(line);
        const DictionaryLine parsed = ParseDictionaryLine(line, '=', ',');
        store.AddDictionaryEntry(parsed.key, parsed.synonyms);
    });

    const Text decoded = DecodeCp1251(text);
    const Text plain = WithoutCarriageReturns(decoded);
    for (const auto& [word, occurrence] : FindSynonymOccurrences(store, decoded)) {
        fuzz::Require(occurrence.start >= 0 &&
                      static_cast<size_t>(occurrence.End()) <= plain.size());
        for (const std::string& alternative : OccurrenceAlternatives(occurrence))
            fuzz::Require(!alternative.empty());
    }
    return 0;
}
