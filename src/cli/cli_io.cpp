/*
 * Moves bytes between callers, the standard streams and stream-like paths, turning input and
 * output faults into messages on stderr. Output calls record the first stdout error in one
 * process-wide variable, so a command may ignore single write results if it ends with
 * FinishStdout, which flushes and reports. Input is read whole from a descriptor or by line
 * through stdio; the two should not be mixed, since stdio may already hold bytes that the
 * descriptor no longer delivers. StdinAsFile builds on the whole read.
 */
#include "cli/cli_io.h"

#include "platform/cp1251.h"
#include "platform/file_errors.h"
#include "platform/temp_file_registry.h"
#include "platform/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

int g_stdoutError = 0;

// Keeps the first error, so a later failure cannot replace the cause. Callers clear errno
// beforehand so that a stale value is not recorded; EIO stands in when the failure left errno at
// 0, because 0 here means no error.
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
    // ferror stays set after an earlier failed write, so a flush with nothing left to send still
    // reports the failure.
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
    // The newline test comes before the size test, so a line of exactly kMaxTextFileBytes followed
    // by a break is accepted.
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
    // A last line without a break is still returned, and a blank line gives an empty string:
    // "a\n\nb" yields "a", "", "b", then nothing.
    if (c == EOF && line.empty())
        return std::nullopt;
    return line;
}

bool StderrIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

bool NamesStandardInput(const std::string& path) {
    return path == "-";
}

bool NamesStream(const std::string& path) {
    // Only names of descriptors the program was started with: a named FIFO
    // or a device is still refused, since reading it may never end.
    return NamesStandardInput(path) || path == "/dev/stdin" || path.starts_with("/dev/fd/") ||
           path.starts_with("/proc/self/fd/");
}

std::optional<std::string> ReadAllStream(const std::string& path) {
    if (NamesStandardInput(path))
        return ReadAllStdin();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        PrintError("verbosa-cli: не удалось открыть файл " + path + ": " +
                   TextToUtf8(FileErrorReason(errno)));
        return std::nullopt;
    }
    std::string bytes;
    const FileReadStatus status = ReadStreamLimited(fd, bytes);
    ::close(fd);
    if (!status.ok()) {
        PrintError("verbosa-cli: ошибка чтения файла " + path + ": " +
                   TextToUtf8(ReadFaultReason(status)));
        return std::nullopt;
    }
    return bytes;
}

StdinAsFile::~StdinAsFile() {
    // An empty path means that Make() was not called or failed before it had a file, so there is
    // nothing to remove.
    if (m_path.empty())
        return;
    ::unlink(m_path.c_str());
    ReleaseTemporaryFile(m_handle);
}

bool StdinAsFile::Make() {
    const std::optional<std::string> bytes = ReadAllStdin();
    if (!bytes)
        return false;
    const char* tmp = std::getenv("TMPDIR");
    std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/verbosa-stdin-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        PrintError("verbosa-cli: не удалось сохранить стандартный ввод во временный файл: " +
                   TextToUtf8(FileErrorReason(errno)));
        return false;
    }
    // Stored before any byte is written, so the destructor also removes a file left partial by a
    // failed write.
    m_path = name;
    m_handle = RegisterTemporaryFile(m_path);
    size_t written = 0;
    while (written < bytes->size()) {
        // write may take fewer bytes than asked: if the first call takes 4 of 10, the next sends 6
        // from offset 4. An interrupted call is simply retried.
        const ssize_t n = ::write(fd, bytes->data() + written, bytes->size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            PrintError("verbosa-cli: не удалось сохранить стандартный ввод во временный файл: " +
                       TextToUtf8(FileErrorReason(errno != 0 ? errno : EIO)));
            ::close(fd);
            return false;
        }
        written += static_cast<size_t>(n);
    }
    ::close(fd);
    return true;
}
