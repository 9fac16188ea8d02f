/*
 * Reads the leading number of a text leniently: parsing stops at the first non-digit, so "12abc"
 * gives 12.
 */
#include "ui/links/link_option_number.h"

#include <limits>

int LinkOptionNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed[i] == QLatin1Char('+') || trimmed[i] == QLatin1Char('-'))) {
        negative = trimmed[i] == QLatin1Char('-');
        ++i;
    }
    // Saturate rather than overflow on an absurd value from a project file.
    constexpr long long limit = std::numeric_limits<int>::max();
    // Wider than int, so that limit * 10 + 9 still fits before std::min cuts it back.
    long long value = 0;
    for (; i < trimmed.size() && trimmed[i] >= QLatin1Char('0') && trimmed[i] <= QLatin1Char('9');
         ++i)
        value = std::min(limit, value * 10 + (trimmed[i].unicode() - u'0'));
    // "-0" stays 0, while "-7" gives 3.
    if (negative && value > 0)
        return 3;
    return int(value);
}
