#include "postprocess/autocorrect_checks.h"

#include "postprocess/domain_suffixes.h"

#include <algorithm>

namespace autocorrect {

bool DecimalTestAt(TextView text, std::size_t i) {
    return i > 0 && i + 1 < text.size() && IsDigit(text[i - 1]) && IsDigit(text[i + 1]);
}

bool AbbreviationTestAt(TextView text, std::size_t i) {
    return i + 2 < text.size() && text[i] == u'.' && text[i + 2] == u'.';
}

bool DomainTestAt(TextView text, std::size_t i) {
    if (i + 2 >= text.size() || text[i] != u'.')
        return false;
    // The run of Latin letters and hyphens after the dot; a run longer than
    // any suffix cannot match, so the scan stops there.
    const std::size_t limit = std::min(text.size(), i + LongestDomainSuffixLength() + 1);
    std::size_t end = i + 1;
    while (end < limit && (IsLatinLetter(text[end]) || text[end] == u'-'))
        ++end;
    if (end == i + 1) // no letter: every suffix has one
        return false;
    if (end == limit && end < text.size() && (IsLatinLetter(text[end]) || text[end] == u'-'))
        return false;
    return IsDomainSuffix(text.substr(i, end - i));
}

bool MarkerTestAt(TextView text, std::size_t i) {
    const std::size_t n = text.size();
    if (text[i] == u'!')
        return i + 1 < n && text[i + 1] == u'/';
    return text[i] == u';' && i > 4 && i + 2 < n && text.substr(i - 5, 6) == u"&nbsp;";
}

} // namespace autocorrect
