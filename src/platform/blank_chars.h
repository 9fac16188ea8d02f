#pragma once
// The kinds of blank characters the text rules step over, one test per kind,
// each named by the characters it accepts.

// A space or a tab: the blanks inside one line.
constexpr bool IsSpaceOrTab(char16_t c) {
    return c == u' ' || c == u'\t';
}

// A space, a tab, CR or LF: the blanks inside a line and between lines (the
// white space of XML).
constexpr bool IsSpaceTabOrLineBreak(char16_t c) {
    return IsSpaceOrTab(c) || c == u'\r' || c == u'\n';
}

// The ASCII white space: space, tab, LF, vertical tab, form feed and CR.
constexpr bool IsAsciiWhiteSpace(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}
