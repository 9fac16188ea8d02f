/*
 * Checks a text's shingle set against the kept sets and stores it only when none of them rejects
 * it.
 */
#include "postprocess/literal_similar_texts_filter.h"

CLiteralSimilarTextsFilter::CLiteralSimilarTextsFilter(int shingleLength, int allowedPercent)
    : m_allowedPercent(allowedPercent), m_shingleLength(EffectiveShingleLength(shingleLength)) {}

bool CLiteralSimilarTextsFilter::IsUnique(TextView text) {
    // An empty text is refused and not stored.
    if (text.empty())
        return false;
    ShingleSet shingles = MakeShingleSet(text, m_shingleLength);
    for (const ShingleSet& kept : m_store) {
        const size_t common = CountCommonShingles(shingles, kept);
        // The share is taken of the new text's shingle count, not of the kept one's.
        if (IsTooSimilar(common, shingles.size(), m_allowedPercent))
            return false;
    }
    m_store.push_back(std::move(shingles));
    return true;
}
