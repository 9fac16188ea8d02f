// A whole generation run as the Generate command makes it: the article
// template, random type, autocorrection, the shingle filter (length 7, 20 %)
// and links from two groups. Reports the time per run of 1000 requested
// variants and the accepted and attempted counts.
//
//   ./build/bench/generation_run_bench --benchmark_min_time=3

#include "generation/generation_job.h"
#include "generation/generation_job_params.h"
#include "generation/variant_generator_source.h"
#include "platform/text_file.h"
#include "template/preprocessor.h"

#include <benchmark/benchmark.h>

namespace {

// Stands in for the window: it adds up the rows it is handed and ignores progress and status
// calls, so no display work enters the timing.
class CountingReporter final : public IJobReporter {
public:
    void AppendRows(std::vector<ResultRow>&& rows) override { appended += rows.size(); }
    bool BeginTask(int, int64_t) override { return true; }
    void SetProgressPosition(int64_t) override {}
    void EndTask() override {}
    void RefreshStatus() override {}
    void JobFinished() override {}

    // Runs over all iterations, as one reporter serves the whole benchmark.
    size_t appended = 0;
};

// An empty result stands for a failed read; BM_GenerationRun tests for it and skips.
Text ArticleTemplate() {
    Text text;
    if (ReadTextFile(VERBOSA_BENCH_DIR "/article.txt", text) != kReadOk)
        return {};
    return Preprocess(text).text;
}

// Only the filter and the links vary between runs; everything else stays fixed so that the four
// timings can be compared.
GenerationSettings ProjectSettings(bool filter, bool links) {
    GenerationSettings settings;
    settings.VersionCount = u"1000";
    settings.GenerationType = 1;
    settings.AllowedLength = false;
    settings.SkipSimilarVersion = filter;
    settings.DeletingSimilarVersionsOptions.RemoveOption = RemoveMethod::Shingles;
    settings.DeletingSimilarVersionsOptions.ShingleLength = 7;
    settings.DeletingSimilarVersionsOptions.AllowedPercentOfSimilarity = 20;
    settings.InsertLinks = links;
    // Each inner list is one link group and each string one URL with its anchors in brackets,
    // giving 7 anchors in the first group and 3 in the second.
    settings.LinkLines = {
        {u"http://shop.example/notebooks [ноутбука; лэптопа; портативного компьютера] 3",
         u"http://shop.example/memory [памяти; оперативной памяти] 1",
         u"http://shop.example/ssd [накопитель; твердотельный накопитель] 1"},
        {u"http://blog.example/work [работы; учёбы] ", u"http://blog.example/models [модели]"}};
    return settings;
}

void BM_GenerationRun(benchmark::State& state) {
    const Text processed = ArticleTemplate();
    if (processed.empty()) {
        state.SkipWithError("article.txt could not be read or preprocessed");
        return;
    }
    const GenerationSettings settings = ProjectSettings(state.range(0) != 0, state.range(1) != 0);
    std::atomic<bool> running{false};
    CountingReporter reporter;
    // Declared after the flag and the reporter, so it is destroyed before them.
    GenerationJob job(running, reporter, MakeVariantGeneratorSource());
    JobCounters counters;
    for (auto _ : state) {
        // Building the parameters is part of the timed run.
        job.Run(MakeGenerationJobParams(settings, processed));
        // Overwritten each time, so the counters below describe the last run.
        counters = job.Counters();
    }
    state.counters["accepted"] = static_cast<double>(counters.Accepted);
    state.counters["attempts"] = static_cast<double>(counters.Attempts);
    // Takes the last run's attempts as typical of every run: 1200 attempts over 3 iterations in 2
    // seconds would show 1800 per second.
    state.counters["variants/s"] = benchmark::Counter(static_cast<double>(counters.Attempts) *
                                                          static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}
// The first argument reaches the benchmark as range(0), the filter, and the second as range(1),
// the links. The pair 0, 0 is the baseline for the others.
BENCHMARK(BM_GenerationRun)
    ->ArgNames({"filter", "links"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
