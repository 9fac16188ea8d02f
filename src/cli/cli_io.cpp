#include "cli/cli_io.h"

#include "platform/cp1251.h"
#include "platform/file_errors.h"
#include "platform/text_file.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

int g_stdoutError = 0;

bool NoteStdoutFault(bool ok) {
    if (!ok && g_stdoutError == 0)
        g_stdoutError = errno != 0 ? errno : EIO;
    return ok;
}

} // namespace

bool WriteStdout(std::string_view bytes) {
    errno = 0;
    return NoteStdoutFault(std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size());
}

bool WriteStdoutText(TextView text, TextEncoding encoding) {
    return WriteStdout(EncodeText(text, encoding));
}

bool FlushStdout() {
    errno = 0;
    return NoteStdoutFault(std::fflush(stdout) == 0 && !std::ferror(stdout));
}

int StdoutError() {
    return g_stdoutError;
}

void PrintStdoutError() {
    PrintError("verbosa-cli: не удалось записать результат: " +
               TextToUtf8(FileErrorReason(g_stdoutError != 0 ? g_stdoutError : EIO)));
}

bool FinishStdout() {
    if (FlushStdout() && g_stdoutError == 0)
        return true;
    PrintStdoutError();
    return false;
}

void PrintLostCharacters(size_t lost) {
    if (lost > 0)
        PrintError("verbosa-cli: в кодировке Windows-1251 нельзя записать символов: " +
                   std::to_string(lost) +
                   " (записаны как «?»); укажите --encoding utf8, чтобы ничего не потерять");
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
