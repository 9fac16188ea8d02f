#include "synonyms/dictionary_loading.h"

#include "platform/case_mapping.h"
#include "synonyms/encrypter.h"

namespace {

void Step(const std::function<void()>& onLineRead) {
    if (onLineRead)
        onLineRead();
}

} // namespace

bool LoadUserDictionary(SynonymStore& store, const DictionarySource& source,
                        const std::function<void()>& onLineRead) {
    std::string bytes;
    if (!ReadDictionaryBytes(source.path, bytes))
        return false;
    LowerCp1251InPlace(bytes);
    ForEachLinePiece(bytes, [&](std::string_view line) {
        Step(onLineRead);
        const DictionaryLine parsed =
            ParseDictionaryLine(line, source.keySeparator, source.listSeparator);
        store.AddDictionaryEntry(parsed.key, parsed.synonyms);
    });
    return true;
}

bool LoadStandardDictionary(SynonymStore& store, const std::string& path,
                            const std::function<void()>& onLineRead) {
    std::string bytes;
    if (!ReadRawBytes(path, bytes))
        return false;
    const CEasyEncrypter encrypter;
    std::string plain;
    int index = 0;
    ForEachLinePiece(bytes, [&](std::string_view line) {
        Step(onLineRead);
        encrypter.DecryptLine(TrimDictionaryBlanks(line), plain, index++);
        LowerCp1251InPlace(plain);
        const DictionaryLine parsed =
            ParseDictionaryLine(plain, kStandardKeySeparator, kStandardListSeparator);
        store.AddDictionaryEntry(parsed.key, parsed.synonyms);
    });
    return true;
}

bool LoadRecentList(SynonymStore& store, const std::string& path,
                    const std::function<void()>& onLineRead) {
    store.ClearRecentGroups();
    std::string bytes;
    if (!ReadDictionaryBytes(path, bytes))
        return false;
    ForEachLinePiece(bytes, [&](std::string_view piece) {
        Step(onLineRead);
        std::string line(TrimDictionaryBlanks(piece));
        LowerCp1251InPlace(line);
        if (line.empty())
            return;
        const DictionaryLine parsed = ParseDictionaryLine(line, kRecentSeparator, kRecentSeparator);
        store.AddRecentGroup(parsed.key, parsed.synonyms);
    });
    return true;
}

int LoadDictionaries(SynonymStore& store, const DictionaryLoadJob& job) {
    store.Clear();
    int result = 0;
    for (int i = 0; i < kUserDictionaryCount; ++i) {
        const DictionarySource& source = job.sources[static_cast<size_t>(i)];
        if (source.enabled != 1)
            continue;
        if (source.status != kSourceUsable || !LoadUserDictionary(store, source, job.onLineRead))
            result = kLoadHadErrors;
    }
    const DictionarySource& recent = job.sources[kRecentSource];
    store.SetRecentDisabled(recent.enabled != 1);
    if (!LoadRecentList(store, recent.path, job.onLineRead))
        result = kLoadHadErrors;
    const DictionarySource& standard = job.sources[kStandardSource];
    if (standard.enabled == 1 && (standard.status != kSourceUsable ||
                                  !LoadStandardDictionary(store, standard.path, job.onLineRead)))
        result = kLoadHadErrors;
    return result;
}

long long LoadProgressRange(const DictionarySources& sources) {
    long long range = 0;
    for (const auto& source : sources)
        if (source.enabled == 1 && source.status == kSourceUsable)
            range += source.lineCount;
    return range;
}
