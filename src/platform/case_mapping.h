#pragma once
// Upper and lower case of single UTF-16 units, Cyrillic and Latin included,
// from ICU's locale-independent mapping. A character whose mapping is not a
// single unit stays as it is. Safe to call from any thread; nothing here
// touches the process locale.
//
// Upper case changes Latin and Cyrillic letters only: autocorrection
// capitalises those and leaves every other script ("µ", Greek, Armenian,
// fullwidth Latin) as written. Lower case, which the filters and the link
// inserter use to compare words, maps every letter.

#include "platform/text.h"

char16_t ToUpperChar(char16_t ch);
char16_t ToLowerChar(char16_t ch);

Text ToLowerText(TextView text);
Text ToUpperText(TextView text);

// Lower case of one Windows-1251 byte, by the same mapping (for the filters,
// which compare 8-bit texts). Also over a whole byte string, in place.
unsigned char LowerCp1251Byte(unsigned char byte);
void LowerCp1251InPlace(std::string& bytes);
