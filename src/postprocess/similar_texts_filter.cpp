#include "postprocess/similar_texts_filter.h"

CSimilarTextsFilter::CSimilarTextsFilter(int shingleLength, int allowedPercent)
    : m_allowedPercent(allowedPercent), m_shingleLength(EffectiveShingleLength(shingleLength)) {}

bool CSimilarTextsFilter::IsUnique(TextView text) {
    if (text.empty())
        return false;
    return m_store.AddUnlessSimilar(MakeShingleSet(text, m_shingleLength), m_allowedPercent);
}

FilterDigest CSimilarTextsFilter::MakeDigest(TextView text) const {
    FilterDigest digest;
    digest.EmptyText = text.empty();
    if (!digest.EmptyText)
        digest.Shingles = MakeShingleSet(text, m_shingleLength);
    return digest;
}

bool CSimilarTextsFilter::IsUniqueByDigest(FilterDigest&& digest) {
    if (digest.EmptyText)
        return false;
    return m_store.AddUnlessSimilar(digest.Shingles, m_allowedPercent);
}
