// Autocorrection of generated variants, the way the generation job runs it:
// one call per variant, all rules on (the project defaults).
//
//   Plain       random variants of article.txt as generated
//   Messy       the same with typing faults the rules repair (" ,", "..",
//               double spaces, blank lines, lower-case sentence starts)
//   Html        the same wrapped in paragraphs, links and bold tags, with
//               the HTML exception on
//   HtmlNoTags  the HTML texts with the exception off (tag skipping)
//   CopyOnly    copying a variant, the floor every call pays
//
// and the protected positions alone, on HTML variants and on texts made of
// one "<" and many ">" (linear, against one bracket search per ">").
//
//   build/bench/autocorrect_bench --benchmark_filter=AutoCorrect

#include "brace_variants.h"
#include "platform/bracket_matching.h"
#include "platform/text_file.h"
#include "postprocess/autocorrect.h"
#include "postprocess/protected_positions.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <map>

namespace {

constexpr size_t kVariantCount = 64;

Text ReplaceEvery(const Text& text, TextView what, TextView with, size_t every) {
    Text out;
    size_t from = 0;
    size_t seen = 0;
    for (size_t at = text.find(what); at != Text::npos; at = text.find(what, at + what.size())) {
        if (++seen % every != 0)
            continue;
        out.append(text, from, at - from);
        out.append(with);
        from = at + what.size();
    }
    out.append(text, from, Text::npos);
    return out;
}

Text Messy(const Text& text) {
    Text out = ReplaceEvery(text, u", ", u" ,", 3);
    out = ReplaceEvery(out, u". ", u".. ", 4);
    out = ReplaceEvery(out, u" ", u"   ", 9);
    out = ReplaceEvery(out, u"\r\n", u"\r\n\r\n\r\n", 2);
    // Lower-case starts after some sentence ends.
    for (size_t at = out.find(u". "); at != Text::npos; at = out.find(u". ", at + 2)) {
        if (at + 2 < out.size() && out[at + 2] >= u'А' && out[at + 2] <= u'Я')
            out[at + 2] = static_cast<char16_t>(out[at + 2] + (u'а' - u'А'));
    }
    return out;
}

Text Html(const Text& text) {
    Text out = u"<p>";
    size_t word = 0;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u' ' && text[i] != u'\r')
            continue;
        const TextView piece = TextView(text).substr(start, i - start);
        ++word;
        if (word % 40 == 0)
            out += u"<a href=\"https://example.ru/page.html?id=1,2\">" + Text(piece) + u"</a>";
        else if (word % 12 == 0)
            out += u"<b>" + Text(piece) + u"</b>";
        else
            out += piece;
        if (i < text.size() && text[i] == u'\r') {
            out += u"</p>\r\n<p>";
            ++i; // the LF
        } else if (i < text.size()) {
            out += u' ';
        }
        start = i + 1;
    }
    return out + u"</p>";
}

enum class Kind { Plain, Messy, Html };

const std::vector<Text>& Texts(Kind kind) {
    static std::map<Kind, std::vector<Text>> cache;
    auto& texts = cache[kind];
    if (texts.empty()) {
        Text article;
        if (ReadTextFile(VERBOSA_BENCH_DIR "/article.txt", article) != kReadOk)
            std::abort();
        const BraceVariants variants(article);
        for (size_t i = 0; i < kVariantCount; ++i) {
            const Text variant = variants.Random();
            texts.push_back(kind == Kind::Plain   ? variant
                            : kind == Kind::Messy ? Messy(variant)
                                                  : Html(variant));
        }
    }
    return texts;
}

void Report(benchmark::State& state, const std::vector<Text>& texts) {
    size_t chars = 0;
    for (const Text& text : texts)
        chars += text.size();
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(chars * sizeof(char16_t) / texts.size()));
    state.counters["chars"] = static_cast<double>(chars / texts.size());
}

void RunAutoCorrect(benchmark::State& state, Kind kind, const AutoCorrectionOptions& options) {
    const auto& texts = Texts(kind);
    size_t next = 0;
    Text text;
    for (auto _ : state) {
        text = texts[next++ % texts.size()];
        AutoCorrectText(options, text);
        benchmark::DoNotOptimize(text.data());
    }
    Report(state, texts);
}

void BM_AutoCorrectPlain(benchmark::State& state) {
    RunAutoCorrect(state, Kind::Plain, {});
}

void BM_AutoCorrectMessy(benchmark::State& state) {
    RunAutoCorrect(state, Kind::Messy, {});
}

void BM_AutoCorrectHtml(benchmark::State& state) {
    RunAutoCorrect(state, Kind::Html, {});
}

void BM_AutoCorrectHtmlNoTags(benchmark::State& state) {
    AutoCorrectionOptions options;
    options.DoNotApplyAutoCorrectionToHtmlTags = false;
    RunAutoCorrect(state, Kind::Html, options);
}

void BM_AutoCorrectCopyOnly(benchmark::State& state) {
    RunAutoCorrect(state, Kind::Html, AutoCorrectionOptions::AllOff());
}

void BM_ProtectedPositionsHtml(benchmark::State& state) {
    const auto& texts = Texts(Kind::Html);
    std::vector<uint8_t> marks;
    size_t next = 0;
    for (auto _ : state) {
        FillProtectedPositions(texts[next++ % texts.size()], marks);
        benchmark::DoNotOptimize(marks.data());
    }
    Report(state, texts);
}

Text ManyClosings(int64_t count) {
    return u"<" + Text(static_cast<size_t>(count), u'>');
}

void BM_ProtectedPositionsManyClosings(benchmark::State& state) {
    const Text text = ManyClosings(state.range(0));
    std::vector<uint8_t> marks;
    for (auto _ : state) {
        FillProtectedPositions(text, marks);
        benchmark::DoNotOptimize(marks.data());
    }
    state.SetComplexityN(state.range(0));
}

// One backward bracket search per ">", for comparison.
void BM_ProtectedPositionsManyClosingsPerSearch(benchmark::State& state) {
    const Text text = ManyClosings(state.range(0));
    const int last = static_cast<int>(text.size()) - 1;
    std::vector<uint8_t> marks(text.size());
    for (auto _ : state) {
        for (int q = 0; q <= last; ++q) {
            const int p = text[q] == u'>' ? FindMatchingBracket(text, 0, last, q) : -1;
            for (int k = p; p >= 0 && k <= q; ++k)
                marks[k] = 1;
        }
        benchmark::DoNotOptimize(marks.data());
    }
    state.SetComplexityN(state.range(0));
}

// Sentence ends followed by a "<" that has no ">": every capital-letter
// step meets a tag start whose search would run to the end of the text.
void BM_AutoCorrectUnmatchedAngles(benchmark::State& state) {
    Text text;
    for (int64_t i = 0; i < state.range(0); ++i)
        text += u". <";
    AutoCorrectionOptions options;
    options.DoNotApplyAutoCorrectionToHtmlTags = false;
    Text work;
    for (auto _ : state) {
        work = text;
        AutoCorrectText(options, work);
        benchmark::DoNotOptimize(work.data());
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_AutoCorrectPlain);
BENCHMARK(BM_AutoCorrectMessy);
BENCHMARK(BM_AutoCorrectHtml);
BENCHMARK(BM_AutoCorrectHtmlNoTags);
BENCHMARK(BM_AutoCorrectCopyOnly);
BENCHMARK(BM_ProtectedPositionsHtml);
BENCHMARK(BM_ProtectedPositionsManyClosings)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ProtectedPositionsManyClosingsPerSearch)->RangeMultiplier(10)->Range(1000, 10000);
BENCHMARK(BM_AutoCorrectUnmatchedAngles)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN);
