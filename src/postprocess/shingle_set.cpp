// Shingling of canonical forms and the similarity arithmetic.

#include "postprocess/shingle_set.h"

#include "postprocess/canonical_text.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <openssl/evp.h>

namespace {

// Digests many short shingles with one reused OpenSSL context: a context per
// digest cost more than the digest itself for shingles of a few dozen bytes.
class ShingleHasher {
public:
    ShingleHasher() : m_context(EVP_MD_CTX_new()) {}
    ~ShingleHasher() { EVP_MD_CTX_free(m_context); }
    ShingleHasher(const ShingleHasher&) = delete;
    ShingleHasher& operator=(const ShingleHasher&) = delete;

    ShingleId Digest(std::string_view bytes) {
        ShingleId digest{};
        unsigned int size = 0;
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
        static const std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> md5(
            EVP_MD_fetch(nullptr, "MD5", nullptr), &EVP_MD_free);
        return md5.get();
    }

    EVP_MD_CTX* m_context;
};

} // namespace

int EffectiveShingleLength(int shingleLength) {
    return std::max(shingleLength, 1);
}

std::vector<std::string_view> ShingleTexts(std::string_view canonical, int shingleLength) {
    std::vector<std::string_view> shingles;
    if (canonical.empty())
        return shingles;
    const auto k = static_cast<size_t>(EffectiveShingleLength(shingleLength));

    // Word i spans [starts[i], starts[i + 1] - 1); the canonical form has
    // single spaces between words and none at the ends.
    std::vector<size_t> starts{0};
    for (size_t i = 0; i < canonical.size(); ++i) {
        if (canonical[i] == ' ')
            starts.push_back(i + 1);
    }
    const size_t words = starts.size();
    if (k >= words) {
        shingles.push_back(canonical);
        return shingles;
    }
    starts.push_back(canonical.size() + 1);
    shingles.reserve(words - k + 1);
    for (size_t first = 0; first + k <= words; ++first) {
        const size_t begin = starts[first];
        const size_t end = starts[first + k] - 1;
        shingles.push_back(canonical.substr(begin, end - begin));
    }
    return shingles;
}

ShingleSet ShingleSetOfCanonical(std::string_view canonical, int shingleLength) {
    ShingleSet set;
    const auto shingles = ShingleTexts(canonical, shingleLength);
    set.reserve(shingles.size());
    ShingleHasher hasher;
    for (const std::string_view shingle : shingles)
        set.push_back(hasher.Digest(shingle));
    std::sort(set.begin(), set.end(), ShingleLess{});
    set.erase(std::unique(set.begin(), set.end(), SameShingle), set.end());
    return set;
}

ShingleSet MakeShingleSet(TextView text, int shingleLength) {
    return ShingleSetOfCanonical(MakeCanonicalText(FilterBytes(text)), shingleLength);
}

std::vector<std::string> ShingleSetHex(const ShingleSet& set) {
    std::vector<std::string> hex;
    hex.reserve(set.size());
    for (const ShingleId& id : set)
        hex.push_back(DigestToHex(id));
    return hex;
}

size_t CountCommonShingles(const ShingleSet& a, const ShingleSet& b) {
    const ShingleLess less;
    size_t common = 0;
    auto i = a.begin();
    auto j = b.begin();
    while (i != a.end() && j != b.end()) {
        if (less(*i, *j)) {
            ++i;
        } else if (less(*j, *i)) {
            ++j;
        } else {
            ++common;
            ++i;
            ++j;
        }
    }
    return common;
}

int SimilarityPercent(size_t common, size_t size) {
    if (size == 0)
        return 0;
    return static_cast<int>(static_cast<uint64_t>(common) * 100 / size);
}

bool IsTooSimilar(size_t common, size_t size, int allowedPercent) {
    return SimilarityPercent(common, size) > allowedPercent;
}

size_t MinimumRejectingCommon(size_t size, int allowedPercent) {
    if (allowedPercent < 0)
        return 0;
    if (size == 0 || allowedPercent >= 100)
        return size + 1;
    // floor(100c / s) > p  <=>  100c >= (p + 1) s  <=>  c >= ceil((p + 1) s / 100).
    const uint64_t needed = (static_cast<uint64_t>(allowedPercent) + 1) * size;
    return static_cast<size_t>((needed + 99) / 100);
}
