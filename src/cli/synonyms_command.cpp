// verbosa-cli synonyms FILE: the template with every word that has synonyms
// turned into a choice group (or into a variable), as the group mode leaves
// it after "Добавить все найденные" and "Применить".

#include "cli/cli_io.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/template_check.h"
#include "platform/file_errors.h"
#include "platform/text_file.h"
#include "synonyms/dictionary_loading.h"
#include "synonyms/synonym_group_mode.h"
#include "synonyms/synonym_paths.h"

#include <algorithm>
#include <filesystem>

namespace {

// The initial values are what holds when an option is absent, so they have to agree with the
// defaults printed in the help text.
struct SynonymsOptions {
    std::string path;
    std::vector<std::string> dictionaries;
    bool standard = true;
    bool recent = true;
    GroupOutput output = GroupOutput::InText;
    SynonymFindSettings find{true, kDefaultMaxAlternatives};
};

// Returns 0 to go on, or the exit code to leave with; in that case the options may be half filled.
// Options and the file name can come in any order. A repeated option overrides the earlier one,
// except --dictionary, which adds to the list.
int ParseSynonymsOptions(const Arguments& args, SynonymsOptions& options) {
    ArgumentCursor cursor(args);
    while (!cursor.AtEnd()) {
        const std::string arg = cursor.Take();
        // The cursor is asked instead of looking for a leading dash, because "-" means standard
        // input and after "--" even a name such as "-x" is a file.
        if (!cursor.IsOption()) {
            if (!options.path.empty())
                return UsageError("лишний аргумент " + arg);
            options.path = arg;
        } else if (arg == "--forms" || arg == "--max") {
            const auto value = cursor.Value(arg);
            if (!value)
                return 2;
            if (arg == "--max") {
                const auto count = ParseCount(*value);
                if (!count)
                    return UsageError("неверное значение --max: " + *value);
                options.find.maxAlternatives = *count;
            } else if (*value == "on" || *value == "off") {
                // Only --forms gets this far, since --max was dealt with in the branch above.
                options.find.forms = *value == "on";
            } else {
                return UsageError("неверное значение --forms: " + *value);
            }
        } else if (arg == "--dictionary" || arg == "--into") {
            const auto value = cursor.Value(arg);
            if (!value)
                return 2;
            if (arg == "--dictionary")
                options.dictionaries.push_back(*value);
            else if (*value == "text")
                options.output = GroupOutput::InText;
            else if (*value == "variables")
                options.output = GroupOutput::Variables;
            else
                return UsageError("неверное значение --into: " + *value);
        } else if (arg == "--no-standard") {
            options.standard = false;
        } else if (arg == "--no-recent") {
            options.recent = false;
        } else {
            return UsageError("неизвестный параметр " + arg);
        }
    }
    // A complaint of the cursor itself comes before the check for a missing file name.
    if (const int usage = cursor.Finish(); usage != 0)
        return usage;
    if (options.path.empty())
        return UsageError("не указан файл шаблона");
    // The standard input can be read once.
    const auto fromStdin =
        std::count(options.dictionaries.begin(), options.dictionaries.end(), std::string("-")) +
        (options.path == "-" ? 1 : 0);
    // "synonyms - --dictionary -" counts 1 + 1 = 2 and is refused; the second reader would find
    // the input already used up.
    if (fromStdin > 1)
        return UsageError("стандартный ввод («-») можно указать только один раз");
    return 0;
}

// Why a file named as a dictionary could not be read: what stands at the
// path, or the reason of the read.
std::string UnreadableReason(const std::string& path) {
    // The file is read again only to learn the reason, as the status of a source says no more than
    // that it could not be opened.
    std::string bytes;
    const FileReadStatus read = ReadFileBytesLimited(path, bytes);
    if (read.fault == ReadFault::NotRegularFile) {
        const Text kind = FileKindReason(path);
        if (!kind.empty())
            return TextToUtf8(kind);
    }
    // The second read may succeed where the first one failed, for the file can change in between;
    // a general reason is given then.
    return TextToUtf8(read.ok() ? Text(u"ошибка чтения") : ReadFaultReason(read));
}

// Any status but kSourceCannotOpen is reported as a bad format. That includes kSourceUsable, which
// is what remains when a source passed the examination and its loading failed.
void PrintSourceError(const std::string& what, const std::string& path, int status) {
    PrintError("verbosa-cli: " + what + " " + path + ": " +
               (status == kSourceCannotOpen ? "не удалось открыть файл: " + UnreadableReason(path)
                                            : std::string("некорректный формат словаря")));
}

// Loads the sources the options name; prints the first failure and
// returns false.
bool LoadSources(const SynonymsOptions& options, SynonymStore& store) {
    // Dictionaries are loaded in the order of the command line and before the standard one. After
    // a failure the store keeps what was loaded so far, so the caller has to give it up.
    for (const auto& path : options.dictionaries) {
        // A dictionary is read by its path: stdin goes through a file.
        StdinAsFile copy;
        if (path == "-" && !copy.Make())
            return false;
        DictionarySource source;
        source.path = path == "-" ? copy.Path() : path;
        ExamineSource(0, source);
        // The examination sets the status, and loading is tried only for a usable source.
        if (source.status != kSourceUsable || !LoadUserDictionary(store, source, {})) {
            PrintSourceError("словарь", path, source.status);
            return false;
        }
    }
    if (options.standard) {
        const std::string path = StandardDictionaryPath();
        if (!LoadStandardDictionary(store, path, {})) {
            // The loader gives no status of its own, so this one is passed to have the reason
            // looked up from the file.
            PrintSourceError("стандартный словарь", path, kSourceCannotOpen);
            return false;
        }
    }
    store.SetRecentDisabled(!options.recent);
    if (options.recent) {
        const std::string path = RecentListPath();
        // With an error code exists() does not throw. A path that cannot be examined gives false
        // and so counts as a missing list.
        std::error_code ec;
        // A missing list is an empty one.
        if (std::filesystem::exists(path, ec) && !LoadRecentList(store, path, {})) {
            PrintSourceError("список недавно использованных синонимов", path, kSourceCannotOpen);
            return false;
        }
    }
    return true;
}

} // namespace

// The template is read before the dictionaries, so an unreadable template is reported without
// loading them. Nothing goes to standard output until the whole result is ready.
int RunSynonymsCommand(const Arguments& args) {
    SynonymsOptions options;
    if (const int status = ParseSynonymsOptions(args, options); status != 0)
        return status;
    const auto text = ReadTemplateFile(options.path);
    if (!text)
        return 1;
    SynonymStore store;
    // The settings have to be in the store before AddAllFound searches it.
    store.SetFindSettings(options.find);
    if (!LoadSources(options, store))
        return 1;
    // Missing word forms bring only a message: the run goes on and its exit code does not change.
    if (!LoadWordForms(store))
        PrintError("verbosa-cli: " + TextToUtf8(MissingWordFormsMessage()));
    SynonymGroupMode mode;
    mode.Open(store, *text);
    mode.AddAllFound();
    // The text and the list are both taken from the mode, since the groups were collected over its
    // working text and not over the text as read.
    const Text output = options.output == GroupOutput::Variables
                            ? SynonymGroupMode::IntoVariables(mode.WorkingText(), mode.List())
                            : SynonymGroupMode::IntoText(mode.WorkingText(), mode.List());
    WriteStdoutText(output, TextEncoding::Utf8);
    return FinishStdout() ? 0 : 1;
}
