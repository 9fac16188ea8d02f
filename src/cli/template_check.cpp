#include "cli/template_check.h"

#include "cli/cli_io.h"
#include "platform/text_file.h"
#include "template/check_template.h"

#include <cmath>
#include <cstdio>

std::string FormatCount(double count) {
    char buffer[64];
    if (std::fabs(count) < 1e15)
        std::snprintf(buffer, sizeof buffer, "%.0f", count);
    else
        std::snprintf(buffer, sizeof buffer, "%.6e", count);
    return buffer;
}

std::optional<Text> CheckAndPreprocess(TextView templateText, bool allowUndefined) {
    const TemplateCheck check = CheckTemplate(
        templateText, allowUndefined ? UndefinedVariableAnswer::No : UndefinedVariableAnswer::Yes);
    if (check.Passed())
        return check.processedText;
    WriteStdout("error " + std::to_string(check.result.code) + " " +
                std::to_string(check.result.position) + "\n");
    FlushStdout();
    // "Yes" selects the variable without a message; the command line still
    // says what is wrong.
    PrintError(check.result.code == 119 || check.message.empty() ? CheckMessage(check.result)
                                                                 : check.message);
    return std::nullopt;
}

Text WithCrLfLineBreaks(TextView text) {
    Text out;
    out.reserve(text.size() + text.size() / 32);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            out += u'\r';
        out += text[i];
    }
    return out;
}

std::optional<Text> ReadTemplateFile(const std::string& path) {
    Text text;
    const FileReadStatus read = ReadTextFileLimited(path, text);
    if (read.ok())
        return WithCrLfLineBreaks(text);
    PrintError("verbosa-cli: " +
               std::string(read.Code() == kReadCannotOpen ? "не удалось открыть файл "
                                                          : "ошибка чтения файла ") +
               path + ": " + TextToUtf8(ReadFaultReason(read)));
    return std::nullopt;
}
