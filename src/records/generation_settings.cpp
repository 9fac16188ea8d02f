// Number conversions of the settings' text fields. The fields keep what the
// user typed ("Max", "Unlimited", digits, or nothing) and become numbers only
// when a job starts.

#include "records/generation_settings.h"

namespace {

constexpr char16_t kMaxText[] = u"Max";
constexpr char16_t kMinAboveMaxMessage[] = u"Минимальная длина строки больше максимальной.";

int ConvertMaximum(TextView text) {
    return text == kUnlimitedLengthText ? kUnlimitedNumber : ConvertNumberText(text);
}

} // namespace

int ConvertNumberText(TextView text) {
    long long value = 0;
    for (char16_t ch : text) {
        if (ch < u'0' || ch > u'9')
            break;
        value = value * 10 + (ch - u'0');
        if (value >= kUnlimitedNumber)
            return kUnlimitedNumber;
    }
    return static_cast<int>(value);
}

LengthLimitValues LengthLimits(const GenerationSettings& settings) {
    if (!settings.AllowedLength)
        return {};
    // An empty field stands for "0" in both boxes (ConvertNumberText gives 0).
    return {true, ConvertNumberText(settings.AllowedLengthFrom),
            ConvertMaximum(settings.AllowedLengthTo)};
}

int RequestedCount(const GenerationSettings& settings) {
    return settings.VersionCount == kMaxText ? kUnlimitedNumber
                                             : ConvertNumberText(settings.VersionCount);
}

LengthLimitsCheck CheckLengthLimits(TextView fromText, TextView toText) {
    const int minimum = ConvertNumberText(fromText);
    const int maximum = ConvertMaximum(toText);
    if (maximum < minimum)
        return {false, kMinAboveMaxMessage};
    return {};
}

LengthLimitsCheck CheckLengthLimits(const GenerationSettings& settings) {
    return CheckLengthLimits(settings.AllowedLengthFrom, settings.AllowedLengthTo);
}
