/*
 * Splits a subcommand's words into options and operands and parses the values they carry.
 * ArgumentCursor expects AtEnd before each Take, and Value for an option that needs one; a
 * position, the current word and a pending "=value" are shared between these calls. A pending
 * value left unread becomes a usage error at the next AtEnd, Take or Finish, after which AtEnd
 * stops the loop and Finish returns 2. Among the parsing helpers, ParseFormatValue prints its own
 * error, while ParseRuleBits and ParseCount leave that to the caller.
 */
#include "cli/cli_options.h"

#include "cli/cli_io.h"

#include <charconv>

namespace {

constexpr std::string_view kEndOfOptions = "--";

bool LooksLikeOption(const std::string& word) {
    return word.size() > 1 && word[0] == '-';
}

} // namespace

bool ArgumentCursor::AtEnd() {
    CheckInlineValueRead();
    // Only the first "--" is dropped: for `-- -x --` the operands are "-x" and "--".
    if (!failed_ && !afterEndOfOptions_ && next_ < args_.size() && args_[next_] == kEndOfOptions) {
        afterEndOfOptions_ = true;
        ++next_;
    }
    return failed_ || next_ >= args_.size();
}

// AtEnd() must have returned false just before, as the index is not checked here. The returned
// reference is to current_, so its text changes with the next Take().
const std::string& ArgumentCursor::Take() {
    CheckInlineValueRead();
    current_ = args_[next_++];
    isOption_ = !afterEndOfOptions_ && LooksLikeOption(current_);
    // Only a long option carries its value after "=": "-o=x" stays one word.
    if (isOption_ && current_.starts_with("--")) {
        // Splits at the first "=", so "--name=a=b" gives "--name" with the value "a=b", and
        // "--name=" gives an empty value rather than a missing one.
        const size_t equals = current_.find('=');
        if (equals != std::string::npos) {
            inlineValue_ = current_.substr(equals + 1);
            current_.resize(equals);
        }
    }
    return current_;
}

std::optional<std::string> ArgumentCursor::Value(const std::string& name) {
    if (inlineValue_) {
        std::optional<std::string> value = std::move(inlineValue_);
        // Moving from an optional leaves it engaged, so without this reset the next check would
        // report the value as unread.
        inlineValue_.reset();
        return value;
    }
    if (next_ >= args_.size()) {
        UsageError("у параметра " + name + " нет значения");
        failed_ = true;
        return std::nullopt;
    }
    // Taken as it stands, so even "--" or "-x" right after the option is its value.
    return args_[next_++];
}

// Take() calls this before overwriting current_, which therefore still names the option at fault:
// "--flag" for "--flag=1".
void ArgumentCursor::CheckInlineValueRead() {
    if (!inlineValue_ || failed_)
        return;
    UsageError("параметр " + current_ + " не принимает значения");
    inlineValue_.reset();
    failed_ = true;
}

int ArgumentCursor::Finish() {
    CheckInlineValueRead();
    return failed_ ? 2 : 0;
}

bool AsksForHelp(const Arguments& args) {
    for (const std::string& arg : args) {
        // Words are compared without knowing which are option values, so a value spelled "-h" also
        // counts as a request.
        if (arg == kEndOfOptions)
            return false;
        if (arg == "--help" || arg == "-h")
            return true;
    }
    return false;
}

std::string CommandHelp(std::string_view programHelp, std::string_view command) {
    // A command's section starts at the line "  COMMAND ..." and takes the
    // lines indented deeper, and further lines of the same command, up to
    // the next command or an empty line.
    const auto namesCommand = [&](std::string_view line) {
        // Requiring a space or the line's end after the name keeps "check" from matching
        // "checker".
        return line.starts_with("  ") && line.substr(2).starts_with(command) &&
               (line.size() == 2 + command.size() || line[2 + command.size()] == ' ');
    };
    std::string section;
    bool inside = false;
    size_t start = 0;
    while (start < programHelp.size()) {
        size_t end = programHelp.find('\n', start);
        if (end == std::string_view::npos)
            end = programHelp.size();
        const std::string_view line = programHelp.substr(start, end - start);
        start = end + 1;
        if (namesCommand(line)) {
            inside = true;
        } else if (inside && (line.empty() || (line.size() > 2 && line[2] != ' '))) {
            break;
        }
        if (inside) {
            section += line;
            section += '\n';
        }
    }
    if (section.empty())
        return {};
    return "Использование: verbosa-cli " + std::string(command) + " [ПАРАМЕТРЫ]\n\n" + section +
           "\n"
           "  -                      вместо имени файла: стандартный ввод\n"
           "  --ПАРАМЕТР=ЗНАЧЕНИЕ    то же, что --ПАРАМЕТР ЗНАЧЕНИЕ\n"
           "  --                     конец параметров: дальше только имена файлов\n"
           "  -h, --help             эта справка\n";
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

bool ParseFormatValue(const std::string& value, std::optional<TableFormat>& format) {
    if (value == "text")
        format.reset();
    else if (value == "csv")
        format = TableFormat::Csv;
    else if (value == "json")
        format = TableFormat::Json;
    else
        return UsageError("--format ждёт text, csv или json") == 0;
    return true;
}

std::optional<int> ParseCount(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars accepts no leading space or "+", stops at the first non-digit ("12x" leaves ptr
    // on "x") and reports 2147483648 as out of range; "-1" parses and is refused by the sign test.
    if (text.empty() || ec != std::errc() || ptr != end || value < 0)
        return std::nullopt;
    return value;
}

int UsageError(const std::string& message) {
    PrintError("verbosa-cli: " + message);
    PrintError(std::string_view("Подробнее: verbosa-cli --help"));
    return 2;
}
