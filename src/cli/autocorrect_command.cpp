// verbosa-cli autocorrect [--rules BITS] [-]: corrects the UTF-8 text on stdin.

#include "cli/cli_io.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "postprocess/autocorrect.h"

// Options are settled before stdin is touched, so a usage error (status 2) reads no input;
// unreadable input or a failed write gives 1. A repeated --rules replaces the earlier one.
int RunAutocorrectCommand(const Arguments& args) {
    AutoCorrectionOptions options;
    ArgumentCursor cursor(args);
    while (!cursor.AtEnd()) {
        const std::string& arg = cursor.Take();
        if (!cursor.IsOption()) {
            // "-" names the standard input the text is read from anyway.
            if (arg != "-")
                return UsageError("лишний аргумент " + arg + " (текст читается из stdin)");
        } else if (arg == "--rules") {
            const auto bits = cursor.Value(arg);
            if (!bits)
                return 2;
            const auto rules = ParseRuleBits(*bits);
            if (!rules)
                return UsageError("--rules ждёт девять символов 0 или 1, например 111111111");
            options = *rules;
        } else {
            return UsageError("неизвестный параметр " + arg);
        }
    }
    if (const int usage = cursor.Finish(); usage != 0)
        return usage;
    const std::optional<std::string> input = ReadAllStdin();
    if (!input)
        return 1;
    // A leading UTF-8 byte order mark is cut off so that it does not become part of the text: EF
    // BB BF 41 becomes 41. The view borrows from `input`, which outlives it.
    std::string_view bytes(*input);
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    Text text = Utf8ToText(bytes);
    AutoCorrectText(options, text);
    // The result can be ignored because FinishStdout also reports a write that failed earlier.
    WriteStdoutText(text, TextEncoding::Utf8);
    return FinishStdout() ? 0 : 1;
}
