#include "platform/secure_random.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <openssl/evp.h>
#include <pthread.h>
#include <sys/random.h>

namespace {

// A block of ChaCha20 key stream: the cipher run over a zero buffer.
void FillKeyStream(EVP_CIPHER_CTX* context, uint32_t* words, size_t count) {
    std::memset(words, 0, count * sizeof *words);
    auto* bytes = reinterpret_cast<unsigned char*>(words);
    const auto size = static_cast<int>(count * sizeof *words);
    int written = 0;
    if (EVP_EncryptUpdate(context, bytes, &written, bytes, size) != 1 || written != size)
        std::abort();
}

// Starts (or restarts) a ChaCha20 stream with a 32-byte key; counter and
// nonce start at zero, which is safe because no key is used twice.
void StartKeyStream(EVP_CIPHER_CTX*& context, const unsigned char* key) {
    const unsigned char nonce[16] = {};
    if (!context)
        context = EVP_CIPHER_CTX_new();
    if (!context || EVP_EncryptInit_ex(context, EVP_chacha20(), nullptr, key, nonce) != 1)
        std::abort(); // libcrypto without ChaCha20: nothing safe to do
}

void FillFromSystem(unsigned char* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::getrandom(bytes + done, size - done, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // No secure source at all: there is nothing safe to fall back on.
            std::abort();
        }
        done += static_cast<size_t>(n);
    }
}

// Each thread draws from a ChaCha20 stream of its own, keyed with 32 bytes
// from getrandom and keyed afresh every kRefillsPerKey buffers. A system
// call per 4 KiB of random bytes cost a sixth of a generation run; one per
// megabyte costs nothing measurable, and the stream cannot be told from the
// system source without its key. A forked child starts a new key at once
// (see ForgetInForkedChild), so parent and child never share draws.
struct SystemStream {
    static constexpr size_t kWords = 1024;
    static constexpr unsigned kRefillsPerKey = 256;
    EVP_CIPHER_CTX* context = nullptr;
    uint32_t words[kWords];
    size_t next = kWords;
    unsigned refillsLeft = 0; // 0: a new key before the next refill

    SystemStream() = default;
    ~SystemStream() {
        EVP_CIPHER_CTX_free(context);
        std::memset(words, 0, sizeof words);
    }
    SystemStream(const SystemStream&) = delete;
    SystemStream& operator=(const SystemStream&) = delete;

    void Refill();
};

thread_local SystemStream tSystem;

// Runs in a forked child, on its one thread (the one that forked): the
// buffer and the key it holds are the parent's, so both are dropped.
void ForgetInForkedChild() {
    tSystem.next = SystemStream::kWords;
    tSystem.refillsLeft = 0;
}

void SystemStream::Refill() {
    if (refillsLeft == 0) {
        static std::once_flag registered;
        std::call_once(registered, [] {
            if (::pthread_atfork(nullptr, nullptr, ForgetInForkedChild) != 0)
                std::abort(); // a child would repeat the parent's draws
        });
        unsigned char key[32];
        FillFromSystem(key, sizeof key);
        StartKeyStream(context, key);
        std::memset(key, 0, sizeof key);
        refillsLeft = kRefillsPerKey;
    }
    --refillsLeft;
    FillKeyStream(context, words, kWords);
    next = 0;
}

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
        if (EVP_Digest(key.data(), key.size(), digest, &digestLength, EVP_sha256(), nullptr) != 1)
            std::abort(); // libcrypto without SHA-256: nothing safe to do
        StartKeyStream(context, digest);
        std::memset(digest, 0, sizeof digest);
    }
    ~Stream() { EVP_CIPHER_CTX_free(context); }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    uint32_t Next() {
        if (next == kWords) {
            FillKeyStream(context, words, kWords);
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
        // Straight from the system source, never from a stream.
        FillFromSystem(reinterpret_cast<unsigned char*>(&word), sizeof word);
        for (int shift = 28; shift >= 0; shift -= 4)
            secret += kDigits[(word >> shift) & 0xF];
    }
    return secret;
}

uint32_t SecureRandom32() {
    if (tKeyed)
        return tKeyed->Next();
    if (tSystem.next == SystemStream::kWords)
        tSystem.Refill();
    const uint32_t value = tSystem.words[tSystem.next];
    tSystem.words[tSystem.next++] = 0; // a used value does not linger in memory
    return value;
}

double SecureRandomUnit53() {
    const uint64_t high = SecureRandom32() >> 5; // 27 bits
    const uint64_t low = SecureRandom32() >> 6;  // 26 bits
    return static_cast<double>((high << 26) | low) * 0x1.0p-53;
}
