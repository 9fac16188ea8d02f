// verbosa-cli check FILE and verbosa-cli preprocess FILE.

#include "cli/cli_io.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/template_check.h"
#include "template/preprocessor_includes.h"
#include "template/variant_generator.h"

namespace {

struct CheckOptions {
    std::string path;
    bool allowUndefined = false;
};

// Returns 0 or the usage status 2. One path is required, and "-" can serve as it because
// IsOption() is false for it.
int ParseCheckOptions(const Arguments& args, CheckOptions& options) {
    ArgumentCursor cursor(args);
    while (!cursor.AtEnd()) {
        const std::string& arg = cursor.Take();
        if (!cursor.IsOption()) {
            if (!options.path.empty())
                return UsageError("лишний аргумент " + arg);
            options.path = arg;
        } else if (arg == "--allow-undefined") {
            options.allowUndefined = true;
        } else {
            return UsageError("неизвестный параметр " + arg);
        }
    }
    // Catches a value given to the flag: `--allow-undefined=1` sets the flag, then the next
    // AtEnd() prints the error and ends the loop, and only Finish() tells that apart from a normal
    // end.
    if (const int usage = cursor.Finish(); usage != 0)
        return usage;
    if (options.path.empty())
        return UsageError("не указан файл шаблона");
    return 0;
}

// Reads, checks and preprocesses the template named by the arguments.
std::optional<Text> ProcessedTemplate(const Arguments& args, int& status) {
    CheckOptions options;
    status = ParseCheckOptions(args, options);
    if (status != 0)
        return std::nullopt;
    const auto text = ReadTemplateFile(options.path);
    // Set ahead of the two steps that may fail and cleared only when a processed text exists, so
    // an empty result comes with a non-zero status that callers return as it is.
    status = 1;
    if (!text)
        return std::nullopt;
    auto processed = CheckAndPreprocess(*text, options.allowUndefined,
                                        IncludeFolderOf(options.path), options.path);
    if (processed)
        status = 0;
    return processed;
}

} // namespace

int RunCheckCommand(const Arguments& args) {
    int status = 0;
    const auto processed = ProcessedTemplate(args, status);
    if (!processed)
        return status;
    VariantGenerator generator;
    // An error position reported here relates to the preprocessed text, not to the file as
    // written.
    const PrepareResult prepared = generator.Prepare(*processed);
    if (prepared.errorCode != 0) {
        // The check parses the processed text too, so this is not expected.
        WriteStdout("error " + std::to_string(prepared.errorCode) + " " +
                    std::to_string(prepared.errorPosition) + "\n");
        return 1;
    }
    WriteStdout("ok " + FormatCount(prepared.count) + "\n");
    return FinishStdout() ? 0 : 1;
}

// Goes through the same check as RunCheckCommand, so a template that fails it is not written out,
// but skips the variant count.
int RunPreprocessCommand(const Arguments& args) {
    int status = 0;
    const auto processed = ProcessedTemplate(args, status);
    if (!processed)
        return status;
    WriteStdoutText(*processed, TextEncoding::Utf8);
    return FinishStdout() ? 0 : 1;
}
