#pragma once
// The character classes and the shared position tests of the autocorrection
// rules. Each test looks at one position of a text and its neighbours only.

#include "platform/blank_chars.h"
#include "platform/text.h"

#include <cstddef>

namespace autocorrect {

inline constexpr char16_t kSpace = u' ';
inline constexpr char16_t kTab = u'\t';
inline constexpr char16_t kCr = u'\r';
inline constexpr char16_t kLf = u'\n';

inline bool IsDigit(char16_t ch) {
    return ch >= u'0' && ch <= u'9';
}

inline bool IsLatinLetter(char16_t ch) {
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

inline bool IsSentenceEndChar(char16_t ch) {
    return ch == u'.' || ch == u'!' || ch == u'?';
}

// The "!" of an opening "/!" marker. The markers are removed after link
// insertion, so this "!" is no part of the sentence: treating it as a
// punctuation mark would leave a stray blank or capital behind.
inline bool IsOpeningMarkerAt(TextView text, std::size_t i) {
    return text[i] == u'!' && i > 0 && text[i - 1] == u'/';
}

// One of . , ! ? : ; (the "!" of an opening marker excluded).
inline bool IsPunctuationMarkAt(TextView text, std::size_t i) {
    switch (text[i]) {
    case u'.':
    case u',':
    case u'?':
    case u':':
    case u';':
        return true;
    case u'!':
        return !IsOpeningMarkerAt(text, i);
    default:
        return false;
    }
}

// One of . ! ? (the "!" of an opening marker excluded).
inline bool IsSentenceEndAt(TextView text, std::size_t i) {
    return IsSentenceEndChar(text[i]) && !IsOpeningMarkerAt(text, i);
}

// A separator between digits: "3.14", "10:30", "1,5".
bool DecimalTestAt(TextView text, std::size_t i);

// A dot with another dot two places on: "т.е.", "и т.д.".
bool AbbreviationTestAt(TextView text, std::size_t i);

// A dot that starts a known domain suffix: ".ru" in "site.ru".
bool DomainTestAt(TextView text, std::size_t i);

// The "!" of a closing "!/" marker, or the ";" that ends "&nbsp;".
bool MarkerTestAt(TextView text, std::size_t i);

} // namespace autocorrect
