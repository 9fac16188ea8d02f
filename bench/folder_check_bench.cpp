// The folder check with the shingle method (length 7, 20 %) on files of
// random article.txt variants (Windows-1251), end to end: listing, reading,
// deciding and copying into an empty destination, against the plain
// quadratic scan of the same texts (reading and shingling included, no
// copying). Files are made once per size in a temporary folder.
//
//   build/bench/folder_check_bench --benchmark_filter=FolderCheck/3000
//   build/bench/folder_check_bench --benchmark_filter=FolderCheck/50000
//   build/bench/folder_check_bench --benchmark_filter=LiteralScan

#include "brace_variants.h"
#include "platform/cp1251.h"
#include "platform/file_writer.h"
#include "platform/text_file.h"
#include "postprocess/folder_check.h"
#include "postprocess/literal_similar_texts_filter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

// A source folder of `count` files, made once and removed at exit.
const fs::path& SourceFolder(size_t count) {
    static std::map<size_t, fs::path> folders;
    fs::path& folder = folders[count];
    if (folder.empty()) {
        Text article;
        if (ReadTextFile(VERBOSA_BENCH_DIR "/article.txt", article) != kReadOk)
            std::abort();
        const BraceVariants variants(article);
        folder = fs::temp_directory_path() / ("verbosa-folder-bench-" + std::to_string(count));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // One batch: a sync per file would make 50 000 files take minutes.
        FileWriteBatch batch;
        char name[32];
        for (size_t i = 0; i < count; ++i) {
            std::snprintf(name, sizeof name, "text%06zu.txt", i);
            if (!batch.Write((folder / name).string(), EncodeCp1251(variants.Random())))
                std::abort();
        }
        if (!batch.Finish())
            std::abort();
        static const struct Cleanup {
            ~Cleanup() {
                for (const auto& entry : folders)
                    fs::remove_all(entry.second);
            }
        } cleanup;
    }
    return folder;
}

void BM_FolderCheck(benchmark::State& state) {
    const fs::path& source = SourceFolder(static_cast<size_t>(state.range(0)));
    const fs::path destination = source.string() + "-out";
    const std::atomic<bool> running{true};
    FolderCheckResult result;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(destination);
        fs::create_directories(destination);
        state.ResumeTiming();
        result = RunFolderCheck(source.string(), destination.string(),
                                {RemoveMethod::Shingles, 7, 20}, running);
    }
    fs::remove_all(destination);
    state.counters["files"] = static_cast<double>(result.Processed);
    state.counters["copied"] = static_cast<double>(result.Copied);
}

void BM_LiteralScan(benchmark::State& state) {
    const fs::path& source = SourceFolder(static_cast<size_t>(state.range(0)));
    size_t kept = 0;
    for (auto _ : state) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(source))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        CLiteralSimilarTextsFilter filter(7, 20);
        kept = 0;
        for (const fs::path& file : files) {
            std::string bytes;
            if (ReadFileBytes(file.string(), bytes) == kReadOk)
                kept += filter.IsUnique(DecodeTextFileBytes(bytes)) ? 1 : 0;
        }
    }
    state.counters["copied"] = static_cast<double>(kept);
}

} // namespace

BENCHMARK(BM_FolderCheck)
    ->Arg(3000)
    ->Arg(50000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_LiteralScan)->Arg(3000)->Iterations(1)->Unit(benchmark::kSecond);
