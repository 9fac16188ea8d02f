#pragma once
// The shingle method: rejects a text whose word shingles overlap a text it
// kept before by more than the allowed percentage of the new text's own
// shingles. An empty text is always rejected. Decisions equal those of
// CLiteralSimilarTextsFilter; the store is indexed so that a new text is
// compared only with kept texts that share a shingle with it.
// Used by one thread at a time; memory grows with the kept texts.

#include "postprocess/filtering_strategy.h"
#include "postprocess/shingle_index.h"

class CSimilarTextsFilter final : public IFilteringStrategy {
public:
    // A shingle length below 1 is used as 1.
    CSimilarTextsFilter(int shingleLength, int allowedPercent);

    bool IsUnique(TextView text) override;
    FilterDigest MakeDigest(TextView text) const override;
    bool IsUniqueByDigest(FilterDigest&& digest) override;
    void DecideInOrder(std::span<FilterDigest> digests, std::vector<uint8_t>& unique) override;

    int ShingleLength() const { return m_shingleLength; }
    int AllowedPercent() const { return m_allowedPercent; }

private:
    int m_allowedPercent;
    int m_shingleLength;
    ShingleIndex m_store;
    std::vector<const ShingleSet*> m_run; // scratch of DecideInOrder
    std::vector<size_t> m_runPositions;
    std::vector<uint8_t> m_runAccepted;
};
