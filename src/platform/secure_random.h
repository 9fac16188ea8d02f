#pragma once
// The one source of randomness: uniform 32-bit values from a cryptographic
// generator, a ChaCha20 stream per thread keyed from the operating system's
// source (getrandom) and keyed afresh every megabyte and in a forked child.
// Never seeded, thread-safe.
// A thread may switch to a keyed stream for a while (KeyedRandomScope), so
// that the same secret key gives the same draws again.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

uint32_t SecureRandom32();

// A uniform value in [0, 1) with 53 random bits, from two 32-bit draws.
double SecureRandomUnit53();

// While alive, SecureRandom32 and SecureRandomUnit53 on the constructing
// thread draw from a keyed stream instead: ChaCha20 keyed with SHA-256 of
// `key`. Without the key the draws cannot be told from random; with it they
// come again, in the same order. Used for texts that must stay the same when
// a batch is made again (a data table row's key with a project's secret).
// Scopes nest; the innermost one is in force. Not movable between threads.
class KeyedRandomScope {
public:
    explicit KeyedRandomScope(std::string_view key);
    ~KeyedRandomScope();
    KeyedRandomScope(const KeyedRandomScope&) = delete;
    KeyedRandomScope& operator=(const KeyedRandomScope&) = delete;

    struct Stream;

private:
    std::unique_ptr<Stream> m_stream;
    Stream* m_outer;
};

// A new random secret for keyed streams: 32 bytes from the operating
// system's source, as 64 lowercase hexadecimal digits.
std::string NewRandomSecret();
