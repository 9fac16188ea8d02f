#include "platform/text.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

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

namespace {

// The units from `s` up to `end` as UTF-8 from `p` on, one code point at a
// time; returns the new end of the output and leaves `s` past the last unit
// read. A surrogate pair that starts before `end` is completed from the
// unit at `end` when the text (which ends at `textEnd`) has it.
char* AppendUtf8Scalar(const char16_t*& s, const char16_t* end, const char16_t* textEnd, char* p) {
    // Units below U+0800 (Latin, Cyrillic, spaces and punctuation: nearly
    // every unit of the program's texts) take one path that always writes
    // two bytes and advances by one or two, so that the change between
    // words and spaces costs no mispredicted branch.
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
        } else if (c <= 0xDBFF && s < textEnd && *s >= 0xDC00 && *s <= 0xDFFF) {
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
    return p;
}

#if defined(__x86_64__) || defined(__i386__)
#define VERBOSA_UTF8_VECTOR 1

// For each set of ASCII units among eight (bit k: unit k is ASCII), the
// byte shuffle that keeps, of the eight units' two-byte forms (lead byte,
// then trail byte), the lead of every unit and the trail of the others;
// unused places pick zero (index 0x80). Plus the number of bytes kept.
struct CompressTable {
    alignas(16) uint8_t shuffle[256][16];
    uint8_t length[256];
};

constexpr CompressTable MakeCompressTable() {
    CompressTable table{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        unsigned n = 0;
        for (unsigned k = 0; k < 8; ++k) {
            table.shuffle[mask][n++] = static_cast<uint8_t>(2 * k);
            if ((mask >> k & 1) == 0)
                table.shuffle[mask][n++] = static_cast<uint8_t>(2 * k + 1);
        }
        table.length[mask] = static_cast<uint8_t>(n);
        for (; n < 16; ++n)
            table.shuffle[mask][n] = 0x80;
    }
    return table;
}

constexpr CompressTable kCompress = MakeCompressTable();

// Eight units below U+0800 (ASCII mixed with Cyrillic, the program's usual
// text) at `s`: every unit's two-byte form (lead byte, then trail byte in
// each 16-bit lane) is made, and one byte shuffle keeps what each unit
// needs. Stores 16 bytes at `p`; returns how many of them count.
__attribute__((target("ssse3"))) inline unsigned TwoByteBlock(__m128i units, char* p) {
    const __m128i ascii = _mm_cmpeq_epi16(
        _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFF80))), _mm_setzero_si128());
    // Lead byte: the unit itself when ASCII, else 110xxxxx; trail byte
    // 10xxxxxx in the upper half of each 16-bit lane.
    const __m128i lead2 = _mm_or_si128(_mm_srli_epi16(units, 6), _mm_set1_epi16(0xC0));
    const __m128i lead = _mm_or_si128(_mm_and_si128(ascii, units), _mm_andnot_si128(ascii, lead2));
    const __m128i trail = _mm_slli_epi16(
        _mm_or_si128(_mm_and_si128(units, _mm_set1_epi16(0x3F)), _mm_set1_epi16(0x80)), 8);
    const auto mask =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(ascii, _mm_setzero_si128())));
    const __m128i shuffle =
        _mm_load_si128(reinterpret_cast<const __m128i*>(kCompress.shuffle[mask]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                     _mm_shuffle_epi8(_mm_or_si128(lead, trail), shuffle));
    return kCompress.length[mask];
}

// Eight units at a time: a block of ASCII is packed to bytes, a block below
// U+0800 goes through TwoByteBlock, a block with a wider unit or a surrogate
// goes the scalar way. The output must have room for three bytes per unit:
// each store of 16 bytes happens with at least 16 units left, whose room
// covers it.
__attribute__((target("ssse3"))) char* AppendUtf8Ssse3(const char16_t* s, const char16_t* end,
                                                       char* p) {
    const __m128i asciiBits = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i twoByteBits = _mm_set1_epi16(static_cast<short>(0xF800));
    const __m128i zero = _mm_setzero_si128();
    while (end - s >= 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 8));
        if (_mm_movemask_epi8(
                _mm_cmpeq_epi16(_mm_and_si128(_mm_or_si128(a, b), asciiBits), zero)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(a, b));
            s += 16;
            p += 16;
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(a, twoByteBits), zero)) != 0xFFFF) {
            // Three bytes or a surrogate among the first eight: the scalar
            // way, which may take the ninth unit as a pair's second half.
            p = AppendUtf8Scalar(s, s + 8, end, p);
            continue;
        }
        p += TwoByteBlock(a, p);
        s += 8;
    }
    return AppendUtf8Scalar(s, end, end, p);
}

// As AppendUtf8Ssse3, sixteen units below U+0800 at a time: the two halves'
// two-byte forms are made in one register and shuffled each by its own
// pattern. Stores up to 32 bytes with at least 16 units left (room 48).
__attribute__((target("avx2"))) char* AppendUtf8Avx2(const char16_t* s, const char16_t* end,
                                                     char* p) {
    const __m256i asciiBits = _mm256_set1_epi16(static_cast<short>(0xFF80));
    const __m256i twoByteBits = _mm256_set1_epi16(static_cast<short>(0xF800));
    const __m256i zero = _mm256_setzero_si256();
    while (end - s >= 16) {
        const __m256i units = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
        if (_mm256_testz_si256(units, asciiBits)) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                             _mm_packus_epi16(_mm256_castsi256_si128(units),
                                              _mm256_extracti128_si256(units, 1)));
            s += 16;
            p += 16;
            continue;
        }
        if (!_mm256_testz_si256(units, twoByteBits)) {
            // A wider unit or a surrogate among the sixteen: eight at a time.
            const __m128i first = _mm256_castsi256_si128(units);
            if (_mm_testz_si128(first, _mm256_castsi256_si128(twoByteBits))) {
                p += TwoByteBlock(first, p);
                s += 8;
            } else {
                p = AppendUtf8Scalar(s, s + 8, end, p);
            }
            continue;
        }
        const __m256i ascii = _mm256_cmpeq_epi16(_mm256_and_si256(units, asciiBits), zero);
        const __m256i lead2 = _mm256_or_si256(_mm256_srli_epi16(units, 6), _mm256_set1_epi16(0xC0));
        const __m256i lead =
            _mm256_or_si256(_mm256_and_si256(ascii, units), _mm256_andnot_si256(ascii, lead2));
        const __m256i trail =
            _mm256_slli_epi16(_mm256_or_si256(_mm256_and_si256(units, _mm256_set1_epi16(0x3F)),
                                              _mm256_set1_epi16(0x80)),
                              8);
        // Per half, bit k: unit k of the half is ASCII.
        const auto mask =
            static_cast<unsigned>(_mm256_movemask_epi8(_mm256_packs_epi16(ascii, zero)));
        const unsigned low = mask & 0xFF;
        const unsigned high = (mask >> 16) & 0xFF;
        const __m256i shuffle = _mm256_inserti128_si256(
            _mm256_castsi128_si256(
                _mm_load_si128(reinterpret_cast<const __m128i*>(kCompress.shuffle[low]))),
            _mm_load_si128(reinterpret_cast<const __m128i*>(kCompress.shuffle[high])), 1);
        const __m256i bytes = _mm256_shuffle_epi8(_mm256_or_si256(lead, trail), shuffle);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(bytes));
        p += kCompress.length[low];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_extracti128_si256(bytes, 1));
        p += kCompress.length[high];
        s += 16;
    }
    return AppendUtf8Scalar(s, end, end, p);
}

// What the processor has: 2 AVX2, 1 SSSE3, 0 neither; asked once.
int ProcessorVectorLevel() {
    static const int level = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") ? 2 : __builtin_cpu_supports("ssse3") ? 1 : 0;
    }();
    return level;
}
#endif

std::atomic<int> g_vectorLimit{2};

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
    // plain pointer and a final trim.
    const size_t start = out.size();
    out.resize(start + text.size() * 3);
    const char16_t* s = text.data();
    const char16_t* const end = s + text.size();
    char* p = out.data() + start;
#if defined(VERBOSA_UTF8_VECTOR)
    switch (Utf8VectorLevel()) {
    case 2:
        p = AppendUtf8Avx2(s, end, p);
        break;
    case 1:
        p = AppendUtf8Ssse3(s, end, p);
        break;
    default:
        p = AppendUtf8Scalar(s, end, end, p);
        break;
    }
#else
    p = AppendUtf8Scalar(s, end, end, p);
#endif
    out.resize(static_cast<size_t>(p - out.data()));
}

int Utf8VectorLevel() {
#if defined(VERBOSA_UTF8_VECTOR)
    return std::min(ProcessorVectorLevel(), g_vectorLimit.load(std::memory_order_relaxed));
#else
    return 0;
#endif
}

void LimitUtf8VectorLevel(int level) {
    g_vectorLimit.store(std::clamp(level, 0, 2), std::memory_order_relaxed);
}

std::string TextToUtf8(TextView text) {
    std::string out;
    AppendUtf8(text, out);
    return out;
}

Text AsciiToText(std::string_view ascii) {
    return Text(ascii.begin(), ascii.end());
}
