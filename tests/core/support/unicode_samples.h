#pragma once
// Texts that the encoding tests save and read back: some Windows-1251 can
// hold (Ukrainian letters are in the code page), some it cannot.

#include "platform/text.h"

namespace unicode_samples {

struct Sample {
    const char* name;
    const char16_t* text;
    bool fitsCp1251;
};

inline constexpr Sample kSamples[] = {
    {"plain Russian", u"Купите окна в Москве недорого, 5 лет гарантии.", true},
    {"yo", u"Ёлка, ёж и всё остальное", true},
    {"Ukrainian", u"Ґанок, їжак, єнот і Київ", true},
    // Windows-1251 bytes of these letters happen to form valid UTF-8.
    {"cp1251 bytes that read as UTF-8", u"Рё", true},
    {"emoji", u"Скидки 🔥 до 50% 😀", false},
    {"Greek", u"Καλημέρα κόσμε", false},
    {"mixed scripts", u"Привет, Ελλάδα, Ґ і ё", false},
};

} // namespace unicode_samples
