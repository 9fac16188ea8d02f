// The synonym dictionary parsers: a user dictionary (its separators found as
// the dictionaries dialog finds them), the recently used list and the
// scrambled standard dictionary, each line parsed into the store the way the
// loaders do; then look-ups of the words the lines hold.

#include "fuzz_input.h"
#include "platform/case_mapping.h"
#include "platform/cp1251.h"
#include "synonyms/dictionary_lines.h"
#include "synonyms/dictionary_source.h"
#include "synonyms/encrypter.h"
#include "synonyms/synonym_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(fuzz::Bytes(data, size));
    SynonymStore store;
    const SeparatorDetection detected = DetectSeparatorsInBytes(bytes);
    const CEasyEncrypter encrypter;
    std::string plain;
    int index = 0;
    ForEachLinePiece(bytes, [&](std::string_view piece) {
        std::string line(TrimDictionaryBlanks(piece));
        LowerCp1251InPlace(line);
        if (detected.status == kSourceUsable) {
            const DictionaryLine parsed =
                ParseDictionaryLine(line, detected.keySeparator, detected.listSeparator);
            store.AddDictionaryEntry(parsed.key, parsed.synonyms);
        }
        if (!line.empty()) {
            const DictionaryLine recent =
                ParseDictionaryLine(line, kRecentSeparator, kRecentSeparator);
            store.AddRecentGroup(recent.key, recent.synonyms);
        }
        encrypter.DecryptLine(TrimDictionaryBlanks(piece), plain, index++);
        LowerCp1251InPlace(plain);
        const DictionaryLine standard =
            ParseDictionaryLine(plain, kStandardKeySeparator, kStandardListSeparator);
        store.AddDictionaryEntry(standard.key, standard.synonyms);
    });
    ForEachLinePiece(bytes, [&](std::string_view piece) {
        const DictionaryLine parsed = ParseDictionaryLine(piece, '=', ',');
        store.GetSynonyms(DecodeCp1251(parsed.key));
        for (const std::string& word : parsed.synonyms)
            store.HasSynonyms(ToLowerText(DecodeCp1251(word)));
    });
    return 0;
}
