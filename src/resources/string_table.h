#pragma once
// The program's string table: every user-visible text, keyed by its string
// number. Texts are stored exactly as the program shows them; numbers and
// names are filled in with FormatString, which understands the printf
// notation the texts use ("%d", "%ld", "%s", "%%").

#include "platform/text.h"

#include <cstdint>
#include <initializer_list>

// The text with number `id`, or an empty view for an unknown number. The
// view points into static storage and stays valid for the whole run.
TextView LoadString(int id);

// The string number of the message for a check result code (bracket codes
// 1-7, preprocessor codes 100-122); Ids::kUnknownError for any other code.
int MessageIdForCode(int code);

// One value for FormatString: an integer or a text.
class FormatArg {
public:
    FormatArg(int value) : m_isNumber(true), m_number(value) {}
    FormatArg(long value) : m_isNumber(true), m_number(value) {}
    FormatArg(long long value) : m_isNumber(true), m_number(value) {}
    FormatArg(unsigned value) : m_isNumber(true), m_number(value) {}
    FormatArg(unsigned long value) : m_isNumber(true), m_number(static_cast<int64_t>(value)) {}
    FormatArg(unsigned long long value) : m_isNumber(true), m_number(static_cast<int64_t>(value)) {}
    FormatArg(TextView value) : m_text(value) {}
    FormatArg(const char16_t* value) : m_text(value) {}

    bool IsNumber() const { return m_isNumber; }
    int64_t Number() const { return m_number; }
    TextView AsText() const { return m_text; }

private:
    bool m_isNumber = false;
    int64_t m_number = 0;
    TextView m_text;
};

// Fills the printf-style placeholders of `format` from `args`, left to right:
// "%d", "%i", "%u" and their "l"/"ll" forms take a number (a text argument is
// inserted as it is), "%s"/"%ls" a text (a number is written in decimal), and
// "%%" is one "%". A placeholder without an argument left, or one this
// function does not know, stays in the text unchanged.
Text FormatString(TextView format, std::initializer_list<FormatArg> args);
