#include "cli/cli_io.h"

#include "platform/cp1251.h"
#include "platform/text_file.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

bool WriteStdout(std::string_view bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
}

bool WriteStdoutText(TextView text, TextEncoding encoding) {
    return WriteStdout(EncodeText(text, encoding));
}

bool FlushStdout() {
    return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

void PrintError(std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fputc('\n', stderr);
}

void PrintError(TextView text) {
    PrintError(TextToUtf8(text));
}

namespace {

void PrintStdinFault(const FileReadStatus& status) {
    PrintError(u"verbosa-cli: не удалось прочитать стандартный ввод: " + ReadFaultReason(status));
}

} // namespace

std::optional<std::string> ReadAllStdin() {
    std::string bytes;
    const FileReadStatus status = ReadStreamLimited(STDIN_FILENO, bytes);
    if (!status.ok()) {
        PrintStdinFault(status);
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> ReadStdinLine() {
    std::string line;
    int c = 0;
    while ((c = std::getc(stdin)) != EOF && c != '\n') {
        if (line.size() == kMaxTextFileBytes) {
            PrintStdinFault({ReadFault::TooLarge, 0, kMaxTextFileBytes});
            return std::nullopt;
        }
        line += static_cast<char>(c);
    }
    if (c == EOF && std::ferror(stdin)) {
        PrintStdinFault({ReadFault::ReadError, errno, 0});
        return std::nullopt;
    }
    if (c == EOF && line.empty())
        return std::nullopt;
    return line;
}

bool StderrIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}
