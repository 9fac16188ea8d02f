// verbosa-cli uniqueness PATH... [--shingle-length K] [--format text|csv|json]
//
// The uniqueness of every text file given (a folder stands for its files, in
// order of their names): for each file its uniqueness in percent, the file
// most similar to it and the similarity to that file, by the shingle
// method's measure over all the files given.
//
// Text output: one line per file, fields separated by tabs:
//   UNIQUENESS <TAB> FILE <TAB> NEAREST <TAB> SIMILARITY
// NEAREST is "-" (and SIMILARITY 0) for a file alone. Then, on stderr, the
// lowest and the mean uniqueness. CSV and JSON hold the columns "file",
// "uniqueness", "nearest", "similarity" (an empty nearest for a file alone).

#include "cli/cli_io.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "output/result_table.h"
#include "platform/text_file.h"
#include "postprocess/folder_check.h"
#include "postprocess/uniqueness.h"

#include <cstdio>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr int kExitOk = 0;
constexpr int kExitBadInput = 1;

struct UniquenessOptions {
    std::vector<std::string> paths;
    int shingleLength = 7;
    std::optional<TableFormat> table; // nothing: the text lines
};

int ReadOptions(const Arguments& args, UniquenessOptions& o) {
    ArgumentCursor cursor(args);
    while (!cursor.AtEnd()) {
        const std::string arg = cursor.Take();
        if (!cursor.IsOption()) {
            o.paths.push_back(arg);
        } else if (arg == "--shingle-length") {
            const auto v = cursor.Value(arg);
            if (!v)
                return 2;
            const std::optional<int> k = ParseCount(*v);
            if (!k || *k < 1)
                return UsageError("--shingle-length ждёт целое число от 1");
            o.shingleLength = *k;
        } else if (arg == "--format") {
            const auto v = cursor.Value(arg);
            if (!v)
                return 2;
            if (!ParseFormatValue(*v, o.table))
                return 2;
        } else {
            return UsageError("неизвестный параметр " + arg);
        }
    }
    if (const int usage = cursor.Finish(); usage != 0)
        return usage;
    if (o.paths.empty())
        return UsageError("uniqueness ждёт файлы или папки с текстами");
    return 0;
}

// The files the paths name: a folder's files in order of their names, a
// file as it is. False (after a message) for a path that is neither.
bool CollectFiles(const std::vector<std::string>& paths, std::vector<std::string>& files) {
    for (const std::string& path : paths) {
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            std::vector<std::string> names;
            if (!ListFolderFiles(path, names)) {
                PrintError("verbosa-cli: не удалось прочитать папку " + path);
                return false;
            }
            const std::string folder = path.back() == '/' ? path : path + "/";
            for (const std::string& name : names)
                files.push_back(folder + name);
        } else {
            files.push_back(path);
        }
    }
    return true;
}

} // namespace

int RunUniquenessCommand(const Arguments& args) {
    UniquenessOptions o;
    if (const int usage = ReadOptions(args, o); usage != 0)
        return usage;
    std::vector<std::string> files;
    if (!CollectFiles(o.paths, files))
        return kExitBadInput;

    // Each file is read when its shingles are made, so that the texts are
    // never all in memory; a file that cannot be read is reported after.
    std::vector<FileReadStatus> reads(files.size());
    const bool showProgress = StderrIsTerminal();
    TaskControl control;
    if (showProgress) {
        control.Progress = [](int64_t done, int64_t total) {
            std::fprintf(stderr, "\r %lld / %lld ", static_cast<long long>(done),
                         static_cast<long long>(total));
        };
    }
    const UniquenessResult result = MeasureUniquenessOfSets(
        files.size(),
        [&](size_t i) {
            Text text;
            reads[i] = ReadTextFileLimited(files[i], text);
            return reads[i].ok() ? MakeShingleSet(text, o.shingleLength) : ShingleSet();
        },
        control);
    if (showProgress && !files.empty())
        std::fputc('\n', stderr);
    bool unreadable = false;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!reads[i].ok()) {
            PrintError("verbosa-cli: не удалось прочитать " + files[i] + ": " +
                       TextToUtf8(ReadFaultReason(reads[i])));
            unreadable = true;
        }
    }
    if (unreadable)
        return kExitBadInput;

    if (!o.table) {
        std::string out;
        for (size_t i = 0; i < files.size(); ++i) {
            const TextUniqueness& text = result.Texts[i];
            out +=
                std::to_string(text.Uniqueness) + "\t" + files[i] + "\t" +
                (text.Nearest == TextUniqueness::kNone ? std::string("-")
                                                       : files[static_cast<size_t>(text.Nearest)]) +
                "\t" + std::to_string(text.Similarity) + "\n";
            if (out.size() > (1u << 16)) {
                WriteStdout(out);
                out.clear();
            }
        }
        WriteStdout(out);
    } else {
        std::vector<std::vector<TableCell>> rows;
        rows.reserve(files.size());
        for (size_t i = 0; i < files.size(); ++i) {
            const TextUniqueness& text = result.Texts[i];
            rows.push_back({Utf8ToText(files[i]), int64_t{text.Uniqueness},
                            text.Nearest == TextUniqueness::kNone
                                ? TableCell()
                                : TableCell(Utf8ToText(files[static_cast<size_t>(text.Nearest)])),
                            int64_t{text.Similarity}});
        }
        WriteStdout(FormatTable(*o.table, {"file", "uniqueness", "nearest", "similarity"}, rows));
    }
    if (!FinishStdout())
        return kExitBadInput;
    if (!o.table && !files.empty()) {
        const UniquenessSummary summary = SummarizeUniqueness(result.Texts);
        char mean[32];
        std::snprintf(mean, sizeof mean, "%.1f", summary.Mean);
        PrintError("Файлов: " + std::to_string(files.size()) + ", уникальность: наименьшая " +
                   std::to_string(summary.Lowest) + " %, средняя " + mean + " %");
    }
    return kExitOk;
}
