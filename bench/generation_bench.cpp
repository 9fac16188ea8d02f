// Generation throughput of the template engine: random variants per second
// with and without autocorrection (all nine rules), random ones written
// straight as UTF-8, and variants per second in index order, over the
// sample templates in bench/data and one template with nested permutation
// groups and separators.
//
// Run: build/bench/generation_bench --benchmark_counters_tabular=true

#include "platform/text_file.h"
#include "template/variant_generator.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Nested permutations with shared and per-item separators, inside choices.
Text PermutationTemplate() {
    const Text paragraph =
        u"[<, >{Красный|Синий|Зелёный} {цвет|оттенок}|[<; >один|два|три<!>|четыре]|"
        u"{большой|маленький|уютный} {дом|сад}|[<-> x|y|z]] и {[<, >a|b|c]|ничего|"
        u"[<{ и | а также }>кот|пёс|{попугай|хомяк}]}. ";
    Text text;
    // The copies are joined without a break, since the paragraph already ends in a full stop and a
    // space.
    for (int i = 0; i < 6; ++i)
        text += paragraph;
    return text;
}

// The name "permutations" is built in memory, and any other name is taken as a file in the bench
// data folder, without its extension. A file that cannot be read stops the whole program, so no
// figure is reported for an empty template.
Text LoadTemplate(const std::string& name) {
    if (name == "permutations")
        return PermutationTemplate();
    Text text;
    const std::string path = std::string(VERBOSA_BENCH_DIR) + "/" + name + ".txt";
    if (ReadTextFile(path, text) != kReadOk) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::abort();
    }
    return text;
}

// Each name gets six benchmarks in RegisterAll, so these five make thirty. A new name needs a
// matching .txt file unless LoadTemplate builds it.
const char* const kTemplates[] = {"small", "article", "deep", "huge", "permutations"};

// Runs before the timed loop. After SkipWithError the caller still goes on to its loop, but the
// library then gives that loop no iterations, so nothing is generated from a template that failed
// to parse.
void Prepare(benchmark::State& state, VariantGenerator& generator, const Text& text) {
    const PrepareResult prepared = generator.Prepare(text);
    if (prepared.errorCode != 0 || prepared.count < 1)
        state.SkipWithError("the template does not parse");
    state.counters["count"] = prepared.count;
}

// The text is loaded and first prepared outside the loop, so neither is timed. The library may
// call this function several times while it looks for a suitable iteration count, and each call
// starts with its own generator.
void Random(benchmark::State& state, const std::string& name, bool correct) {
    const Text text = LoadTemplate(name);
    VariantGenerator generator;
    Prepare(state, generator, text);
    const AutoCorrectionOptions flags =
        correct ? AutoCorrectionOptions{} : AutoCorrectionOptions::AllOff();
    size_t characters = 0;
    // A double, to be compared directly with VariantCount.
    double made = 0;
    for (auto _ : state) {
        // A small template runs out of fresh indices: start a new job then.
        if (made >= generator.VariantCount()) {
            // This runs with the clock on, so small templates carry some preparation cost in their
            // figures. With a count of 6, the 7th and 13th iterations prepare again before they
            // generate.
            generator.Prepare(text);
            made = 0;
        }
        const Text variant = generator.GenerateRandom(flags);
        characters += variant.size();
        ++made;
        benchmark::DoNotOptimize(variant.data());
    }
    // kIsRate makes the library divide the iteration count by the measured time.
    state.counters["variants/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["chars/variant"] =
        static_cast<double>(characters) / static_cast<double>(state.iterations());
}

// Random variants written as UTF-8 into a reused buffer, as the command line
// writes them to standard output: straight from the template's UTF-8 without
// rules, autocorrected and converted with them.
void RandomUtf8(benchmark::State& state, const std::string& name, bool correct) {
    const Text text = LoadTemplate(name);
    VariantGenerator generator;
    Prepare(state, generator, text);
    const AutoCorrectionOptions flags =
        correct ? AutoCorrectionOptions{} : AutoCorrectionOptions::AllOff();
    std::string bytes;
    size_t characters = 0;
    double made = 0;
    for (auto _ : state) {
        if (made >= generator.VariantCount()) {
            generator.Prepare(text);
            made = 0;
        }
        // Emptied each time because the generator appends; without this the buffer would grow with
        // every variant.
        bytes.clear();
        // The returned number is summed rather than bytes.size(), because a Cyrillic letter takes
        // two bytes in UTF-8 and the byte length would inflate chars/s.
        characters += generator.AppendRandomUtf8(flags, bytes);
        ++made;
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["variants/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["chars/s"] =
        benchmark::Counter(static_cast<double>(characters), benchmark::Counter::kIsRate);
}

// Walks the indices from 0 to count-1 and then starts over, so a count of 3 gives 0, 1, 2, 0.
// Unlike the random runs it never prepares again inside the loop, as going back to index 0 is
// enough.
void ByIndex(benchmark::State& state, const std::string& name) {
    const Text text = LoadTemplate(name);
    VariantGenerator generator;
    Prepare(state, generator, text);
    const AutoCorrectionOptions flags = AutoCorrectionOptions::AllOff();
    double index = 0;
    for (auto _ : state) {
        const Text variant = generator.GenerateByIndex(index, flags);
        benchmark::DoNotOptimize(variant.data());
        index += 1;
        if (index >= generator.VariantCount())
            index = 0;
    }
    state.counters["variants/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Times Prepare alone, over and over on one generator; loading the text stays outside the loop.
void PrepareOnly(benchmark::State& state, const std::string& name) {
    const Text text = LoadTemplate(name);
    VariantGenerator generator;
    for (auto _ : state)
        benchmark::DoNotOptimize(generator.Prepare(text).count);
}

int RegisterAll() {
    for (const char* name : kTemplates) {
        // Each lambda captures this string by value because the benchmarks run long after
        // RegisterAll has returned, when a reference to it would dangle.
        const std::string n = name;
        benchmark::RegisterBenchmark(("RandomNoCorrection/" + n).c_str(),
                                     [n](benchmark::State& s) { Random(s, n, false); });
        benchmark::RegisterBenchmark(("RandomUtf8/" + n).c_str(),
                                     [n](benchmark::State& s) { RandomUtf8(s, n, false); });
        benchmark::RegisterBenchmark(("RandomUtf8AllRules/" + n).c_str(),
                                     [n](benchmark::State& s) { RandomUtf8(s, n, true); });
        benchmark::RegisterBenchmark(("RandomAllRules/" + n).c_str(),
                                     [n](benchmark::State& s) { Random(s, n, true); });
        benchmark::RegisterBenchmark(("ByIndex/" + n).c_str(),
                                     [n](benchmark::State& s) { ByIndex(s, n); });
        benchmark::RegisterBenchmark(("Prepare/" + n).c_str(),
                                     [n](benchmark::State& s) { PrepareOnly(s, n); });
    }
    return 0;
}

// Initialising this constant is what calls RegisterAll. It happens during static initialisation,
// before main runs the registered benchmarks, and the int result exists only to make that
// possible.
const int kRegistered = RegisterAll();

} // namespace
