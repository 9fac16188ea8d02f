#pragma once
// Finding the next of a few given characters in UTF-16 text eight units at
// a time (SSE2, which every x86-64 processor has; a plain loop elsewhere).
// The autocorrection rules and the tag marks look for rare characters
// (sentence ends, line breaks, brackets) in texts of thousands of units: a
// test per unit cost them more than the rest of their work.

#include "platform/text.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace autocorrect {

// The first position in [from, end) whose unit is one of Cs; `end` when
// there is none. `end` must not pass the text's size.
template <char16_t... Cs> std::size_t FindAnyOf(TextView text, std::size_t from, std::size_t end) {
    const char16_t* data = text.data();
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
