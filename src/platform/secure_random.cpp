#include "platform/secure_random.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <openssl/evp.h>
#include <sys/random.h>

namespace {

// A system call per value made generation about a hundred times slower, so
// each thread keeps a buffer of random bytes and refills it from getrandom.
struct RandomBuffer {
    static constexpr size_t kWords = 1024;
    uint32_t words[kWords];
    size_t next = kWords;

    void Refill() {
        auto* bytes = reinterpret_cast<unsigned char*>(words);
        size_t done = 0;
        while (done < sizeof words) {
            const ssize_t n = ::getrandom(bytes + done, sizeof words - done, 0);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                // No secure source at all: there is nothing safe to fall back on.
                std::abort();
            }
            done += static_cast<size_t>(n);
        }
        next = 0;
    }
};

thread_local RandomBuffer tBuffer;

} // namespace

// ChaCha20 key stream over a zero buffer, a block of words at a time.
struct KeyedRandomScope::Stream {
    static constexpr size_t kWords = 256;
    EVP_CIPHER_CTX* context = nullptr;
    uint32_t words[kWords]{};
    size_t next = kWords;

    explicit Stream(std::string_view key) {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int digestLength = 0;
        const unsigned char nonce[16] = {}; // counter and nonce start at zero
        context = EVP_CIPHER_CTX_new();
        if (!context ||
            EVP_Digest(key.data(), key.size(), digest, &digestLength, EVP_sha256(), nullptr) != 1 ||
            EVP_EncryptInit_ex(context, EVP_chacha20(), nullptr, digest, nonce) != 1)
            std::abort(); // libcrypto without ChaCha20 or SHA-256: nothing safe to do
        std::memset(digest, 0, sizeof digest);
    }
    ~Stream() { EVP_CIPHER_CTX_free(context); }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    uint32_t Next() {
        if (next == kWords) {
            std::memset(words, 0, sizeof words);
            auto* bytes = reinterpret_cast<unsigned char*>(words);
            int written = 0;
            if (EVP_EncryptUpdate(context, bytes, &written, bytes, sizeof words) != 1 ||
                written != static_cast<int>(sizeof words))
                std::abort();
            next = 0;
        }
        return words[next++];
    }
};

namespace {
thread_local KeyedRandomScope::Stream* tKeyed = nullptr;
} // namespace

KeyedRandomScope::KeyedRandomScope(std::string_view key)
    : m_stream(std::make_unique<Stream>(key)), m_outer(tKeyed) {
    tKeyed = m_stream.get();
}

KeyedRandomScope::~KeyedRandomScope() {
    tKeyed = m_outer;
}

std::string NewRandomSecret() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string secret;
    for (int i = 0; i < 8; ++i) {
        uint32_t word = 0;
        // Straight from the system source, never from a keyed stream.
        while (::getrandom(&word, sizeof word, 0) != static_cast<ssize_t>(sizeof word)) {
            if (errno != EINTR)
                std::abort();
        }
        for (int shift = 28; shift >= 0; shift -= 4)
            secret += kDigits[(word >> shift) & 0xF];
    }
    return secret;
}

uint32_t SecureRandom32() {
    if (tKeyed)
        return tKeyed->Next();
    if (tBuffer.next == RandomBuffer::kWords)
        tBuffer.Refill();
    const uint32_t value = tBuffer.words[tBuffer.next];
    tBuffer.words[tBuffer.next++] = 0; // a used value does not linger in memory
    return value;
}

double SecureRandomUnit53() {
    const uint64_t high = SecureRandom32() >> 5; // 27 bits
    const uint64_t low = SecureRandom32() >> 6;  // 26 bits
    return static_cast<double>((high << 26) | low) * 0x1.0p-53;
}
