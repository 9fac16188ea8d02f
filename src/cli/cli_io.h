#pragma once
// Terminal input and output of verbosa-cli: texts go to stdout in UTF-8 (or
// Windows-1251 on request), messages to stderr in UTF-8.

#include "platform/text.h"
#include "platform/text_file.h"

#include <optional>
#include <string>
#include <string_view>

// Writes bytes to stdout; false when the stream failed (a closed pipe, a full disk).
bool WriteStdout(std::string_view bytes);
bool WriteStdoutText(TextView text, TextEncoding encoding);
bool FlushStdout();
// The errno of the first failed write or flush of stdout; 0 when none.
int StdoutError();
// Flushes stdout; when anything written to it failed, prints
// "verbosa-cli: не удалось записать результат: <reason>" and returns false.
bool FinishStdout();
// Prints the reason why stdout could not be written (see FinishStdout).
void PrintStdoutError();

// The warning that `lost` characters were written as "?" because
// Windows-1251 cannot hold them (nothing when `lost` is 0).
void PrintLostCharacters(size_t lost);

// One message line on stderr (a newline is added).
void PrintError(std::string_view utf8);
void PrintError(TextView text);

// All of stdin as bytes, bounded as a file is (kMaxTextFileBytes): an
// endless or huge input is refused once the cap is passed. On a fault prints
// "verbosa-cli: не удалось прочитать стандартный ввод: REASON" and returns
// nothing.
std::optional<std::string> ReadAllStdin();

// One line of stdin without its line break, bounded the same way; nothing at
// the end of the input, or on a fault (printed as above).
std::optional<std::string> ReadStdinLine();

bool StderrIsTerminal();

// True when a file name stands for the standard input ("-"), or for a
// descriptor the program was started with (/dev/stdin, /dev/fd/N as a
// shell's <(...) gives): those are read as a stream, not as a file.
bool NamesStandardInput(const std::string& path);
bool NamesStream(const std::string& path);

// All bytes of a stream named by a path (see NamesStream), bounded as
// stdin is; "-" is stdin. Faults are printed as for stdin.
std::optional<std::string> ReadAllStream(const std::string& path);

// The standard input copied into a temporary file, for readers that take a
// path (user dictionaries); the file is removed when this ends.
class StdinAsFile {
public:
    StdinAsFile() = default;
    StdinAsFile(const StdinAsFile&) = delete;
    StdinAsFile& operator=(const StdinAsFile&) = delete;
    ~StdinAsFile();
    // Reads stdin into the file; prints the fault and returns false.
    bool Make();
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    int m_handle = -1;
};
