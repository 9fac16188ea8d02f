// The shingle filter (length 7, 20 %) on random variants of article.txt:
// the indexed filter on 5 000 and 50 000 texts, the plain scan on 5 000.
// Each run offers the same pre-generated texts to a fresh filter; the
// "accepted" counter lets the two decisions be compared. The ShingleStore
// runs time the comparison stage alone, on shingle sets made beforehand.
// TwoCores makes the shingle sets on two threads (wall-clock time).
//
//   build/bench/similar_filter_bench

#include "brace_variants.h"
#include "platform/ordered_pipeline.h"
#include "platform/text_file.h"
#include "postprocess/literal_similar_texts_filter.h"
#include "postprocess/shingle_index.h"
#include "postprocess/similar_texts_filter.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <map>

namespace {

const std::vector<Text>& Variants(size_t count) {
    static std::map<size_t, std::vector<Text>> cache;
    auto& texts = cache[count];
    if (texts.empty()) {
        Text article;
        if (ReadTextFile(VERBOSA_BENCH_DIR "/article.txt", article) != kReadOk)
            std::abort();
        const BraceVariants variants(article);
        texts.reserve(count);
        for (size_t i = 0; i < count; ++i)
            texts.push_back(variants.Random());
    }
    return texts;
}

template <class Filter> void RunFilter(benchmark::State& state) {
    const auto& texts = Variants(static_cast<size_t>(state.range(0)));
    size_t accepted = 0;
    for (auto _ : state) {
        Filter filter(7, 20);
        accepted = 0;
        for (const Text& text : texts)
            accepted += filter.IsUnique(text) ? 1 : 0;
        benchmark::DoNotOptimize(accepted);
    }
    state.counters["texts"] = static_cast<double>(texts.size());
    state.counters["accepted"] = static_cast<double>(accepted);
}

void BM_SimilarFilterIndexed(benchmark::State& state) {
    RunFilter<CSimilarTextsFilter>(state);
}

// The same filter with the shingle sets made on two threads ahead of the
// decisions, as the folder check and the deletion of similar results run it.
void BM_SimilarFilterTwoCores(benchmark::State& state) {
    const auto& texts = Variants(static_cast<size_t>(state.range(0)));
    size_t accepted = 0;
    for (auto _ : state) {
        CSimilarTextsFilter filter(7, 20);
        std::vector<FilterDigest> digests(64);
        accepted = 0;
        RunOrdered(
            texts.size(), digests.size(), OrderedPreparers::Both,
            [&](uint64_t i, size_t slot) { digests[slot] = filter.MakeDigest(texts[i]); },
            [&](uint64_t, size_t slot) {
                accepted += filter.IsUniqueByDigest(std::move(digests[slot])) ? 1 : 0;
                return true;
            });
        benchmark::DoNotOptimize(accepted);
    }
    state.counters["texts"] = static_cast<double>(texts.size());
    state.counters["accepted"] = static_cast<double>(accepted);
}

void BM_SimilarFilterLiteral(benchmark::State& state) {
    RunFilter<CLiteralSimilarTextsFilter>(state);
}

const std::vector<ShingleSet>& VariantSets(size_t count) {
    static std::map<size_t, std::vector<ShingleSet>> cache;
    auto& sets = cache[count];
    if (sets.empty()) {
        for (const Text& text : Variants(count))
            sets.push_back(MakeShingleSet(text, 7));
    }
    return sets;
}

void BM_ShingleStoreIndexed(benchmark::State& state) {
    const auto& sets = VariantSets(static_cast<size_t>(state.range(0)));
    size_t accepted = 0;
    for (auto _ : state) {
        ShingleIndex index;
        accepted = 0;
        for (const ShingleSet& set : sets)
            accepted += index.AddUnlessSimilar(set, 20) ? 1 : 0;
        benchmark::DoNotOptimize(accepted);
    }
    state.counters["accepted"] = static_cast<double>(accepted);
}

void BM_ShingleStoreLiteral(benchmark::State& state) {
    const auto& sets = VariantSets(static_cast<size_t>(state.range(0)));
    size_t accepted = 0;
    for (auto _ : state) {
        std::vector<const ShingleSet*> kept;
        for (const ShingleSet& set : sets) {
            bool similar = false;
            for (const ShingleSet* other : kept) {
                if (IsTooSimilar(CountCommonShingles(set, *other), set.size(), 20)) {
                    similar = true;
                    break;
                }
            }
            if (!similar)
                kept.push_back(&set);
        }
        accepted = kept.size();
        benchmark::DoNotOptimize(accepted);
    }
    state.counters["accepted"] = static_cast<double>(accepted);
}

} // namespace

BENCHMARK(BM_SimilarFilterIndexed)->Arg(5000)->Arg(50000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SimilarFilterTwoCores)
    ->Arg(5000)
    ->Arg(50000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_SimilarFilterLiteral)->Arg(5000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ShingleStoreIndexed)
    ->Arg(5000)
    ->Arg(50000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShingleStoreLiteral)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);
