#include "platform/text.h"

#include <cstdint>

namespace {

// Decodes one UTF-8 sequence at `i`; returns its length, or 0 when malformed.
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    size_t len;
    char32_t min;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > s.size())
        return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

} // namespace

bool IsValidUtf8(std::string_view bytes, bool* hasMultiByte) {
    bool multi = false;
    for (size_t i = 0; i < bytes.size();) {
        char32_t cp;
        const size_t len = DecodeUtf8(bytes, i, cp);
        if (len == 0)
            return false;
        multi = multi || len > 1;
        i += len;
    }
    if (hasMultiByte)
        *hasMultiByte = multi;
    return true;
}

Utf8Survey SurveyUtf8(std::string_view bytes) {
    Utf8Survey survey;
    for (size_t i = 0; i < bytes.size();) {
        char32_t cp;
        const size_t len = DecodeUtf8(bytes, i, cp);
        if (len == 0) {
            if (survey.badBytes++ == 0)
                survey.firstBadByte = i;
            ++i;
            continue;
        }
        if (len > 1)
            ++survey.multiByteSequences;
        i += len;
    }
    return survey;
}

Text Utf8ToText(std::string_view utf8) {
    Text out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp;
        size_t len = DecodeUtf8(utf8, i, cp);
        if (len == 0) {
            cp = 0xFFFD;
            len = 1;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

void AppendUtf8(TextView text, std::string& out) {
    // Room for the longest form first (three bytes per unit; a surrogate
    // pair takes four bytes for two units), then one pass writing through a
    // plain pointer and a final trim. Units below U+0800 (Latin, Cyrillic,
    // spaces and punctuation: nearly every unit of the program's texts) take
    // one path that always writes two bytes and advances by one or two, so
    // that the change between words and spaces costs no mispredicted branch.
    const size_t start = out.size();
    out.resize(start + text.size() * 3);
    char* p = out.data() + start;
    const char16_t* s = text.data();
    const char16_t* const end = s + text.size();
    while (s < end) {
        const char16_t c = *s++;
        if (c < 0x800) {
            const bool twoBytes = c >= 0x80;
            p[0] = twoBytes ? static_cast<char>(0xC0 | (c >> 6)) : static_cast<char>(c);
            p[1] = static_cast<char>(0x80 | (c & 0x3F));
            p += twoBytes ? 2 : 1;
        } else if (c < 0xD800 || c > 0xDFFF) {
            p[0] = static_cast<char>(0xE0 | (c >> 12));
            p[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            p[2] = static_cast<char>(0x80 | (c & 0x3F));
            p += 3;
        } else if (c <= 0xDBFF && s < end && *s >= 0xDC00 && *s <= 0xDFFF) {
            const char32_t cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (*s++ - 0xDC00);
            p[0] = static_cast<char>(0xF0 | (cp >> 18));
            p[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            p[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            p[3] = static_cast<char>(0x80 | (cp & 0x3F));
            p += 4;
        } else {
            *p++ = '?'; // a lone surrogate
        }
    }
    out.resize(static_cast<size_t>(p - out.data()));
}

std::string TextToUtf8(TextView text) {
    std::string out;
    AppendUtf8(text, out);
    return out;
}

Text AsciiToText(std::string_view ascii) {
    return Text(ascii.begin(), ascii.end());
}
