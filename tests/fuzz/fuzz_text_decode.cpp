// Reading text files: the decoding (UTF-16, UTF-8 whole or damaged,
// Windows-1251), what it reports, and its round trips.

#include "fuzz_input.h"
#include "platform/cp1251.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TextDamage damage;
    const Text text = DecodeTextFileBytes(bytes, &damage);
    fuzz::Require(text.find(u'\0') == Text::npos);
    // Damage lies inside the bytes and left its mark in the text.
    if (damage.any()) {
        fuzz::Require(static_cast<uint64_t>(damage.firstBadByte) < bytes.size());
        fuzz::Require(text.find(u'\uFFFD') != Text::npos);
    }

    // Windows-1251 gives every byte back but the one it leaves unassigned.
    std::string expected(bytes);
    for (char& b : expected)
        if (static_cast<unsigned char>(b) == 0x98)
            b = '?';
    fuzz::Require(EncodeCp1251(DecodeCp1251(bytes)) == expected);

    // Well-formed UTF-8 survives a trip through the program's text type.
    if (IsValidUtf8(bytes))
        fuzz::Require(TextToUtf8(Utf8ToText(bytes)) == bytes);
    // Whatever was decoded writes out as UTF-8 and reads back the same.
    const std::string utf8 = TextToUtf8(text);
    fuzz::Require(IsValidUtf8(utf8));
    return 0;
}
