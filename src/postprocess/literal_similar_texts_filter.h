#pragma once
// The shingle method exactly as it reads: each new text is compared with
// every kept text in acceptance order, and the first one whose similarity
// exceeds the allowed percentage rejects it. Quadratic over a run; kept as
// the reference that CSimilarTextsFilter's decisions are checked against
// and measured with. Used by one thread at a time.

#include "postprocess/filtering_strategy.h"
#include "postprocess/shingle_set.h"

#include <vector>

class CLiteralSimilarTextsFilter final : public IFilteringStrategy {
public:
    CLiteralSimilarTextsFilter(int shingleLength, int allowedPercent);

    bool IsUnique(TextView text) override;

private:
    int m_allowedPercent;
    int m_shingleLength;
    std::vector<ShingleSet> m_store; // in acceptance order
};
