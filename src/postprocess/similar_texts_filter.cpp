#include "postprocess/similar_texts_filter.h"

CSimilarTextsFilter::CSimilarTextsFilter(int shingleLength, int allowedPercent)
    : m_allowedPercent(allowedPercent), m_shingleLength(EffectiveShingleLength(shingleLength)) {}

bool CSimilarTextsFilter::IsUnique(TextView text) {
    if (text.empty())
        return false;
    return m_store.AddUnlessSimilar(MakeShingleSet(text, m_shingleLength), m_allowedPercent);
}
