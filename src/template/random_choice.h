#pragma once
// Uniform random choices for the groups of random mode.

#include "platform/secure_random.h"

#include <cstddef>
#include <cstdint>

namespace SyntaxStringGenerator {

// floor(n * R / 2^32) for a fresh secure 32-bit R: a value below n, every
// value equally likely up to the rounding of 2^32 / n. Computed in integers,
// which gives exactly the floating-point result without its cost.
inline size_t RandomBelow(size_t n) {
    return static_cast<size_t>((static_cast<uint64_t>(n) * SecureRandom32()) >> 32);
}

} // namespace SyntaxStringGenerator
