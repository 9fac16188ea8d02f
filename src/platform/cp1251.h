#pragma once
// Windows-1251, the 8-bit code page of the Russian texts the program is made
// for. Characters the code page lacks are written as "?".

#include "platform/text.h"

#include <string>
#include <string_view>

char16_t Cp1251ByteToChar(unsigned char byte);
unsigned char CharToCp1251Byte(char16_t ch);

Text DecodeCp1251(std::string_view bytes);
std::string EncodeCp1251(TextView text);

// Whether every character of the text has a byte of its own in the code
// page, so that EncodeCp1251 writes no "?" in place of a character.
bool FitsCp1251(TextView text);

// The characters of `text` that Windows-1251 cannot hold (EncodeCp1251 writes
// each as "?"); a surrogate pair counts as one character.
size_t CountUnrepresentableCp1251(TextView text);
