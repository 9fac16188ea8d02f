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
// The widest way AppendUtf8 takes: 2 sixteen units at a time (AVX2), 1
// eight at a time (SSSE3), 0 one at a time. It is what the processor has,
// unless lowered with LimitUtf8VectorLevel (tests check each way that way).
int Utf8VectorLevel();
void LimitUtf8VectorLevel(int level);

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates).
// `hasMultiByte` tells whether at least one sequence is longer than one byte.
bool IsValidUtf8(std::string_view bytes, bool* hasMultiByte = nullptr);

// What reading bytes as UTF-8 meets: the well-formed sequences longer than
// one byte, and the bytes that belong to no well-formed sequence (Utf8ToText
// makes each of them one U+FFFD) with the offset of the first of them.
struct Utf8Survey {
    size_t multiByteSequences = 0;
    size_t badBytes = 0;
    size_t firstBadByte = std::string_view::npos;
};
Utf8Survey SurveyUtf8(std::string_view bytes);

// Converts an ASCII literal; for tests and built-in names.
Text AsciiToText(std::string_view ascii);
