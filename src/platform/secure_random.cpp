#include "platform/secure_random.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

uint32_t SecureRandom32() {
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
