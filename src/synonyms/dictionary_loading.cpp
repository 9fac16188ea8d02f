/*
 * Fills a SynonymStore from the user dictionaries, the recent list and the standard dictionary, in
 * that order, and then adds the word forms. Each source is read whole, lower-cased in
 * Windows-1251, cut into pieces and parsed, and the resulting entries go to the store. A step
 * callback, run before each piece, carries both progress and the stop request. A failing source is
 * noted in the result while the others still load.
 */
#include "synonyms/dictionary_loading.h"

#include "platform/case_mapping.h"
#include "platform/cp1251.h"
#include "platform/data_paths.h"
#include "platform/text_file.h"
#include "synonyms/encrypter.h"
#include "synonyms/morphology.h"

namespace {

// An empty std::function would throw when called, so a missing callback counts as permission to go
// on.
bool Step(const DictionaryLineStep& onLineRead) {
    return !onLineRead || onLineRead();
}

} // namespace

bool LoadUserDictionary(SynonymStore& store, const DictionarySource& source,
                        const DictionaryLineStep& onLineRead) {
    std::string bytes;
    if (!ReadDictionaryBytes(source.path, bytes))
        return false;
    // Lowering the whole buffer once, before it is cut, saves doing it for each line.
    LowerCp1251InPlace(bytes);
    ForEachLinePiece(bytes, [&](std::string_view line) {
        // This leaves only the current piece; ForEachLinePiece still visits the others and asks
        // again, so skipping the rest relies on the callback continuing to answer false.
        if (!Step(onLineRead))
            return;
        const DictionaryLine parsed =
            ParseDictionaryLine(line, source.keySeparator, source.listSeparator);
        store.AddUserDictionaryEntry(parsed.key, parsed.synonyms);
    });
    return true;
}

bool LoadStandardDictionary(SynonymStore& store, const std::string& path,
                            const DictionaryLineStep& onLineRead) {
    std::string bytes;
    if (!ReadRawBytes(path, bytes))
        return false;
    const CEasyEncrypter encrypter;
    std::string plain;
    int index = 0;
    ForEachLinePiece(bytes, [&](std::string_view line) {
        if (!Step(onLineRead))
            return;
        // The order matters: the line break is trimmed off before decryption, and lower-casing
        // waits until afterwards, as it would alter the scrambled bytes. The index passed along is
        // the zero-based number of the piece, so blank lines must be counted too.
        encrypter.DecryptLine(TrimDictionaryBlanks(line), plain, index++);
        LowerCp1251InPlace(plain);
        const DictionaryLine parsed =
            ParseDictionaryLine(plain, kStandardKeySeparator, kStandardListSeparator);
        store.AddDictionaryEntry(parsed.key, parsed.synonyms);
    });
    return true;
}

bool LoadRecentList(SynonymStore& store, const std::string& path,
                    const DictionaryLineStep& onLineRead) {
    // Cleared before the read, so an unreadable file leaves no old groups behind.
    store.ClearRecentGroups();
    std::string bytes;
    if (!ReadDictionaryBytes(path, bytes))
        return false;
    ForEachLinePiece(bytes, [&](std::string_view piece) {
        if (!Step(onLineRead))
            return;
        std::string line(TrimDictionaryBlanks(piece));
        LowerCp1251InPlace(line);
        if (line.empty())
            return;
        // One character serves as both separators: its first occurrence ends the key and the later
        // ones divide the synonyms.
        const DictionaryLine parsed = ParseDictionaryLine(line, kRecentSeparator, kRecentSeparator);
        store.AddRecentGroup(parsed.key, parsed.synonyms);
    });
    return true;
}

int LoadDictionaries(SynonymStore& store, const DictionaryLoadJob& job,
                     const TaskControl& control) {
    store.Clear();
    int64_t lines = 0;
    // Shared by all sources, so the reported count keeps rising from one file to the next instead
    // of restarting.
    const DictionaryLineStep step = [&] {
        if (control.StopRequested())
            return false;
        control.Report(++lines);
        return true;
    };
    int result = 0;
    for (int i = 0; i < kUserDictionaryCount && !control.StopRequested(); ++i) {
        const DictionarySource& source = job.sources[static_cast<size_t>(i)];
        if (source.enabled != 1)
            continue;
        // An unusable source counts as an error without being opened. A later success does not
        // reset the result.
        if (source.status != kSourceUsable || !LoadUserDictionary(store, source, step))
            result = kLoadHadErrors;
    }
    const DictionarySource& recent = job.sources[kRecentSource];
    // The recent list is loaded even when it is switched off; the store is only told of the
    // setting.
    store.SetRecentDisabled(recent.enabled != 1);
    if (!control.StopRequested() && !LoadRecentList(store, recent.path, step))
        result = kLoadHadErrors;
    const DictionarySource& standard = job.sources[kStandardSource];
    if (!control.StopRequested() && standard.enabled == 1 &&
        (standard.status != kSourceUsable || !LoadStandardDictionary(store, standard.path, step)))
        result = kLoadHadErrors;
    // The return value is ignored, so a missing Hunspell dictionary does not turn the load into an
    // error.
    if (!control.StopRequested())
        LoadWordForms(store);
    // A stop takes precedence over errors noted earlier.
    return control.StopRequested() ? kLoadStopped : result;
}

long long LoadProgressRange(const DictionarySources& sources) {
    long long range = 0;
    for (const auto& source : sources)
        if (source.enabled == 1 && source.status == kSourceUsable)
            range += source.lineCount;
    return range;
}

WordSet ReadWordList(const std::string& path) {
    WordSet words;
    std::string bytes;
    if (ReadFileBytes(path, bytes) != kReadOk)
        return words;
    std::string text = EncodeCp1251(Utf8ToText(bytes));
    LowerCp1251InPlace(text);
    ForEachLinePiece(text, [&](std::string_view line) {
        line = TrimDictionaryBlanks(line);
        // Tested after trimming, so an indented "#" line is skipped as well.
        if (!line.empty() && !line.starts_with('#'))
            words.emplace(line);
    });
    return words;
}

bool LoadWordForms(SynonymStore& store) {
    if (!store.FindSettings().forms)
        return true;
    // An empty list is taken as not loaded yet, so one that could not be read is tried again on
    // the next call.
    if (store.FunctionWords().empty())
        store.SetFunctionWords(ReadWordList(JoinPath(ReadOnlyDataDir(), kFunctionWordsName)));
    if (store.AnimateNouns().empty())
        store.SetAnimateNouns(ReadWordList(JoinPath(ReadOnlyDataDir(), kAnimateNounsName)));
    if (store.WordForms())
        return true;
    store.SetMorphology(Morphology::Load(HunspellAffixPath(), HunspellWordsPath()));
    // Asks the store again, since loading may have given it nothing.
    return store.WordForms() != nullptr;
}

Text MissingWordFormsMessage() {
    return u"Не найден русский словарь Hunspell (" + Utf8ToText(HunspellWordsPath()) +
           u", пакет hunspell-ru): словоформы не учитываются, синонимы ищутся только в "
           u"словарной форме.";
}
