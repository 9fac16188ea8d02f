/*
 * Runs the template check for the command line and turns its outcome into processed text or
 * printed messages. Templates read here are decoded and given CR LF line breaks, whether they come
 * from a stream or a file. On a fault, the selection start that the check reports is converted to
 * a line and column for the message. Damaged bytes bring a warning, not a failure.
 */
#include "cli/template_check.h"

#include "cli/cli_io.h"
#include "platform/text_file.h"
#include "template/check_template.h"
#include "template/preprocessor_text.h"

#include <cmath>
#include <cstdio>

// Below 10^15 a double holds whole numbers exactly, so the digits can be shown in full: 1234567
// gives "1234567", while 2.5e15 gives "2.500000e+15".
std::string FormatCount(double count) {
    char buffer[64];
    if (std::fabs(count) < 1e15)
        std::snprintf(buffer, sizeof buffer, "%.0f", count);
    else
        std::snprintf(buffer, sizeof buffer, "%.6e", count);
    return buffer;
}

TextLocation LocateEditorPosition(TextView text, int position) {
    TextLocation location;
    int editor = 0;
    for (size_t i = 0; i < text.size() && editor < position; ++i, ++editor) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            ++location.line;
            location.column = 1;
        } else if (c < 0xDC00 || c > 0xDFFF) {
            // The second half of a surrogate pair is no character of its own.
            ++location.column;
        }
    }
    return location;
}

std::optional<Text> CheckAndPreprocess(TextView templateText, bool allowUndefined,
                                       const std::string& templateFolder,
                                       const std::string& fileName) {
    const TemplateCheck check = CheckTemplate(
        templateText, allowUndefined ? UndefinedVariableAnswer::No : UndefinedVariableAnswer::Yes,
        templateFolder);
    // Comes before the pass test, so damage is reported for a template that passes too.
    for (const DamagedFile& file : check.damagedFiles)
        WarnAboutDamage(file);
    if (check.Passed())
        return check.processedText;
    WriteStdout("error " + std::to_string(check.result.code) + " " +
                std::to_string(check.result.position) + "\n");
    // Sends the code line out before the message goes to stderr, so the two keep their order when
    // both reach one terminal.
    FlushStdout();
    // "Yes" selects the variable without a message; the command line still
    // says what is wrong.
    const Text message = check.result.code == 119 || check.message.empty()
                             ? CheckMessage(check.result)
                             : check.message;
    if (!check.HasSelection()) {
        PrintError(message);
        return std::nullopt;
    }
    // The place first, as compilers print it, so that an editor can go there.
    const TextLocation at = LocateEditorPosition(templateText, check.selectionStart);
    PrintError(fileName + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " +
               TextToUtf8(message));
    return std::nullopt;
}

void WarnAboutDamage(const DamagedFile& file) {
    PrintError(u"verbosa-cli: " + TextDamageWarning(u"файл " + Utf8ToText(file.path), file.damage));
}

std::optional<Text> ReadTemplateFile(const std::string& path) {
    if (NamesStream(path)) {
        const std::optional<std::string> bytes = ReadAllStream(path);
        if (!bytes)
            return std::nullopt;
        TextDamage damage;
        const Text text = DecodeTextFileBytes(*bytes, &damage);
        if (damage.any())
            PrintError(u"verbosa-cli: " + TextDamageWarning(NamesStandardInput(path)
                                                                ? Text(u"стандартный ввод")
                                                                : u"файл " + Utf8ToText(path),
                                                            damage));
        return WithCrLfLineBreaks(text);
    }
    Text text;
    const FileReadStatus read = ReadTextFileLimited(path, text);
    if (read.ok()) {
        if (read.damage.any())
            WarnAboutDamage({path, read.damage});
        return WithCrLfLineBreaks(text);
    }
    // Only a failure to open has its own wording; other faults are reported as read errors.
    PrintError("verbosa-cli: " +
               std::string(read.Code() == kReadCannotOpen ? "не удалось открыть файл "
                                                          : "ошибка чтения файла ") +
               path + ": " + TextToUtf8(ReadFaultReason(read)));
    return std::nullopt;
}
