#pragma once
// The store of the shingle method: the shingle sets of all accepted texts,
// indexed by shingle identity, so that a new text is compared only with the
// accepted texts that share at least one of its shingles.
//
// Decisions are those of the plain scan (some accepted text T rejects a new
// set S when floor(100 |S ∩ T| / |S|) > p). The order in which the accepted
// texts are examined does not matter for the decision: a rejected text
// leaves the store unchanged, so whichever accepted text rejects it first,
// the outcome is the same.
//
// Memory grows with the accepted texts, for the life of the store; not
// thread-safe (one worker uses one store).

#include "postprocess/shingle_set.h"

#include <cstdint>
#include <span>
#include <vector>

class ShingleIndex {
public:
    // The rough cost of one binary search in a text's token list, relative
    // to reading one posting; it only steers the switch between the two ways
    // of counting (0: check candidates directly at once; very large: always
    // read the lists), never the decisions.
    static constexpr size_t kDefaultProbeCost = 4;

    explicit ShingleIndex(size_t probeCost = kDefaultProbeCost) : m_probeCost(probeCost) {}

    // Accepts the set (stores it and returns true) unless an accepted set
    // makes it too similar for `allowedPercent` (returns false, nothing
    // changes).
    bool AddUnlessSimilar(const ShingleSet& set, int allowedPercent);

    size_t TextCount() const { return m_texts.size(); }
    size_t DistinctShingleCount() const { return m_tokens.size(); }

private:
    static constexpr uint32_t kAbsent = UINT32_MAX;

    // One distinct shingle identity. A shingle held by a single text (the
    // common case) keeps that text inline; others have a list in m_lists.
    struct Token {
        ShingleId id;
        uint32_t postings = 0;
        uint32_t head = 0; // the text when postings == 1, else index into m_lists
    };

    struct QueryToken {
        uint32_t postings;
        uint32_t token;
        const uint32_t* texts = nullptr; // the posting list, valid during one query
    };

    uint32_t Find(const ShingleId& id) const;
    uint32_t Insert(const ShingleId& id);
    void Grow();
    std::span<const uint32_t> Postings(const QueryToken& query) const {
        return {query.texts, query.postings};
    }
    void LookUp(const ShingleSet& set);
    void ResolvePostings();
    void AddPosting(uint32_t token, uint32_t text);

    bool HasSimilar(size_t needed);
    bool VerifyCandidates(size_t next, size_t needed, uint32_t threshold);
    void ResetCounts();

    size_t m_probeCost;
    std::vector<Token> m_tokens;
    std::vector<std::vector<uint32_t>> m_lists;
    std::vector<uint32_t> m_slots;              // open addressing: token index + 1, 0 = empty
    std::vector<std::vector<uint32_t>> m_texts; // per accepted text: sorted token indices

    // Scratch space of one query, kept to avoid reallocations.
    std::vector<QueryToken> m_query; // the new set's shingles, in set order
    std::vector<QueryToken> m_known; // those some accepted text holds, rarest first
    std::vector<uint32_t> m_counts;  // per accepted text: shared shingles found so far
    std::vector<uint32_t> m_touched; // texts with a non-zero count
    std::vector<uint32_t> m_histogram;
};
