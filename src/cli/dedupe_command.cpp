// verbosa-cli dedupe SRC DST [--method exact|shingles] [--shingle-length K]
//                            [--percent P] [--yes] [--quiet]
//
// The folder uniqueness check without a window: copies from SRC to DST every
// file whose text is neither identical nor too similar to a file copied
// before it (files taken in order of their names). Messages are Russian, on
// stderr; the summary line goes to stdout. Files that could not be read or
// written are listed with their reasons (the first ten of each kind), and
// the command then ends with status 1. A missing DST is made when its parent
// folder exists.

#include "cli/cli_io.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/result_report.h"
#include "output/result_table.h"
#include "platform/file_errors.h"
#include "platform/progress_text.h"
#include "platform/text_file.h"
#include "postprocess/folder_check.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr int kExitOk = 0;
constexpr int kExitBadInput = 1;

struct DedupeOptions {
    std::vector<std::string> folders;
    SimilarityOptions check;
    bool assumeYes = false;
    bool quiet = false;     // no progress, no summary line
    std::string reportPath; // --report: every file's outcome, .csv or .json
};

// A number from 1 to 99, as the options dialog accepts.
bool ParseSmallNumber(const std::string& text, int& value) {
    const std::optional<int> number = ParseCount(text);
    if (!number || *number < 1 || *number > 99)
        return false;
    value = *number;
    return true;
}

// Returns 0 when the options were read, else the exit status of the usage error.
int ReadOptions(const Arguments& args, DedupeOptions& o) {
    ArgumentCursor cursor(args);
    while (!cursor.AtEnd()) {
        const std::string& arg = cursor.Take();
        if (!cursor.IsOption()) {
            o.folders.push_back(arg);
        } else if (arg == "--yes" || arg == "-y") {
            o.assumeYes = true;
        } else if (arg == "--quiet" || arg == "-q") {
            o.quiet = true;
        } else if (arg == "--method") {
            const auto v = cursor.Value(arg);
            if (!v)
                return 2;
            if (*v == "exact")
                o.check.RemoveOption = RemoveMethod::ExactMatches;
            else if (*v == "shingles")
                o.check.RemoveOption = RemoveMethod::Shingles;
            else
                return UsageError("--method ждёт exact или shingles");
        } else if (arg == "--shingle-length" || arg == "--percent") {
            const auto v = cursor.Value(arg);
            if (!v)
                return 2;
            int& target =
                arg == "--percent" ? o.check.AllowedPercentOfSimilarity : o.check.ShingleLength;
            if (!ParseSmallNumber(*v, target))
                return UsageError(arg + " ждёт число от 1 до 99");
        } else if (arg == "--report") {
            const auto v = cursor.Value(arg);
            if (!v)
                return 2;
            if (!TableFormatOfPath(*v))
                return UsageError("--report ждёт имя файла .csv или .json");
            o.reportPath = *v;
        } else {
            return UsageError("неизвестный параметр " + arg);
        }
    }
    if (const int usage = cursor.Finish(); usage != 0)
        return usage;
    if (o.folders.size() != 2)
        return UsageError("dedupe ждёт исходную папку и папку назначения");
    return 0;
}

// One failed file and why, as listed under the count of its kind.
struct ListedFault {
    std::string path;
    Text reason;
};

// "  PATH: REASON" lines for the files listed, then the count of the rest.
void PrintFaultList(const std::vector<ListedFault>& listed, int64_t total) {
    for (const ListedFault& fault : listed)
        PrintError("  " + fault.path + ": " + TextToUtf8(fault.reason));
    const auto rest = total - static_cast<int64_t>(listed.size());
    if (rest > 0)
        PrintError("  … и ещё " + std::to_string(rest));
}

// What could not be read or written, each kind with its count and files.
void PrintFaults(const FolderCheckResult& result) {
    if (result.Unreadable > 0) {
        PrintError("Не удалось прочитать файлов: " + std::to_string(result.Unreadable) +
                   " (пропущены).");
        std::vector<ListedFault> listed;
        for (const FolderReadFault& fault : result.ReadFaults)
            listed.push_back({fault.Path, ReadFaultReason(fault.Status)});
        PrintFaultList(listed, result.Unreadable);
    }
    if (result.WriteFailures > 0) {
        PrintError("Не удалось записать файлов: " + std::to_string(result.WriteFailures) + " (" +
                   TextToUtf8(FileErrorReason(result.FirstWriteError)) + ").");
        std::vector<ListedFault> listed;
        for (const FileFault& fault : result.WriteFaults)
            listed.push_back({fault.path, WriteFaultReason(fault.path, fault.error)});
        PrintFaultList(listed, result.WriteFailures);
    }
}

// Makes the destination folder when nothing stands at its path and its
// parent folder exists; returns 0, or the errno of the failure (EEXIST when
// something that is no folder stands there, ENOENT without a parent folder).
int MakeMissingFolder(const std::string& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0)
        return EEXIST; // something that is no folder stands there
    if (errno != ENOENT)
        return errno;
    if (::mkdir(folder.c_str(), 0777) != 0)
        return errno;
    return 0;
}

// The fault's message with the folder it refuses and why: "Некорректная
// папка назначения: ПАПКА (нет такого файла или каталога)".
void PrintFolderFault(FolderCheckFault fault, const std::vector<std::string>& folders,
                      int madeError) {
    std::string message = TextToUtf8(LoadString(FolderCheckMessageId(fault)));
    if (fault == FolderCheckFault::SameFolders) {
        PrintError(message);
        return;
    }
    const std::string& folder = fault == FolderCheckFault::BadSource ? folders[0] : folders[1];
    while (!message.empty() && message.back() == '.')
        message.pop_back();
    struct stat info {};
    std::string reason;
    if (madeError != 0 && madeError != EEXIST)
        reason = TextToUtf8(FileErrorReason(madeError));
    else if (::stat(folder.c_str(), &info) != 0)
        reason = TextToUtf8(FileErrorReason(errno));
    else if (!S_ISDIR(info.st_mode))
        reason = "это не папка";
    PrintError(message + ": " + folder + (reason.empty() ? "" : " (" + reason + ")"));
}

bool AnswerIsYes(std::string answer) {
    const auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; };
    while (!answer.empty() && blank(answer.back()))
        answer.pop_back();
    size_t start = 0;
    while (start < answer.size() && blank(answer[start]))
        ++start;
    answer.erase(0, start);
    for (const char* yes : {"д", "да", "Д", "Да", "ДА", "y", "yes", "Y", "Yes", "YES"}) {
        if (answer == yes)
            return true;
    }
    return false;
}

} // namespace

int RunDedupeCommand(const Arguments& args) {
    DedupeOptions o;
    if (const int usage = ReadOptions(args, o); usage != 0)
        return usage;

    std::string source = o.folders[0];
    std::string destination = o.folders[1];
    FolderCheckFault fault = CheckFolders(source, destination);
    // A destination that does not exist yet is made, inside a folder that does.
    int madeError = 0;
    if (fault == FolderCheckFault::BadDestination) {
        madeError = MakeMissingFolder(destination);
        if (madeError == 0)
            fault = CheckFolders(source, destination);
    }
    if (fault != FolderCheckFault::None) {
        PrintFolderFault(fault, o.folders, madeError);
        return kExitBadInput;
    }

    if (!o.assumeYes && CountFiles(destination) >= 1) {
        const std::string question =
            TextToUtf8(LoadString(Ids::kFolderCheckDestinationNotEmpty)) + " [д/н] ";
        std::fwrite(question.data(), 1, question.size(), stderr);
        std::fflush(stderr);
        const std::optional<std::string> answer = ReadStdinLine();
        if (!answer || !AnswerIsYes(*answer)) {
            PrintError(std::string_view("Ничего не скопировано."));
            return kExitBadInput;
        }
    }

    const bool showProgress = !o.quiet && StderrIsTerminal();
    const std::atomic<bool> running{true};
    const auto start = std::chrono::steady_clock::now();
    const FolderCheckResult result = RunFolderCheck(
        source, destination, o.check, running,
        [showProgress, start](int64_t processed, int64_t total) {
            if (!showProgress)
                return;
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const double fraction = total > 0 ? static_cast<double>(processed) / total : 0;
            std::fprintf(stderr, "\r %lld / %lld%s \033[K", static_cast<long long>(processed),
                         static_cast<long long>(total),
                         ProgressTail(processed, fraction, seconds).c_str());
        });
    if (showProgress && result.Total > 0)
        std::fputc('\n', stderr);
    if (result.Fault != FolderCheckFault::None) {
        PrintFolderFault(result.Fault, o.folders, 0);
        return kExitBadInput;
    }

    PrintFaults(result);
    const bool reported =
        o.reportPath.empty() || WriteDedupeReport(o.reportPath, source, result, o.check);
    // Files that could not be read, and files that were kept but could not
    // be written, are failures, not skips.
    const int64_t skipped =
        result.Processed - result.Copied - result.WriteFailures - result.Unreadable;
    if (o.quiet)
        return result.WriteFailures > 0 || result.Unreadable > 0 ? kExitBadInput : kExitOk;
    WriteStdout("Проверено файлов: " + std::to_string(result.Processed) + ", скопировано: " +
                std::to_string(result.Copied) + ", пропущено: " + std::to_string(skipped) +
                (result.Unreadable > 0 ? ", не прочитано: " + std::to_string(result.Unreadable)
                                       : std::string()) +
                (result.WriteFailures > 0 ? ", не записано: " + std::to_string(result.WriteFailures)
                                          : std::string()) +
                "\n");
    if (!FinishStdout())
        return kExitBadInput;
    return result.WriteFailures > 0 || result.Unreadable > 0 || !reported ? kExitBadInput : kExitOk;
}
