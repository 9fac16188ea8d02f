/*
 * Turns plain counters into finished status strings and keeps no state between calls. The count,
 * generated and rejection texts start from a fixed wording and send their numbers through
 * GroupDigits, so digits are grouped alike in all of them. Which parts appear depends on the
 * counter values alone.
 */
#include "generation/status_texts.h"

#include <cmath>

namespace {

constexpr char16_t kVariantCountLabel[] = u"Max возможных вариантов:   ";
constexpr char16_t kGeneratedLabel[] = u"Сгенерировано вариантов:   ";

} // namespace

// Digits come off the low end and are stored backwards, then the whole string is reversed. The
// space goes in only when another digit follows, so none can lead: 1234 is stored as "432 1" and
// comes out as "1 234". The loop body runs once even for 0, which gives "0".
Text GroupDigits(int64_t value) {
    // Work on the magnitude as unsigned so that the smallest int64 is safe.
    const bool negative = value < 0;
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    Text reversed;
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0)
            reversed.push_back(u' ');
        reversed.push_back(static_cast<char16_t>(u'0' + magnitude % 10));
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0);
    if (negative)
        reversed.push_back(u'-');
    return Text(reversed.rbegin(), reversed.rend());
}

Text VariantCountStatusText(double total) {
    Text text = kVariantCountLabel;
    if (!(total > 0)) // negative, 0, or not a number
        return text;
    // Testing the bound first also keeps infinity and huge doubles away from the int64_t cast
    // below.
    if (total > kLargestShownCount)
        return text + u"> 10^10";
    return text + GroupDigits(static_cast<int64_t>(std::trunc(total)));
}

Text GeneratedStatusText(int64_t accepted, int64_t attempts, bool skipSimilar) {
    Text text = kGeneratedLabel;
    const bool showNumbers = accepted >= 0;
    if (showNumbers)
        text += GroupDigits(accepted);
    if (skipSimilar) {
        text += u" / ";
        if (showNumbers)
            text += GroupDigits(attempts);
    }
    return text;
}

Text RejectionStatusText(int64_t accepted, int64_t outsideLengthLimits, int64_t similar,
                         int64_t withoutAllLinks) {
    // A negative count, meaning nothing counted yet, also gives an empty text here.
    if (accepted != 0)
        return {};
    const struct {
        int64_t count;
        const char16_t* what;
    } parts[] = {{outsideLengthLimits, u"не подошли по длине"},
                 {similar, u"отброшены как похожие"},
                 {withoutAllLinks, u"не вместили ссылки всех групп"}};
    Text text;
    for (const auto& part : parts) {
        if (part.count <= 0)
            continue;
        // The opening goes to the first part actually written, not the first in the table, so a
        // run with only similar rejections still gets it.
        text += text.empty() ? u"Ни один вариант не принят: " : u"; ";
        text += part.what;
        text += u" — ";
        text += GroupDigits(part.count);
    }
    if (!text.empty())
        text += u".";
    return text;
}
