#pragma once
// Small helpers for reading subcommand options.

#include "cli/commands.h"
#include "output/result_table.h"
#include "postprocess/autocorrection_options.h"

#include <optional>
#include <string>
#include <string_view>

// Walks the arguments of one subcommand. An option's value is the next word,
// or the rest of the same word after "=" ("--count=5"); "--" ends the
// options, and every word after it is an operand even when it starts with
// "-". A command reads its words in a loop:
//
//   ArgumentCursor cursor(args);
//   while (!cursor.AtEnd()) {
//       const std::string arg = cursor.Take();
//       if (!cursor.IsOption()) { ...an operand... }
//       else if (arg == "--flag") { ... }
//       else if (arg == "--name") { const auto v = cursor.Value(arg); ... }
//       else return UsageError("неизвестный параметр " + arg);
//   }
//   if (const int usage = cursor.Finish(); usage != 0) return usage;
class ArgumentCursor {
public:
    explicit ArgumentCursor(const Arguments& args) : args_(args) {}
    // True after the last word, and once the cursor has printed a usage error.
    bool AtEnd();
    // The next word; of "--name=value" the "--name", its value kept for Value().
    const std::string& Take();
    // True when the word last taken is an option: it starts with "-", is
    // not "-" alone (standard input) and stands before any "--".
    bool IsOption() const { return isOption_; }
    // The value of option `name`: the part after "=", else the next word;
    // prints a usage message when it is missing.
    std::optional<std::string> Value(const std::string& name);
    // 2 when a usage error was printed (a value given to an option that
    // takes none), else 0. Called after the loop.
    int Finish();

private:
    // Reports "=value" left unread by the option before it.
    void CheckInlineValueRead();

    const Arguments& args_;
    size_t next_ = 0;
    std::string current_;
    std::optional<std::string> inlineValue_;
    bool isOption_ = false;
    bool afterEndOfOptions_ = false;
    bool failed_ = false;
};

// True when the words of a command ask for its help: "--help" or "-h" among
// its options (before any "--").
bool AsksForHelp(const Arguments& args);

// The help of one command: a usage line, then the command's own lines of the
// program's help `programHelp` (from the line that names the command to the
// next command's), then the conventions every command shares. Empty when
// the help names no such command.
std::string CommandHelp(std::string_view programHelp, std::string_view command);

// Nine "0"/"1" characters in the order of the autocorrection switches.
std::optional<AutoCorrectionOptions> ParseRuleBits(const std::string& bits);

// The value of --format: text (nothing) or a table format; false, after
// the usage message, for any other value.
bool ParseFormatValue(const std::string& value, std::optional<TableFormat>& format);

// A whole non-negative decimal number that fits in 31 bits.
std::optional<int> ParseCount(const std::string& text);

// Prints "verbosa-cli: <message>" and the hint to --help; returns 2.
int UsageError(const std::string& message);
