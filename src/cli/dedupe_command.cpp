// verbosa-cli dedupe SRC DST [--method exact|shingles] [--shingle-length K]
//                            [--percent P] [--yes]
//
// The folder uniqueness check without a window: copies from SRC to DST every
// file whose text is neither identical nor too similar to a file copied
// before it (files taken in order of their names). Messages are Russian, on
// stderr; the summary goes to stdout.

#include "cli/commands.h"
#include "postprocess/folder_check.h"
#include "resources/string_table.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kExitOk = 0;
constexpr int kExitBadInput = 1;
constexpr int kExitUsage = 2;

constexpr const char* kUsage =
    "Использование: verbosa-cli dedupe ИСХОДНАЯ_ПАПКА ПАПКА_НАЗНАЧЕНИЯ\n"
    "                 [--method exact|shingles] [--shingle-length K] [--percent P] [--yes]\n"
    "Копирует в папку назначения файлы исходной папки, тексты которых не совпадают\n"
    "с уже скопированными (exact) или не похожи на них (shingles).\n"
    "  --method exact|shingles  удаление точных совпадений (по умолчанию) или методом шинглов\n"
    "  --shingle-length K       длина шингла в словах, 1-99 (по умолчанию 7)\n"
    "  --percent P              допустимый процент схожести, 1-99 (по умолчанию 20)\n"
    "  --yes                    не спрашивать, если папка назначения не пуста\n";

void PrintMessage(int stringId) {
    std::cerr << TextToUtf8(LoadString(stringId)) << '\n';
}

int UsageError(const std::string& message) {
    std::cerr << message << '\n' << kUsage;
    return kExitUsage;
}

// A number from 1 to 99, as the options dialog accepts.
bool ParseSmallNumber(const std::string& text, int& value) {
    int parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || parsed < 1 || parsed > 99)
        return false;
    value = parsed;
    return true;
}

bool AnswerIsYes(std::string answer) {
    while (!answer.empty() &&
           (answer.back() == ' ' || answer.back() == '\r' || answer.back() == '\t'))
        answer.pop_back();
    while (!answer.empty() && (answer.front() == ' ' || answer.front() == '\t'))
        answer.erase(0, 1);
    for (const char* yes : {"д", "да", "Д", "Да", "ДА", "y", "yes", "Y", "Yes", "YES"}) {
        if (answer == yes)
            return true;
    }
    return false;
}

} // namespace

int RunDedupeCommand(const Arguments& args) {
    std::vector<std::string> folders;
    FolderCheckOptions options;
    bool assumeYes = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            return kExitOk;
        }
        if (arg == "--yes" || arg == "-y") {
            assumeYes = true;
        } else if (arg == "--method") {
            if (!hasValue)
                return UsageError("Не указан метод после --method.");
            const std::string& method = args[++i];
            if (method == "exact")
                options.Method = 0;
            else if (method == "shingles")
                options.Method = 1;
            else
                return UsageError("Неизвестный метод: " + method +
                                  " (ожидается exact или shingles).");
        } else if (arg == "--shingle-length") {
            if (!hasValue || !ParseSmallNumber(args[i + 1], options.ShingleLength))
                return UsageError("Длина шингла должна быть числом от 1 до 99.");
            ++i;
        } else if (arg == "--percent") {
            if (!hasValue || !ParseSmallNumber(args[i + 1], options.AllowedPercent))
                return UsageError("Допустимый процент схожести должен быть числом от 1 до 99.");
            ++i;
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "--") {
            return UsageError("Неизвестный параметр: " + arg);
        } else {
            folders.push_back(arg);
        }
    }
    if (folders.size() != 2)
        return UsageError("Нужно указать исходную папку и папку назначения.");

    std::string source = folders[0];
    std::string destination = folders[1];
    const FolderCheckFault fault = CheckFolders(source, destination);
    if (fault != FolderCheckFault::None) {
        PrintMessage(FolderCheckMessageId(fault));
        return kExitBadInput;
    }

    if (!assumeYes && CountFiles(destination) >= 1) {
        std::cerr << TextToUtf8(LoadString(kDestinationNotEmptyStringId)) << " [д/н] "
                  << std::flush;
        std::string answer;
        if (!std::getline(std::cin, answer) || !AnswerIsYes(answer)) {
            std::cerr << "Проверка не выполнена: папка назначения не пуста.\n";
            return kExitBadInput;
        }
    }

    const bool showProgress = ::isatty(STDERR_FILENO) == 1;
    const std::atomic<bool> running{true};
    const FolderCheckResult result = RunFolderCheck(
        source, destination, options, running, [showProgress](int64_t processed, int64_t total) {
            if (showProgress)
                std::fprintf(stderr, "\r %lld / %lld ", static_cast<long long>(processed),
                             static_cast<long long>(total));
        });
    if (showProgress && result.Total > 0)
        std::fputc('\n', stderr);
    if (result.Fault != FolderCheckFault::None) {
        PrintMessage(FolderCheckMessageId(result.Fault));
        return kExitBadInput;
    }

    if (result.Unreadable > 0)
        std::cerr << "Не удалось прочитать файлов: " << result.Unreadable << " (пропущены).\n";
    if (result.WriteFailures > 0)
        std::cerr << "Не удалось записать файлов: " << result.WriteFailures << ".\n";
    std::cout << "Проверено файлов: " << result.Processed << ", скопировано: " << result.Copied
              << ", пропущено: " << (result.Processed - result.Copied) << '\n';
    return result.WriteFailures > 0 ? kExitBadInput : kExitOk;
}
