#include "cli/cli_options.h"

#include "cli/cli_io.h"

#include <charconv>

std::optional<std::string> ArgumentCursor::Value(const std::string& name) {
    if (AtEnd()) {
        UsageError("у параметра " + name + " нет значения");
        return std::nullopt;
    }
    return Take();
}

std::optional<AutoCorrectionOptions> ParseRuleBits(const std::string& bits) {
    if (bits.size() != AutoCorrectionOptions::kCount)
        return std::nullopt;
    std::array<bool, AutoCorrectionOptions::kCount> flags{};
    for (size_t i = 0; i < bits.size(); ++i) {
        if (bits[i] != '0' && bits[i] != '1')
            return std::nullopt;
        flags[i] = bits[i] == '1';
    }
    return AutoCorrectionOptions::FromArray(flags);
}

std::optional<int> ParseCount(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 0)
        return std::nullopt;
    return value;
}

int UsageError(const std::string& message) {
    PrintError("verbosa-cli: " + message);
    PrintError(std::string_view("Подробнее: verbosa-cli --help"));
    return 2;
}
