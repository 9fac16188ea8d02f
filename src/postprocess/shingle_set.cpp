// Shingling of canonical forms and the similarity arithmetic.

#include "postprocess/shingle_set.h"

#include "postprocess/canonical_text.h"
#include "postprocess/md5_batch.h"

#include <algorithm>
#include <array>
#include <cstdint>

int EffectiveShingleLength(int shingleLength) {
    return std::max(shingleLength, 1);
}

namespace {

// The shingles of a canonical form into `shingles`, with `starts` as room
// for the word starts; both are reused between calls by the set builder.
void CollectShingles(std::string_view canonical, int shingleLength,
                     std::vector<std::string_view>& shingles, std::vector<size_t>& starts) {
    shingles.clear();
    if (canonical.empty())
        return;
    const auto k = static_cast<size_t>(EffectiveShingleLength(shingleLength));

    // Word i spans [starts[i], starts[i + 1] - 1); the canonical form has
    // single spaces between words and none at the ends.
    starts.assign(1, 0);
    for (size_t i = 0; i < canonical.size(); ++i) {
        if (canonical[i] == ' ')
            starts.push_back(i + 1);
    }
    const size_t words = starts.size();
    if (k >= words) {
        shingles.push_back(canonical);
        return;
    }
    starts.push_back(canonical.size() + 1);
    for (size_t first = 0; first + k <= words; ++first) {
        const size_t begin = starts[first];
        const size_t end = starts[first + k] - 1;
        shingles.push_back(canonical.substr(begin, end - begin));
    }
}

// Sorts identities by ShingleLess and drops repeats. Digests are uniform,
// so one counting pass on the top byte of the first half (the byte that
// ShingleLess looks at first) leaves buckets of about one element, which an
// insertion sort finishes; a comparison sort on random keys mispredicts
// nearly every other branch.
void SortAndDeduplicate(ShingleSet& set) {
    const ShingleLess less;
    if (set.size() < 64) {
        std::sort(set.begin(), set.end(), less);
    } else {
        constexpr size_t kTopByte = 7; // of the first half, read little-endian
        thread_local ShingleSet sorted;
        std::array<size_t, 257> starts{};
        for (const ShingleId& id : set)
            ++starts[id[kTopByte] + 1u];
        for (size_t i = 1; i < starts.size(); ++i)
            starts[i] += starts[i - 1];
        sorted.resize(set.size());
        for (const ShingleId& id : set)
            sorted[starts[id[kTopByte]]++] = id;
        for (size_t i = 1; i < sorted.size(); ++i) {
            const ShingleId id = sorted[i];
            size_t j = i;
            for (; j > 0 && less(id, sorted[j - 1]); --j)
                sorted[j] = sorted[j - 1];
            sorted[j] = id;
        }
        set.swap(sorted);
    }
    set.erase(std::unique(set.begin(), set.end(), SameShingle), set.end());
}

} // namespace

std::vector<std::string_view> ShingleTexts(std::string_view canonical, int shingleLength) {
    std::vector<std::string_view> shingles;
    std::vector<size_t> starts;
    CollectShingles(canonical, shingleLength, shingles, starts);
    return shingles;
}

ShingleSet ShingleSetOfCanonical(std::string_view canonical, int shingleLength) {
    thread_local std::vector<std::string_view> shingles;
    thread_local std::vector<size_t> starts;
    CollectShingles(canonical, shingleLength, shingles, starts);
    ShingleSet set(shingles.size());
    Md5Batch(shingles, set.data());
    SortAndDeduplicate(set);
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
