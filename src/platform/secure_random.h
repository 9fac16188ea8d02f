#pragma once
// The one source of randomness: uniform 32-bit values from the operating
// system's cryptographic generator (getrandom). Never seeded, thread-safe.

#include <cstdint>

uint32_t SecureRandom32();

// A uniform value in [0, 1) with 53 random bits, from two 32-bit draws.
double SecureRandomUnit53();
