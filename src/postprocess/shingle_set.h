#pragma once
// Word shingles of a text and the similarity measure of the shingle method.
//
// A shingle is a run of k consecutive words of the canonical form; its
// identity is the MD5 digest of its bytes (kept as the 16 raw bytes; the
// 32-digit hexadecimal form is only a way of writing it). A shingle set holds
// each identity once, sorted, so two sets intersect by a merge.

#include "platform/md5.h"
#include "platform/text.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using ShingleId = Md5Digest;

// The order of identities inside a set: by their two 64-bit halves, which
// is quicker than comparing them byte by byte. Only its consistency matters.
struct ShingleLess {
    bool operator()(const ShingleId& a, const ShingleId& b) const {
        uint64_t x[2];
        uint64_t y[2];
        std::memcpy(x, a.data(), sizeof x);
        std::memcpy(y, b.data(), sizeof y);
        return x[0] != y[0] ? x[0] < y[0] : x[1] < y[1];
    }
};

inline bool SameShingle(const ShingleId& a, const ShingleId& b) {
    uint64_t x[2];
    uint64_t y[2];
    std::memcpy(x, a.data(), sizeof x);
    std::memcpy(y, b.data(), sizeof y);
    return ((x[0] ^ y[0]) | (x[1] ^ y[1])) == 0;
}

using ShingleSet = std::vector<ShingleId>; // sorted by ShingleLess, without repeats

// A shingle length below 1 (only a hand-edited project can hold one) is
// used as 1.
int EffectiveShingleLength(int shingleLength);

// The shingles of a canonical form: the runs of k consecutive words when the
// form has more than k words, else the whole form; none for an empty form.
std::vector<std::string_view> ShingleTexts(std::string_view canonical, int shingleLength);

ShingleSet ShingleSetOfCanonical(std::string_view canonical, int shingleLength);

// The shingle set of a text: byte form, canonical form, shingles, digests.
ShingleSet MakeShingleSet(TextView text, int shingleLength);

// The identities in hexadecimal, in set order.
std::vector<std::string> ShingleSetHex(const ShingleSet& set);

// |a ∩ b| of two sorted sets.
size_t CountCommonShingles(const ShingleSet& a, const ShingleSet& b);

// floor(100 × common / size): the share of a new text's `size` shingles
// that an accepted text also holds; 0 for a text without shingles.
int SimilarityPercent(size_t common, size_t size);

// True when that similarity is greater than the allowed percentage, i.e.
// when the accepted text rejects the new one.
bool IsTooSimilar(size_t common, size_t size, int allowedPercent);

// The least number of common shingles that makes a text of `size` shingles
// too similar: IsTooSimilar(c, size, p) holds exactly for c >= the result.
// 0 when every accepted text rejects (a negative percentage); size + 1 when
// none can (100 or more).
size_t MinimumRejectingCommon(size_t size, int allowedPercent);
