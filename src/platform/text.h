#pragma once
// The program's text type: UTF-16 code units. Positions and lengths anywhere
// in the program count code units, and a line break in memory is CR LF.

#include <string>
#include <string_view>

using Text = std::u16string;
using TextView = std::u16string_view;

// Strict UTF-8 <-> UTF-16 conversions for the command line, XML files and
// file names. Invalid UTF-8 bytes become U+FFFD; lone surrogates become "?".
Text Utf8ToText(std::string_view utf8);
std::string TextToUtf8(TextView text);
// TextToUtf8 appended to `out`; lets a writer fill one large buffer.
void AppendUtf8(TextView text, std::string& out);

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates).
// `hasMultiByte` tells whether at least one sequence is longer than one byte.
bool IsValidUtf8(std::string_view bytes, bool* hasMultiByte = nullptr);

// Converts an ASCII literal; for tests and built-in names.
Text AsciiToText(std::string_view ascii);
