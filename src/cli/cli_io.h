#pragma once
// Terminal input and output of verbosa-cli: texts go to stdout in UTF-8 (or
// Windows-1251 on request), messages to stderr in UTF-8.

#include "platform/text.h"
#include "platform/text_file.h"

#include <string>
#include <string_view>

// Writes bytes to stdout; false when the stream failed (a closed pipe, a full disk).
bool WriteStdout(std::string_view bytes);
bool WriteStdoutText(TextView text, TextEncoding encoding);
bool FlushStdout();

// One message line on stderr (a newline is added).
void PrintError(std::string_view utf8);
void PrintError(TextView text);

// All of stdin as bytes.
std::string ReadAllStdin();

bool StderrIsTerminal();
