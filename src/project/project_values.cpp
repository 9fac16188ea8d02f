/*
 * Converts option values to project file text and back; the readers report no error but settle on
 * a fallback value for text they do not recognize.
 */
#include "project/project_values.h"

#include "platform/blank_chars.h"

#include <algorithm>
#include <limits>
#include <string>

Text SwitchText(bool on) {
    return on ? u"1" : u"0";
}

bool ReadSwitch(TextView text) {
    // Empty or unknown text counts as on, so even "false" gives true.
    return text != u"0";
}

Text GenerationTypeText(int type) {
    return type == 1 ? u"random" : u"series";
}

int ReadGenerationType(TextView text) {
    return text == u"random" ? 1 : 0;
}

Text ChooseMethodText(int method) {
    return method == 1 ? u"random" : u"order";
}

int ReadChooseMethod(TextView text) {
    return text == u"random" ? 1 : 0;
}

Text RemoveOptionText(RemoveMethod method) {
    return method == RemoveMethod::ExactMatches ? u"exact" : u"shingles";
}

RemoveMethod ReadRemoveOption(TextView text) {
    return text == u"exact" ? RemoveMethod::ExactMatches : RemoveMethod::Shingles;
}

Text IntegerText(int32_t value) {
    return AsciiToText(std::to_string(value));
}

int32_t ReadLeadingInteger(TextView text) {
    size_t i = 0;
    while (i < text.size() && IsAsciiWhiteSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // One past the largest int32_t, so that the magnitude of -2147483648 still fits.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t value = 0;
    // Capping after each digit keeps the product far inside 64 bits, however long the number is.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - u'0'), kLimit);
    if (negative)
        return static_cast<int32_t>(-value);
    // Without a minus sign the cap is one too large: 2147483648 becomes 2147483647.
    return static_cast<int32_t>(std::min<int64_t>(value, kLimit - 1));
}
