/*
 * Remembers the exact key of each accepted text in one set; a text is unique when its key goes in
 * as new, so asking about a text also records it.
 */
#include "postprocess/identical_texts_filter.h"

#include "platform/md5.h"
#include "postprocess/canonical_text.h"

std::string ExactKey(TextView text) {
    return std::to_string(text.size()) + Md5Hex(FilterBytes(text));
}

bool CIdenticalTextsFilter::IsUnique(TextView text) {
    return m_keys.insert(ExactKey(text)).second;
}

// Reads and changes no stored key; the verdict and the recording wait for IsUniqueByDigest.
FilterDigest CIdenticalTextsFilter::MakeDigest(TextView text) const {
    FilterDigest digest;
    digest.EmptyText = text.empty();
    digest.ExactKey = ExactKey(text);
    return digest;
}

bool CIdenticalTextsFilter::IsUniqueByDigest(FilterDigest&& digest) {
    return m_keys.insert(std::move(digest.ExactKey)).second;
}
