/*
 * Turns a text into a shingle set and lets the store decide whether to keep it. Digests need only
 * the shingle length, so they can be made before any decision. Decisions add to the store, so
 * their order matters.
 */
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
    // An empty set could not stand for this flag: a non-empty text with an empty canonical form
    // has no shingles either, yet goes to the store.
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

void CSimilarTextsFilter::DecideInOrder(std::span<FilterDigest> digests,
                                        std::vector<uint8_t>& unique) {
    // Empty texts are rejected without a look at the store; the rest go to
    // the store as one run.
    unique.assign(digests.size(), 0);
    m_run.clear();
    m_runPositions.clear();
    for (size_t i = 0; i < digests.size(); ++i) {
        if (!digests[i].EmptyText) {
            m_run.push_back(&digests[i].Shingles);
            m_runPositions.push_back(i);
        }
    }
    m_store.AddUnlessSimilarInOrder(m_run, m_allowedPercent, m_runAccepted);
    // With three digests, the second empty, the positions are 0 and 2, so m_runAccepted[1] lands
    // in unique[2].
    for (size_t i = 0; i < m_runPositions.size(); ++i)
        unique[m_runPositions[i]] = m_runAccepted[i];
}
