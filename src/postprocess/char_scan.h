#pragma once
// Finding the next of a few given characters in UTF-16 text sixteen units
// at a time where the processor has AVX2 (chosen at run time), else eight
// at a time (SSE2, which every x86-64 processor has; a plain loop
// elsewhere). The autocorrection rules and the tag marks look for rare
// characters (sentence ends, line breaks, brackets) in texts of thousands
// of units: a test per unit cost them more than the rest of their work.

#include "platform/text.h"

#include <cstddef>

#if defined(__x86_64__)
#include <immintrin.h>
#define VERBOSA_CHAR_SCAN_AVX2 1
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace autocorrect {

#if defined(VERBOSA_CHAR_SCAN_AVX2)
// Whether the processor runs AVX2; asked once.
inline bool HasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

// FindAnyOf's sixteen-unit steps: the first position in [from, end) whose
// unit is one of Cs, or the first position past the whole steps taken.
template <char16_t... Cs>
__attribute__((target("avx2"))) std::size_t FindAnyOfAvx2(const char16_t* data, std::size_t from,
                                                          std::size_t end, bool& found) {
    for (; from + 16 <= end; from += 16) {
        const __m256i units = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + from));
        const __m256i hits =
            (_mm256_cmpeq_epi16(units, _mm256_set1_epi16(static_cast<short>(Cs))) | ...);
        const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(hits));
        if (mask != 0) {
            found = true;
            return from + static_cast<std::size_t>(__builtin_ctz(mask)) / 2;
        }
    }
    found = false;
    return from;
}
#endif

// The first position in [from, end) whose unit is one of Cs; `end` when
// there is none. `end` must not pass the text's size.
template <char16_t... Cs> std::size_t FindAnyOf(TextView text, std::size_t from, std::size_t end) {
    const char16_t* data = text.data();
#if defined(VERBOSA_CHAR_SCAN_AVX2)
    if (from + 16 <= end && HasAvx2()) {
        bool found = false;
        from = FindAnyOfAvx2<Cs...>(data, from, end, found);
        if (found)
            return from;
    }
#endif
#if defined(__SSE2__)
    for (; from + 8 <= end; from += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
        const __m128i hits = (_mm_cmpeq_epi16(units, _mm_set1_epi16(static_cast<short>(Cs))) | ...);
        const int mask = _mm_movemask_epi8(hits);
        if (mask != 0)
            return from + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
    }
#endif
    for (; from < end; ++from)
        if (((data[from] == Cs) || ...))
            return from;
    return end;
}

} // namespace autocorrect
