// Building the link groups when Generate starts, for large link lists:
// the run's parameters made from a project's settings with 200 000 link
// lines, as the window does before a job. Three shapes of list: every URL
// distinct, every URL twice (the second line adds anchors), and one URL with
// a new anchor on every line.
//
// Then the cost of linking one text: random variants of article.txt run
// through an inserter with the anchors of a generation run (two groups of
// 7 and 3 anchors) and with a group of 200 000 link lines.
//
//   nice -n 19 ./build/bench/link_groups_bench --benchmark_min_time=1

#include "brace_variants.h"
#include "generation/generation_job_params.h"
#include "links/link_groups.h"
#include "links/link_inserter.h"
#include "platform/text_file.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

namespace {

Text Number(int value) {
    const std::string digits = std::to_string(value);
    return Text(digits.begin(), digits.end());
}

enum class Shape { DistinctUrls, EveryUrlTwice, OneUrl };

std::vector<Text> LinkLines(int count, Shape shape) {
    std::vector<Text> lines;
    lines.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const int url = shape == Shape::DistinctUrls    ? i
                        : shape == Shape::EveryUrlTwice ? i / 2
                                                        : 0;
        lines.push_back(u"http://shop.example/catalog/item" + Number(url) + u".html [Ноутбук " +
                        Number(i) + u"; портативный компьютер " + Number(i % 100) + u"]" +
                        Number(i % 9 + 1));
    }
    return lines;
}

void BM_BuildLinkGroups(benchmark::State& state) {
    const auto shape = Shape(state.range(1));
    const std::vector<std::vector<Text>> lines = {LinkLines(int(state.range(0)), shape), {}};
    const std::vector<LinkGroupOptions> options(2);
    size_t links = 0;
    for (auto _ : state) {
        const LinkGroupsBuild build = BuildLinkGroups(options, lines);
        links = build.groups[0].Links.size();
        benchmark::DoNotOptimize(links);
    }
    state.counters["links"] = double(links);
}
BENCHMARK(BM_BuildLinkGroups)
    ->ArgsProduct({{200000},
                   {int(Shape::DistinctUrls), int(Shape::EveryUrlTwice), int(Shape::OneUrl)}})
    ->Unit(benchmark::kMillisecond);

// What Generate costs the window: settings with two groups of 100 000 lines
// each turned into the run's parameters (the link lines are copied; the
// groups are built later, on the job's thread). With `first text` on, the
// first text of the run is linked too, which builds the groups.
void BM_GenerationParamsWithLinks(benchmark::State& state) {
    GenerationSettings settings;
    settings.InsertLinks = true;
    const int half = int(state.range(0)) / 2;
    settings.LinkLines = {LinkLines(half, Shape::DistinctUrls),
                          LinkLines(half, Shape::EveryUrlTwice)};
    const bool firstText = state.range(1) != 0;
    for (auto _ : state) {
        GenerationJobParams params = MakeGenerationJobParams(settings, u"текст");
        if (firstText) {
            Text text = u"Ноутбук 5 и портативный компьютер 5.";
            benchmark::DoNotOptimize(params.LinkInsertion(text));
        }
        benchmark::DoNotOptimize(params);
    }
}
BENCHMARK(BM_GenerationParamsWithLinks)
    ->ArgNames({"lines", "first text"})
    ->ArgsProduct({{200000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

std::vector<Text> ArticleVariants() {
    Text article;
    if (ReadTextFile(VERBOSA_BENCH_DIR "/article.txt", article) != kReadOk)
        std::abort();
    const BraceVariants variants(article);
    std::vector<Text> texts;
    for (int i = 0; i < 64; ++i)
        texts.push_back(variants.Random());
    return texts;
}

// One article-length text linked per iteration; the groups are built once.
void BM_InsertLinksIntoArticle(benchmark::State& state) {
    static const std::vector<Text> texts = ArticleVariants();
    LinkGroupOptions options;
    options.TotalLinks = 3;
    options.ChooseMethod = 0;
    std::vector<std::vector<Text>> lines;
    if (state.range(0) == 0) {
        lines = {
            {u"http://shop.example/notebooks [ноутбука; лэптопа; портативного компьютера] 3",
             u"http://shop.example/memory [памяти; оперативной памяти] 1",
             u"http://shop.example/ssd [накопитель; твердотельный накопитель] 1"},
            {u"http://blog.example/work [работы; учёбы] ", u"http://blog.example/models [модели]"}};
    } else {
        lines = {LinkLines(int(state.range(0)), Shape::DistinctUrls)};
        // Words of the article among the anchors, so some of them are found.
        lines[0].push_back(u"http://shop.example/notebooks [ноутбука; лэптопа] 3");
    }
    LinkInserter inserter(
        BuildLinkGroups(std::vector<LinkGroupOptions>(lines.size(), options), lines));
    size_t next = 0;
    size_t chars = 0;
    for (auto _ : state) {
        Text text = texts[next++ % texts.size()];
        chars += text.size();
        benchmark::DoNotOptimize(inserter.InsertIntoText(text));
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["chars/text"] = double(chars) / double(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_InsertLinksIntoArticle)
    ->ArgNames({"lines"})
    ->Arg(0)
    ->Arg(200000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
