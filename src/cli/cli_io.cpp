#include "cli/cli_io.h"

#include "platform/cp1251.h"
#include "platform/file_errors.h"
#include "platform/text_file.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <iterator>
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

bool WriteStdoutText(TextView text, OutputEncoding encoding) {
    return WriteStdout(encoding == OutputEncoding::Cp1251 ? EncodeCp1251(text) : TextToUtf8(text));
}

void AppendEncoded(TextView text, OutputEncoding encoding, std::string& out) {
    AppendEncodedText(
        text, encoding == OutputEncoding::Cp1251 ? TextEncoding::Cp1251 : TextEncoding::Utf8, out);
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

std::string ReadAllStdin() {
    std::ios::sync_with_stdio(false);
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
}

bool StderrIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}
