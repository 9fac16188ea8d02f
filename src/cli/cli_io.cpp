#include "cli/cli_io.h"

#include <cstdio>
#include <iostream>
#include <iterator>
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

std::string ReadAllStdin() {
    std::ios::sync_with_stdio(false);
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
}

bool StderrIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}
