#pragma once
// Small helpers for reading subcommand options.

#include "cli/commands.h"
#include "postprocess/autocorrection_options.h"

#include <optional>
#include <string>

// Walks the arguments of one subcommand; an option's value is the next word.
class ArgumentCursor {
public:
    explicit ArgumentCursor(const Arguments& args) : args_(args) {}
    bool AtEnd() const { return next_ >= args_.size(); }
    const std::string& Take() { return args_[next_++]; }
    // The value after option `name`; prints a usage message when it is missing.
    std::optional<std::string> Value(const std::string& name);

private:
    const Arguments& args_;
    size_t next_ = 0;
};

// Nine "0"/"1" characters in the order of the autocorrection switches.
std::optional<AutoCorrectionOptions> ParseRuleBits(const std::string& bits);

// A whole non-negative decimal number that fits in 31 bits.
std::optional<int> ParseCount(const std::string& text);

// Prints "verbosa-cli: <message>" and the hint to --help; returns 2.
int UsageError(const std::string& message);
