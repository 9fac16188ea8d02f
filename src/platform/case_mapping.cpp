#include "platform/case_mapping.h"

#include "platform/cp1251.h"

#include <array>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

namespace {

char16_t MapSingle(char16_t ch, UChar32 mapped) {
    return mapped >= 0 && mapped <= 0xFFFF && !(mapped >= 0xD800 && mapped <= 0xDFFF)
               ? static_cast<char16_t>(mapped)
               : ch;
}

// Letters whose case autocorrection may change: Latin and Cyrillic, but not
// the fullwidth forms of Latin letters (East Asian typography).
bool IsLatinOrCyrillic(UChar32 c) {
    if (c >= 0xFF00 && c <= 0xFFEF)
        return false;
    UErrorCode error = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &error);
    return U_SUCCESS(error) && (script == USCRIPT_LATIN || script == USCRIPT_CYRILLIC);
}

// Both maps over the whole BMP, built once: the filters and the link
// inserter lower-case every character of every text.
struct CaseTables {
    std::array<char16_t, 0x10000> lower{};
    std::array<char16_t, 0x10000> upper{};
    std::array<unsigned char, 256> lowerCp1251{};
    CaseTables() {
        for (UChar32 c = 0; c < 0x10000; ++c) {
            const auto ch = static_cast<char16_t>(c);
            if (c >= 0xD800 && c <= 0xDFFF) {
                lower[c] = upper[c] = ch;
                continue;
            }
            lower[c] = MapSingle(ch, u_tolower(c));
            const char16_t up = MapSingle(ch, u_toupper(c));
            upper[c] = IsLatinOrCyrillic(c) && IsLatinOrCyrillic(up) ? up : ch;
        }
        for (int b = 0; b < 256; ++b) {
            const char16_t ch = Cp1251ByteToChar(static_cast<unsigned char>(b));
            const char16_t low = lower[ch];
            const unsigned char back = CharToCp1251Byte(low);
            // Keep the byte when its lower case has no byte of its own.
            lowerCp1251[b] = (back == '?' && low != u'?') ? static_cast<unsigned char>(b) : back;
        }
    }
};

const CaseTables& Tables() {
    static const CaseTables tables;
    return tables;
}

} // namespace

char16_t ToUpperChar(char16_t ch) {
    return Tables().upper[ch];
}

char16_t ToLowerChar(char16_t ch) {
    return Tables().lower[ch];
}

Text ToLowerText(TextView text) {
    const auto& table = Tables().lower;
    Text out(text);
    for (auto& ch : out)
        ch = table[ch];
    return out;
}

Text ToUpperText(TextView text) {
    const auto& table = Tables().upper;
    Text out(text);
    for (auto& ch : out)
        ch = table[ch];
    return out;
}

unsigned char LowerCp1251Byte(unsigned char byte) {
    return Tables().lowerCp1251[byte];
}

void LowerCp1251InPlace(std::string& bytes) {
    const auto& table = Tables().lowerCp1251;
    for (auto& b : bytes)
        b = static_cast<char>(table[static_cast<unsigned char>(b)]);
}
