// The synonym core on the standard dictionary: loading base.dat, finding
// every occurrence in a 100 KB template (exactly, and with word forms), and
// the group mode's "all found" written back into the text.
//
//   nice -n 19 build/bench/synonyms_bench

#include "platform/text_file.h"
#include "synonyms/dictionary_loading.h"
#include "synonyms/synonym_group_mode.h"
#include "synonyms/synonym_occurrences.h"
#include "synonyms/synonym_paths.h"

#include <benchmark/benchmark.h>

namespace {

// Measures the synonym core with Google Benchmark, in two kinds of timing. The loading benchmarks
// build a new store in every pass, so reading the dictionary or the word forms is the measured
// work. The search and group-mode benchmarks take a store that is filled once and kept in a
// function-local static, and prepare the text before the timed loop, so neither setup counts. The
// plain store gives exact matching, the one with forms also matches inflected words.
constexpr size_t kTemplateSize = 100 * 1024;

// article.txt repeated up to 100 KB (in UTF-16 units).
Text Template100K() {
    Text article;
    ReadTextFile(VERBOSA_BENCH_DIR "/article.txt", article);
    // An empty article would never make the text grow, and the loop below would not end.
    if (article.empty())
        article = u"новый дом стоит на краю большого поля, и старый кот спит у окна. ";
    Text text;
    while (text.size() < kTemplateSize)
        text += article;
    // The last repeat usually overshoots, so the tail is cut to exactly 102400 units, possibly in
    // the middle of a word.
    text.resize(kTemplateSize);
    return text;
}

const SynonymStore& StandardStore() {
    // Filled on the first call and shared by the benchmarks that follow; they take it by const
    // reference, so none changes it for the next.
    static const SynonymStore store = [] {
        SynonymStore s;
        LoadStandardDictionary(s, StandardDictionaryPath(), {});
        return s;
    }();
    return store;
}

void BM_LoadStandardDictionary(benchmark::State& state) {
    for (auto _ : state) {
        // Built and destroyed inside the loop, so the time covers freeing the entries as well.
        SynonymStore store;
        if (!LoadStandardDictionary(store, StandardDictionaryPath(), {}))
            state.SkipWithError("base.dat not found");
        benchmark::DoNotOptimize(store.DictionaryEntries().size());
    }
}
BENCHMARK(BM_LoadStandardDictionary)->Unit(benchmark::kMillisecond);

void BM_FindOccurrences100K(benchmark::State& state) {
    const SynonymStore& store = StandardStore();
    const Text text = Template100K();
    size_t found = 0;
    for (auto _ : state) {
        const auto occurrences = FindSynonymOccurrences(store, text);
        // Overwritten in each pass, so the counter shows the matches of one search and not a sum
        // over the passes.
        found = occurrences.size();
    }
    state.counters["occurrences"] = static_cast<double>(found);
}
BENCHMARK(BM_FindOccurrences100K)->Unit(benchmark::kMillisecond);

void BM_GroupModeAllFoundIntoText100K(benchmark::State& state) {
    const SynonymStore& store = StandardStore();
    const Text text = Template100K();
    for (auto _ : state) {
        // A new mode for each pass, so the list does not start with what the pass before added.
        SynonymGroupMode mode;
        mode.Open(store, text);
        mode.AddAllFound();
        benchmark::DoNotOptimize(SynonymGroupMode::IntoText(mode.WorkingText(), mode.List()));
    }
}
BENCHMARK(BM_GroupModeAllFoundIntoText100K)->Unit(benchmark::kMillisecond);

// The standard dictionary with the Russian word forms and the function
// words, as the window and the command line use it by default.
const SynonymStore& StandardStoreWithForms() {
    static const SynonymStore store = [] {
        SynonymStore s;
        LoadStandardDictionary(s, StandardDictionaryPath(), {});
        s.SetFindSettings({true, kDefaultMaxAlternatives});
        LoadWordForms(s);
        return s;
    }();
    return store;
}

void BM_LoadWordForms(benchmark::State& state) {
    for (auto _ : state) {
        // No dictionary is loaded here, which leaves the word forms as the measured cost.
        SynonymStore store;
        store.SetFindSettings({true, kDefaultMaxAlternatives});
        if (!LoadWordForms(store))
            state.SkipWithError("no Russian Hunspell dictionary");
        benchmark::DoNotOptimize(store.WordForms());
    }
}
BENCHMARK(BM_LoadWordForms)->Unit(benchmark::kMillisecond);

void BM_FindOccurrencesWithForms100K(benchmark::State& state) {
    const SynonymStore& store = StandardStoreWithForms();
    // Skipping before the loop makes it run zero times, so exact matching is not timed under this
    // name.
    if (!store.WordForms())
        state.SkipWithError("no Russian Hunspell dictionary");
    const Text text = Template100K();
    size_t found = 0;
    for (auto _ : state) {
        const auto occurrences = FindSynonymOccurrences(store, text);
        found = occurrences.size();
    }
    state.counters["occurrences"] = static_cast<double>(found);
}
BENCHMARK(BM_FindOccurrencesWithForms100K)->Unit(benchmark::kMillisecond);

} // namespace
