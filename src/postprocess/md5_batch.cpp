// Batched MD5.
//
// The wide path lays sixteen messages side by side: the current 64-byte
// blocks of all lanes are gathered word by word into vectors, so each MD5
// step works on two 256-bit vectors of eight states each. Messages are
// grouped by their number of padded blocks, so that all lanes of a group
// finish together; a group of fewer than sixteen repeats its first message
// in the spare lanes and drops their digests.

#include "postprocess/md5_batch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <openssl/evp.h>
#include <utility>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Tells that the wide path is compiled in, not that it may run: Md5Batch still asks the processor
// first.
#define VERBOSA_MD5_WIDE 1
#endif

namespace {

// Padding needs at least nine bytes, one for 0x80 and eight for the bit length. So 55 bytes give
// 63 / 64 + 1 = 1 block, while 56 give 64 / 64 + 1 = 2.
size_t PaddedBlocks(size_t length) {
    return (length + 8) / 64 + 1;
}

// Block `index` of the padded message: data, then 0x80, zeros, and the bit
// length (little-endian) at the end of the last block.
void FillBlock(std::string_view message, size_t index, size_t blocks, unsigned char* block) {
    // The caller reuses the buffer for block after block, so the previous block's bytes must go
    // before the padding can count as zeros.
    std::memset(block, 0, 64);
    const size_t start = index * 64;
    // The last block may hold no data at all: a message of 64 bytes has a second block that starts
    // at its end.
    if (start < message.size())
        std::memcpy(block, message.data() + start, std::min<size_t>(64, message.size() - start));
    // The marker belongs to the one block that contains the position just after the data. For 64
    // bytes that is byte 0 of block 1, not block 0.
    if (message.size() >= start && message.size() < start + 64)
        block[message.size() - start] = 0x80;
    if (index + 1 == blocks) {
        const uint64_t bits = static_cast<uint64_t>(message.size()) * 8;
        for (int i = 0; i < 8; ++i)
            block[56 + i] = static_cast<unsigned char>(bits >> (8 * i));
    }
}

#ifdef VERBOSA_MD5_WIDE

// One additive constant per step, indexed by the step number from 0 to 63 that Md5Lanes hands to
// Step.
constexpr uint32_t kConstants[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Sixteen lanes as two AVX2 vectors: the two halves are independent, so
// their steps interleave and hide the latency of each step's chain.
constexpr int kLanes = 16;

// Lets single functions use AVX2 while the rest of the file is built for the baseline processor.
// Code marked with it may run only after HasWideUnits has returned true.
#define VERBOSA_AVX2 __attribute__((target("avx2")))

// One 32-bit word of the state or the message for all sixteen lanes: lanes 0 to 7 in low, 8 to 15
// in high.
struct Wide {
    __m256i low;
    __m256i high;
};

VERBOSA_AVX2 inline Wide Broadcast(uint32_t value) {
    const __m256i v = _mm256_set1_epi32(static_cast<int>(value));
    return {v, v};
}
VERBOSA_AVX2 inline Wide Add(Wide a, Wide b) {
    return {_mm256_add_epi32(a.low, b.low), _mm256_add_epi32(a.high, b.high)};
}
VERBOSA_AVX2 inline Wide And(Wide a, Wide b) {
    return {_mm256_and_si256(a.low, b.low), _mm256_and_si256(a.high, b.high)};
}
// ~a & b
VERBOSA_AVX2 inline Wide AndNot(Wide a, Wide b) {
    return {_mm256_andnot_si256(a.low, b.low), _mm256_andnot_si256(a.high, b.high)};
}
VERBOSA_AVX2 inline Wide Or(Wide a, Wide b) {
    return {_mm256_or_si256(a.low, b.low), _mm256_or_si256(a.high, b.high)};
}
VERBOSA_AVX2 inline Wide Xor(Wide a, Wide b) {
    return {_mm256_xor_si256(a.low, b.low), _mm256_xor_si256(a.high, b.high)};
}
// AVX2 has no rotation of 32-bit elements, so the bits that the left shift drops come back through
// a right shift by 32 - S.
template <int S> VERBOSA_AVX2 inline __m256i Rotate(__m256i x) {
    return _mm256_or_si256(_mm256_slli_epi32(x, S), _mm256_srli_epi32(x, 32 - S));
}
template <int S> VERBOSA_AVX2 inline Wide Rotate(Wide x) {
    return {Rotate<S>(x.low), Rotate<S>(x.high)};
}

// a = b + rotate(a + f + K[i] + M[g], s), for the four round functions.
template <int S> VERBOSA_AVX2 inline void Step(Wide& a, Wide b, Wide f, int i, Wide m) {
    // Additions wrap modulo 2^32 in each lane, as MD5 requires. Only a is written; b, f and m
    // arrive by value.
    a = Add(b, Rotate<S>(Add(Add(a, Add(Broadcast(kConstants[i]), m)), f)));
}

// A bitwise choice: c where b has a 1, d where it has a 0.
VERBOSA_AVX2 inline Wide F(Wide b, Wide c, Wide d) {
    return Or(And(b, c), AndNot(b, d));
}
// The same choice with d as the selector: b where d has a 1, c elsewhere.
VERBOSA_AVX2 inline Wide G(Wide b, Wide c, Wide d) {
    return Or(And(b, d), AndNot(d, c));
}
VERBOSA_AVX2 inline Wide H(Wide b, Wide c, Wide d) {
    return Xor(Xor(b, c), d);
}
// AVX2 has no plain NOT, so d is inverted by an XOR with all ones.
VERBOSA_AVX2 inline Wide I(Wide b, Wide c, Wide d) {
    return Xor(c, Or(b, Xor(d, Broadcast(0xFFFFFFFF))));
}

// Sixteen messages with the same number of blocks; lanes may repeat.
VERBOSA_AVX2 void Md5Lanes(const std::string_view* messages, size_t blocks, Md5Digest* out,
                           size_t used) {
    // The initial state that MD5 prescribes, the same in every lane.
    Wide a = Broadcast(0x67452301);
    Wide b = Broadcast(0xefcdab89);
    Wide c = Broadcast(0x98badcfe);
    Wide d = Broadcast(0x10325476);

    // The padded blocks of all lanes side by side; word w of every lane is
    // then gathered into one vector per half.
    alignas(64) unsigned char blocksOfLanes[kLanes][64];
    const auto* base = reinterpret_cast<const int*>(&blocksOfLanes[0][0]);
    // Offsets count 32-bit words, and a lane's block takes 16 of them. Word 5 of lane 3 is
    // therefore at 48 + 5 = 53, which the gather's scale of 4 turns into byte 212.
    const __m256i lowOffsets = _mm256_setr_epi32(0, 16, 32, 48, 64, 80, 96, 112);
    // Lanes 8 to 15 begin 8 * 16 = 128 words further on.
    const __m256i highOffsets = _mm256_add_epi32(lowOffsets, _mm256_set1_epi32(128));
    for (size_t index = 0; index < blocks; ++index) {
        for (int lane = 0; lane < kLanes; ++lane)
            FillBlock(messages[lane], index, blocks, blocksOfLanes[lane]);
        Wide m[16];
        for (int w = 0; w < 16; ++w) {
            const __m256i word = _mm256_set1_epi32(w);
            // MD5 reads its words as little-endian, which is x86 memory order, so the gathered
            // words need no byte swap.
            m[w] = {_mm256_i32gather_epi32(base, _mm256_add_epi32(lowOffsets, word), 4),
                    _mm256_i32gather_epi32(base, _mm256_add_epi32(highOffsets, word), 4)};
        }

        // The state before this block has to be kept, because it is added to the result of the 64
        // steps.
        const Wide a0 = a, b0 = b, c0 = c, d0 = d;
        // Round 1
        Step<7>(a, b, F(b, c, d), 0, m[0]);
        // The four words change roles instead of moving: the word just computed serves as b in the
        // next step, and after four steps a is written again.
        Step<12>(d, a, F(a, b, c), 1, m[1]);
        Step<17>(c, d, F(d, a, b), 2, m[2]);
        Step<22>(b, c, F(c, d, a), 3, m[3]);
        Step<7>(a, b, F(b, c, d), 4, m[4]);
        Step<12>(d, a, F(a, b, c), 5, m[5]);
        Step<17>(c, d, F(d, a, b), 6, m[6]);
        Step<22>(b, c, F(c, d, a), 7, m[7]);
        Step<7>(a, b, F(b, c, d), 8, m[8]);
        Step<12>(d, a, F(a, b, c), 9, m[9]);
        Step<17>(c, d, F(d, a, b), 10, m[10]);
        Step<22>(b, c, F(c, d, a), 11, m[11]);
        Step<7>(a, b, F(b, c, d), 12, m[12]);
        Step<12>(d, a, F(a, b, c), 13, m[13]);
        Step<17>(c, d, F(d, a, b), 14, m[14]);
        Step<22>(b, c, F(c, d, a), 15, m[15]);
        // Round 2
        Step<5>(a, b, G(b, c, d), 16, m[1]);
        // In this round step i takes message word (5 * i + 1) mod 16; here 86 mod 16 = 6.
        Step<9>(d, a, G(a, b, c), 17, m[6]);
        Step<14>(c, d, G(d, a, b), 18, m[11]);
        Step<20>(b, c, G(c, d, a), 19, m[0]);
        Step<5>(a, b, G(b, c, d), 20, m[5]);
        Step<9>(d, a, G(a, b, c), 21, m[10]);
        Step<14>(c, d, G(d, a, b), 22, m[15]);
        Step<20>(b, c, G(c, d, a), 23, m[4]);
        Step<5>(a, b, G(b, c, d), 24, m[9]);
        Step<9>(d, a, G(a, b, c), 25, m[14]);
        Step<14>(c, d, G(d, a, b), 26, m[3]);
        Step<20>(b, c, G(c, d, a), 27, m[8]);
        Step<5>(a, b, G(b, c, d), 28, m[13]);
        Step<9>(d, a, G(a, b, c), 29, m[2]);
        Step<14>(c, d, G(d, a, b), 30, m[7]);
        Step<20>(b, c, G(c, d, a), 31, m[12]);
        // Round 3
        Step<4>(a, b, H(b, c, d), 32, m[5]);
        // In this round step i takes message word (3 * i + 5) mod 16; here 104 mod 16 = 8.
        Step<11>(d, a, H(a, b, c), 33, m[8]);
        Step<16>(c, d, H(d, a, b), 34, m[11]);
        Step<23>(b, c, H(c, d, a), 35, m[14]);
        Step<4>(a, b, H(b, c, d), 36, m[1]);
        Step<11>(d, a, H(a, b, c), 37, m[4]);
        Step<16>(c, d, H(d, a, b), 38, m[7]);
        Step<23>(b, c, H(c, d, a), 39, m[10]);
        Step<4>(a, b, H(b, c, d), 40, m[13]);
        Step<11>(d, a, H(a, b, c), 41, m[0]);
        Step<16>(c, d, H(d, a, b), 42, m[3]);
        Step<23>(b, c, H(c, d, a), 43, m[6]);
        Step<4>(a, b, H(b, c, d), 44, m[9]);
        Step<11>(d, a, H(a, b, c), 45, m[12]);
        Step<16>(c, d, H(d, a, b), 46, m[15]);
        Step<23>(b, c, H(c, d, a), 47, m[2]);
        // Round 4
        Step<6>(a, b, I(b, c, d), 48, m[0]);
        // In this round step i takes message word 7 * i mod 16; here 343 mod 16 = 7.
        Step<10>(d, a, I(a, b, c), 49, m[7]);
        Step<15>(c, d, I(d, a, b), 50, m[14]);
        Step<21>(b, c, I(c, d, a), 51, m[5]);
        Step<6>(a, b, I(b, c, d), 52, m[12]);
        Step<10>(d, a, I(a, b, c), 53, m[3]);
        Step<15>(c, d, I(d, a, b), 54, m[10]);
        Step<21>(b, c, I(c, d, a), 55, m[1]);
        Step<6>(a, b, I(b, c, d), 56, m[8]);
        Step<10>(d, a, I(a, b, c), 57, m[15]);
        Step<15>(c, d, I(d, a, b), 58, m[6]);
        Step<21>(b, c, I(c, d, a), 59, m[13]);
        Step<6>(a, b, I(b, c, d), 60, m[4]);
        Step<10>(d, a, I(a, b, c), 61, m[11]);
        Step<15>(c, d, I(d, a, b), 62, m[2]);
        Step<21>(b, c, I(c, d, a), 63, m[9]);
        a = Add(a, a0);
        b = Add(b, b0);
        c = Add(c, c0);
        d = Add(d, d0);
    }

    // One row per state word, one column per lane. The aligned stores below need 32-byte
    // alignment, which also holds at column 8, 32 bytes into a row.
    alignas(32) uint32_t state[4][kLanes];
    const Wide words[4] = {a, b, c, d};
    for (int word = 0; word < 4; ++word) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(&state[word][0]), words[word].low);
        _mm256_store_si256(reinterpret_cast<__m256i*>(&state[word][8]), words[word].high);
    }
    // Turns columns into digests, for the first `used` lanes only, so `out` needs no room for the
    // spare ones.
    for (size_t lane = 0; lane < used; ++lane) {
        for (int word = 0; word < 4; ++word)
            std::memcpy(out[lane].data() + 4 * word, &state[word][lane], 4);
    }
}

bool HasWideUnits() {
    // The processor is asked once; later calls reuse the answer.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

#endif // VERBOSA_MD5_WIDE

// One digest after another through one reused OpenSSL context.
class SequentialHasher {
public:
    // The context may come back null; Digest checks for that on each call.
    SequentialHasher() : m_context(EVP_MD_CTX_new()) {}
    ~SequentialHasher() { EVP_MD_CTX_free(m_context); }
    // A copy would free the same context a second time.
    SequentialHasher(const SequentialHasher&) = delete;
    SequentialHasher& operator=(const SequentialHasher&) = delete;

    Md5Digest Digest(std::string_view bytes) {
        Md5Digest digest{};
        unsigned int size = 0;
        // The null checks come first, so no OpenSSL call sees a missing context or algorithm.
        // Initialising again resets the context, which keeps each digest independent of the one
        // before; a failure at any step hands the input to Md5 instead.
        if (m_context == nullptr || Algorithm() == nullptr ||
            EVP_DigestInit_ex2(m_context, Algorithm(), nullptr) != 1 ||
            EVP_DigestUpdate(m_context, bytes.data(), bytes.size()) != 1 ||
            EVP_DigestFinal_ex(m_context, digest.data(), &size) != 1) {
            return Md5(bytes);
        }
        return digest;
    }

private:
    static const EVP_MD* Algorithm() {
        // Fetched once and shared by all hashers, which spares each digest the provider lookup. A
        // failed fetch stays null, so Digest then takes its fallback every time.
        static const std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> md5(
            EVP_MD_fetch(nullptr, "MD5", nullptr), &EVP_MD_free);
        return md5.get();
    }

    EVP_MD_CTX* m_context;
};

} // namespace

void Md5BatchPortable(std::span<const std::string_view> inputs, Md5Digest* out) {
    SequentialHasher hasher;
    for (size_t i = 0; i < inputs.size(); ++i)
        out[i] = hasher.Digest(inputs[i]);
}

void Md5Batch(std::span<const std::string_view> inputs, Md5Digest* out) {
#ifdef VERBOSA_MD5_WIDE
    // A lone message would leave fifteen of the sixteen lanes doing work that is thrown away.
    if (!HasWideUnits() || inputs.size() < 2) {
        Md5BatchPortable(inputs, out);
        return;
    }
    // Group the messages by block count, keeping their places: a counting
    // sort for the usual short messages, a plain sort for the rare long ones.
    constexpr size_t kShortBlocks = 8;
    // Kept per thread so that its capacity survives between calls. Leftover entries do no harm,
    // since the placing loop overwrites each one.
    thread_local std::vector<std::pair<size_t, size_t>> order; // (blocks, index)
    order.resize(inputs.size());
    // Slots 1 to 8 count messages of exactly that many blocks and slot 9 all longer ones; slot 0
    // stays empty because a padded message has at least one block.
    std::array<size_t, kShortBlocks + 2> starts{};
    for (const std::string_view input : inputs)
        ++starts[std::min(PaddedBlocks(input.size()), kShortBlocks + 1)];
    size_t total = 0;
    // Replaces each count with the place where its group begins. Three one-block and two two-block
    // messages give starts[1] = 0, starts[2] = 3 and starts[3] = 5.
    for (size_t& start : starts)
        total += std::exchange(start, total);
    for (size_t i = 0; i < inputs.size(); ++i) {
        const size_t blocks = PaddedBlocks(inputs[i].size());
        // Each placement advances its group's start, so after the loop starts[b] is the end of
        // group b.
        order[starts[std::min(blocks, kShortBlocks + 1)]++] = {blocks, i};
    }
    // By now this is the end of the eight-block group, which is where the longer messages begin.
    const size_t longFrom = starts[kShortBlocks];
    // The last group mixes block counts, and the loop below needs equal counts next to each other.
    std::sort(order.begin() + static_cast<std::ptrdiff_t>(longFrom), order.end());

    std::array<std::string_view, kLanes> lanes;
    std::array<Md5Digest, kLanes> digests;
    // Each pass takes up to sixteen neighbours with the same block count: twenty one-block
    // messages go as sixteen and then four. The first entry matches its own count, so `used` is at
    // least 1 and the loop advances.
    for (size_t first = 0; first < order.size();) {
        const size_t blocks = order[first].first;
        size_t used = 0;
        while (used < kLanes && first + used < order.size() &&
               order[first + used].first == blocks) {
            lanes[used] = inputs[order[first + used].second];
            ++used;
        }
        // Md5Lanes reads all sixteen lanes, so the spare ones need a valid message with this block
        // count.
        for (size_t lane = used; lane < kLanes; ++lane)
            lanes[lane] = lanes[0];
        Md5Lanes(lanes.data(), blocks, digests.data(), used);
        // The stored index returns each digest to its message's place in the input.
        for (size_t lane = 0; lane < used; ++lane)
            out[order[first + lane].second] = digests[lane];
        first += used;
    }
#else
    Md5BatchPortable(inputs, out);
#endif
}
