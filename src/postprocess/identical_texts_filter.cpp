#include "postprocess/identical_texts_filter.h"

#include "platform/md5.h"
#include "postprocess/canonical_text.h"

std::string ExactKey(TextView text) {
    return std::to_string(text.size()) + Md5Hex(FilterBytes(text));
}

bool CIdenticalTextsFilter::IsUnique(TextView text) {
    return m_keys.insert(ExactKey(text)).second;
}
