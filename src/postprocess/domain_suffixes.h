#pragma once
// The fixed list of top-level domain suffixes that autocorrection keeps
// together with the word before them ("site.ru" stays one word). Each entry
// is a dot followed by lower-case ASCII letters, digits or hyphens.
//
// The list and its lookup table are constants built by the compiler, so any
// thread may read them at any time without set-up or locking.

#include "platform/text.h"

#include <cstddef>
#include <span>

inline constexpr std::size_t kDomainSuffixCount = 289;

// The suffixes in their fixed order, each with its leading dot.
std::span<const TextView, kDomainSuffixCount> DomainSuffixes();

// True when `candidate` (leading dot included) is one of the suffixes.
// The comparison is case-sensitive: ".ru" matches, ".RU" does not.
bool IsDomainSuffix(TextView candidate);

// The length of the longest suffix, its dot included; a longer candidate
// can never match.
std::size_t LongestDomainSuffixLength();
