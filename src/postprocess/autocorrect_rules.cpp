#include "postprocess/autocorrect_rules.h"

// Every scan below moves forward on each step, so no rule can stall, and
// each is linear in the text length.

#include "postprocess/autocorrect_checks.h"
#include "postprocess/char_scan.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace autocorrect {

namespace {

bool IsProtected(const uint8_t* marks, TextView text, std::size_t i) {
    return marks && i < text.size() && marks[i];
}

} // namespace

// A space after a punctuation mark that is directly followed by something
// other than a space or another mark, except inside tags, between digits, in
// abbreviations, before domain suffixes and at markers.
//
// A space inserted earlier in the pass sits right after a punctuation mark,
// so it can only stand where the source had a mark: the decimal test (which
// wants a digit there) and the "&nbsp;" test (which has no mark) answer the
// same on the source, and everything ahead of the scan is still unedited.
void AddSpacesAfterPunctuationMarks(TextView text, const uint8_t* marks, TextSplicer& edits) {
    AddSpacesAndFindDeletionTriggers(text, marks, &edits);
}

// A run of spaces becomes one space unless the character after it is
// protected. The scan starts at the second character and counts runs only
// before the last character, so a run at either end keeps two spaces (the
// trimming rule removes them). Deletions lie ahead of the scan and the
// first character is never deleted, so decisions are taken on the source.
void RemoveExtraSpaces(TextView text, const uint8_t* marks, TextSplicer& edits) {
    const std::size_t n = text.size();
    if (n < 2)
        return;
    const std::size_t last = n - 1;
    std::size_t i = 1;
    while (i < last) {
        if (text[i] != kSpace) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < last && text[end] == kSpace)
            ++end;
        if (end - i >= 2 && !IsProtected(marks, text, end))
            edits.Delete(i + 1, end);
        // Later starts inside the same run see the same protected end.
        i = end;
    }
}

// Spaces right before an unprotected punctuation mark disappear.
void RemoveSpacesBeforePunctuationMarks(TextView text, const uint8_t* marks, TextSplicer& edits) {
    const std::size_t n = text.size();
    if (n < 2)
        return;
    const std::size_t last = n - 1;
    std::size_t i = 0;
    while (i < last) {
        if (text[i] != kSpace) {
            ++i;
            continue;
        }
        std::size_t k = i;
        while (k < last && text[k] == kSpace)
            ++k;
        if (IsPunctuationMarkAt(text, k) && !IsProtected(marks, text, k))
            edits.Delete(i, k);
        i = k + 1;
    }
}

// Exactly two dots become one unless the character after them is protected;
// a run of three or more (an ellipsis) stays.
void RemoveExtraPunctuationMarks(TextView text, const uint8_t* marks, TextSplicer& edits) {
    const std::size_t n = text.size();
    std::size_t a = 0;
    while (a + 1 < n) {
        a = FindAnyOf<u'.'>(text, a, n - 1); // only a dot starts the work below
        if (a + 1 >= n)
            break;
        if (text[a] != u'.') {
            ++a;
            continue;
        }
        std::size_t end = a;
        while (end < n && text[end] == u'.')
            ++end;
        if (end - a == 2 && !IsProtected(marks, text, end))
            edits.Delete(a + 1, end);
        a = end;
    }
}

// A run of CR LF pairs inside the text becomes one pair; at the start or at
// the end of the text it goes entirely. A run before a protected character
// stays. Only the text start counts as "at the start": once anything is
// kept, a run cannot find itself at position 0.
void RemoveExtraParagraphs(TextView text, const uint8_t* marks, TextSplicer& edits) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i + 1 < n) {
        i = FindAnyOf<kCr>(text, i, n - 1); // only a CR starts the work below
        if (i + 1 >= n)
            break;
        if (text[i] != kCr || text[i + 1] != kLf) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end + 1 < n && text[end] == kCr && text[end + 1] == kLf)
            end += 2;
        if (!IsProtected(marks, text, end)) {
            if (i == 0 || end == n)
                edits.Delete(i, end);
            else if (end - i > 2)
                edits.Delete(i + 2, end);
        }
        i = end;
    }
}

DeletionTriggers FindDeletionTriggers(TextView text) {
    return AddSpacesAndFindDeletionTriggers(text, nullptr, nullptr);
}

namespace {

// The rest of the first rule's test at a punctuation mark character at i
// (i + 1 < size) that is followed by neither a space nor a punctuation mark
// character; since the unit at i is no "/", the unit after it is a
// punctuation mark exactly when it is one of those characters.
void AddSpaceAfterMarkAt(TextView text, const uint8_t* marks, std::size_t i, TextSplicer& edits) {
    if (!IsPunctuationMarkAt(text, i)) // the "!" of an opening marker
        return;
    if (IsProtected(marks, text, i) || DecimalTestAt(text, i) || AbbreviationTestAt(text, i) ||
        DomainTestAt(text, i) || MarkerTestAt(text, i))
        return;
    edits.Insert(i + 1, kSpace);
}

#if defined(VERBOSA_CHAR_SCAN_AVX2)
// The pairs' tests of AddSpacesAndFindDeletionTriggers, sixteen pairs at a
// time: the trigger flags are or-ed into `flags` (double space, space
// before a mark, double dot, LF CR) and the position past the pairs
// looked at is returned.
__attribute__((target("avx2"))) inline __m256i Is16(__m256i units, char16_t ch) {
    return _mm256_cmpeq_epi16(units, _mm256_set1_epi16(static_cast<short>(ch)));
}

__attribute__((target("avx2"))) inline __m256i IsMark16(__m256i units) {
    const __m256i a = _mm256_or_si256(Is16(units, u'.'), Is16(units, u','));
    const __m256i b = _mm256_or_si256(Is16(units, u'!'), Is16(units, u'?'));
    const __m256i c = _mm256_or_si256(Is16(units, u':'), Is16(units, u';'));
    return _mm256_or_si256(_mm256_or_si256(a, b), c);
}

__attribute__((target("avx2"))) std::size_t ScanPairsAvx2(TextView text, const uint8_t* marks,
                                                          TextSplicer* edits, unsigned* flags) {
    // The marks that may want a space are noted per block first and looked
    // at after the scan: a call inside the loop would cost the loop its
    // registers, and a branch per block that rarely holds one a misprediction.
    thread_local std::vector<uint32_t> wantsPerBlock;
    const std::size_t n = text.size();
    wantsPerBlock.resize(n / 16 + 1);
    uint32_t* wants = wantsPerBlock.data();
    std::size_t i = 0;
    __m256i spaces = _mm256_setzero_si256();
    __m256i spaceMarks = spaces;
    __m256i dots = spaces;
    __m256i breaks = spaces;
    for (; i + 17 <= n; i += 16) {
        const __m256i ch = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text.data() + i));
        const __m256i next =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text.data() + i + 1));
        const __m256i space = Is16(ch, kSpace);
        const __m256i nextIsSpace = Is16(next, kSpace);
        const __m256i nextIsMark = IsMark16(next);
        spaces = _mm256_or_si256(spaces, _mm256_and_si256(space, nextIsSpace));
        spaceMarks = _mm256_or_si256(spaceMarks, _mm256_and_si256(space, nextIsMark));
        dots = _mm256_or_si256(dots, _mm256_and_si256(Is16(ch, u'.'), Is16(next, u'.')));
        breaks = _mm256_or_si256(breaks, _mm256_and_si256(Is16(ch, kLf), Is16(next, kCr)));
        // A mark followed by neither a space nor a mark: two bits a pair.
        wants[i / 16] = static_cast<uint32_t>(_mm256_movemask_epi8(
            _mm256_andnot_si256(_mm256_or_si256(nextIsSpace, nextIsMark), IsMark16(ch))));
    }
    flags[0] |= _mm256_testz_si256(spaces, spaces) ? 0u : 1u;
    flags[1] |= _mm256_testz_si256(spaceMarks, spaceMarks) ? 0u : 1u;
    flags[2] |= _mm256_testz_si256(dots, dots) ? 0u : 1u;
    flags[3] |= _mm256_testz_si256(breaks, breaks) ? 0u : 1u;
    if (edits != nullptr) {
        for (std::size_t block = 0; block < i / 16; ++block) {
            for (uint32_t bits = wants[block]; bits != 0;) {
                const auto bit = static_cast<unsigned>(__builtin_ctz(bits));
                AddSpaceAfterMarkAt(text, marks, block * 16 + bit / 2, *edits);
                bits &= ~(3u << bit);
            }
        }
    }
    return i;
}
#endif

} // namespace

// One pass over the pairs of neighbouring units serves both: most marks are
// followed by a space, so the pairs that may want one are found eight at a
// time with the triggers, and only they are looked at closer.
//
// The triggers are taken on the text as it was before the spaces went in,
// and they hold for the text after: a space goes only between a mark
// character and a unit that is neither a space nor a mark character. The
// pairs it makes (mark, space) and (space, unit) and the pair it breaks
// (mark, unit) are none of "  ", a space before a mark, "..", LF CR; it goes
// after the first unit and before the last, so the CR LF at either end of the
// text stays what it was.
DeletionTriggers AddSpacesAndFindDeletionTriggers(TextView text, const uint8_t* marks,
                                                  TextSplicer* edits) {
    // Branch-free over character pairs: spaces come every few characters,
    // and a branch on each of them would be mispredicted half the time.
    // The flags are cumulated as integers and may be wider than their rule
    // needs ("\n\r" stands for a run of two line breaks), never narrower.
    constexpr uint64_t kMarks = (uint64_t{1} << '.') | (uint64_t{1} << ',') | (uint64_t{1} << '!') |
                                (uint64_t{1} << '?') | (uint64_t{1} << ':') | (uint64_t{1} << ';');
    const auto isMarkChar = [](unsigned ch) {
        return ch < 64 ? static_cast<unsigned>((kMarks >> ch) & 1) : 0u;
    };
    unsigned doubleSpace = 0;
    unsigned spaceBeforeMark = 0;
    unsigned doubleDot = 0;
    unsigned lineBreakRun = 0;
    const std::size_t n = text.size();
    std::size_t i = 0;
#if defined(VERBOSA_CHAR_SCAN_AVX2)
    if (n >= 17 && HasAvx2()) {
        unsigned flags[4] = {0, 0, 0, 0};
        i = ScanPairsAvx2(text, marks, edits, flags);
        doubleSpace = flags[0];
        spaceBeforeMark = flags[1];
        doubleDot = flags[2];
        lineBreakRun = flags[3];
    }
#endif
#if defined(__SSE2__)
    // Eight pairs at a time: each unit and the one after it, compared.
    {
        const auto is = [](__m128i units, char16_t ch) {
            return _mm_cmpeq_epi16(units, _mm_set1_epi16(static_cast<short>(ch)));
        };
        const auto isMark = [&is](__m128i units) {
            return is(units, u'.') | is(units, u',') | is(units, u'!') | is(units, u'?') |
                   is(units, u':') | is(units, u';');
        };
        __m128i spaces = _mm_setzero_si128();
        __m128i spaceMarks = spaces;
        __m128i dots = spaces;
        __m128i breaks = spaces;
        // Whether the unit before the block is a mark character, in the
        // last lane (the units after one block's units are the next
        // block's units, shifted by one).
        __m128i markBefore =
            i < n ? isMark(_mm_set1_epi16(static_cast<short>(text[i]))) : _mm_setzero_si128();
        for (; i + 9 <= n; i += 8) {
            const __m128i ch = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            const __m128i next =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i + 1));
            const __m128i space = is(ch, kSpace);
            const __m128i nextIsSpace = is(next, kSpace);
            const __m128i nextIsMark = isMark(next);
            const __m128i chIsMark = _mm_slli_si128(nextIsMark, 2) | _mm_srli_si128(markBefore, 14);
            markBefore = nextIsMark;
            spaces |= space & nextIsSpace;
            spaceMarks |= space & nextIsMark;
            dots |= is(ch, u'.') & is(next, u'.');
            breaks |= is(ch, kLf) & is(next, kCr);
            if (edits == nullptr)
                continue;
            // A mark followed by neither a space nor a mark: two bits a pair.
            auto wants = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_andnot_si128(nextIsSpace | nextIsMark, chIsMark)));
            while (wants != 0) {
                const auto bit = static_cast<unsigned>(__builtin_ctz(wants));
                AddSpaceAfterMarkAt(text, marks, i + bit / 2, *edits);
                wants &= ~(3u << bit);
            }
        }
        doubleSpace |= _mm_movemask_epi8(spaces) != 0 ? 1u : 0u;
        spaceBeforeMark |= _mm_movemask_epi8(spaceMarks) != 0 ? 1u : 0u;
        doubleDot |= _mm_movemask_epi8(dots) != 0 ? 1u : 0u;
        lineBreakRun |= _mm_movemask_epi8(breaks) != 0 ? 1u : 0u;
    }
#endif
    for (; i + 1 < n; ++i) {
        const unsigned ch = text[i];
        const unsigned next = text[i + 1];
        const unsigned nextIsMark = isMarkChar(next);
        doubleSpace |= (ch == kSpace) & (next == kSpace);
        spaceBeforeMark |= (ch == kSpace) & nextIsMark;
        doubleDot |= (ch == u'.') & (next == u'.');
        lineBreakRun |= (ch == kLf) & (next == kCr);
        if (edits != nullptr && isMarkChar(ch) && next != kSpace && !nextIsMark)
            AddSpaceAfterMarkAt(text, marks, i, *edits);
    }
    const auto lineBreakAt = [text](std::size_t at) {
        return at + 1 < text.size() && text[at] == kCr && text[at + 1] == kLf;
    };
    DeletionTriggers found;
    found.doubleSpace = doubleSpace != 0;
    found.spaceBeforeMark = spaceBeforeMark != 0;
    found.doubleDot = doubleDot != 0;
    found.lineBreakRun = lineBreakRun != 0 || lineBreakAt(0) || (n >= 2 && lineBreakAt(n - 2));
    return found;
}

// After an unprotected sentence end followed by at least two characters, the
// first character past the sentence ends, blanks and protected characters
// becomes a capital, unless the last character passed is the dot of an
// abbreviation or of a domain suffix ("т.е.", "site.ru").
void CapitalizeSentenceStarts(Text& text, const uint8_t* marks, TagSkippingUpperCaser& upper) {
    const std::size_t n = text.size();
    if (n < 3)
        return;
    const std::size_t last = n - 1;
    std::size_t i = 0;
    while (i + 1 < last) {
        // Only a sentence end starts the work below: the scan jumps to it.
        i = FindAnyOf<u'.', u'!', u'?'>(text, i, last - 1);
        if (i + 1 >= last)
            break;
        if (!IsSentenceEndAt(text, i) || IsProtected(marks, text, i)) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < last && (IsSentenceEndChar(text[j]) || IsSpaceTabOrLineBreak(text[j]) ||
                            IsProtected(marks, text, j)))
            ++j;
        const std::size_t a = j - 1;
        if (!AbbreviationTestAt(text, a) && !DomainTestAt(text, a))
            upper.UpperAt(j);
        i = std::max(j, i + 1);
    }
}

// The first character of the text and of every line, past blanks and
// protected characters, becomes a capital. The scan moves on from where the
// capital was put, and at least one character on: a text that begins with
// its first letter would otherwise be visited for ever.
void CapitalizeLineStarts(Text& text, const uint8_t* marks, TagSkippingUpperCaser& upper) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i + 1 < n) {
        // Past the start only a line break starts the work below.
        if (i > 0) {
            i = FindAnyOf<kCr, kLf>(text, i, n - 1);
            if (i + 1 >= n)
                break;
        }
        const bool lineStart = i == 0 || text[i] == kCr || text[i] == kLf;
        if (!lineStart || IsProtected(marks, text, i)) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < n && (IsSpaceTabOrLineBreak(text[j]) || IsProtected(marks, text, j)))
            ++j;
        if (j < n)
            upper.UpperAt(j);
        i = std::max(j, i + 1);
    }
}

// Spaces (U+0020 only) at both ends of the whole text go.
void TrimSpaces(Text& text) {
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == Text::npos) {
        text.clear();
        return;
    }
    text.erase(text.find_last_not_of(kSpace) + 1);
    text.erase(0, first);
}

} // namespace autocorrect
