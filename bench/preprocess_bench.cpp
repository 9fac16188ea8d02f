// The template check (preprocessing plus the final parse check) on the
// sample article, on a 2 MB template with comments, a variable and two
// constant sets, and on a template with 50 000 variables.
//
//   build/bench/preprocess_bench

#include "platform/text_file.h"
#include "template/check_template.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

namespace {

Text ReadSample(const char* name) {
    Text text;
    if (ReadTextFile(std::string(VERBOSA_BENCH_DIR) + "/" + name, text) != kReadOk)
        std::abort();
    return text;
}

// The definitions come once at the top, and each repeated block then uses them. The size is
// counted in UTF-16 units and tested before appending, so the text ends up past two million by at
// most one block.
Text TwoMegabyteTemplate() {
    const Text article = ReadSample("huge.txt");
    Text text = u"#set %city% = {Москва|Казань}\r\n#const = {a|b}\r\n#const = {c|d}\r\n";
    while (text.size() < 2'000'000) {
        text += u"/# комментарий #/ %city% %const%[2]\r\n";
        text += article;
    }
    return text;
}

// All definitions come before the first use. For 7 the text gets "#set %v7% = {a|b}7" and, after
// all the definitions, "%v7% ".
Text ManyVariables() {
    Text text;
    for (int i = 0; i < 50'000; ++i)
        text +=
            AsciiToText("#set %v" + std::to_string(i) + "% = {a|b}" + std::to_string(i) + "\r\n");
    for (int i = 0; i < 50'000; ++i)
        text += AsciiToText("%v" + std::to_string(i) + "% ");
    return text;
}

// The answer about undefined variables is fixed in advance, so every iteration checks under the
// same conditions.
void RunCheck(benchmark::State& state, const Text& text) {
    for (auto _ : state) {
        const TemplateCheck check = CheckTemplate(text, UndefinedVariableAnswer::Yes);
        if (!check.Passed())
            state.SkipWithError("the template did not pass");
        benchmark::DoNotOptimize(check.processedText.data());
    }
    // Counts two bytes per UTF-16 unit, so two million units are reported as four million bytes
    // per iteration.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size() * sizeof(char16_t)));
}

void BM_CheckArticle(benchmark::State& state) {
    // Static, so the text is built once even when the library calls this function again to settle
    // the iteration count.
    static const Text text = ReadSample("article.txt");
    RunCheck(state, text);
}

void BM_CheckTwoMegabytes(benchmark::State& state) {
    static const Text text = TwoMegabyteTemplate();
    RunCheck(state, text);
}

void BM_CheckManyVariables(benchmark::State& state) {
    static const Text text = ManyVariables();
    RunCheck(state, text);
}

} // namespace

BENCHMARK(BM_CheckArticle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckTwoMegabytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckManyVariables)->Unit(benchmark::kMillisecond);
