/*
 * Turns saving options as stored or typed into what saving needs: a usable name format, real line
 * breaks in the separator, a name prefix and suffix, and a verdict on whether the options may be
 * kept.
 */
#include "output/saving_options.h"

#include "platform/text_file.h"
#include "resources/string_ids.h"

#include <filesystem>
#include <system_error>

void NormalizeLoadedSavingOptions(SavingOptions& options) {
    if (options.FileNameFormat.empty())
        options.FileNameFormat = kDefaultFileNameFormat;
}

Text EffectiveSeparator(TextView separator) {
    constexpr TextView kLineBreakTag = u"<br>";
    Text out;
    out.reserve(separator.size());
    size_t from = 0;
    for (;;) {
        const size_t at = separator.find(kLineBreakTag, from);
        if (at == TextView::npos)
            break;
        out.append(separator.substr(from, at - from));
        out.append(u"\r\n");
        // Continuing after the tag handles adjacent tags: "a<br><br>b" gives "a", CR LF, an empty
        // piece, CR LF, "b".
        from = at + kLineBreakTag.size();
    }
    out.append(separator.substr(from));
    return out;
}

FileNameParts SplitFileNameFormat(TextView format) {
    const size_t star = format.find(u'*');
    if (star == TextView::npos)
        return {Text(format), Text()};
    // Later stars stay in the suffix: "a*b*c" gives "a" and "b*c".
    return {Text(format.substr(0, star)), Text(format.substr(star + 1))};
}

int ValidateSavingOptions(const SavingOptions& options) {
    if (!options.AutoSave)
        return 0;
    // With an error code, is_directory returns false instead of throwing.
    std::error_code error;
    if (options.TargetFolder.empty() ||
        !std::filesystem::is_directory(PathFromText(options.TargetFolder), error))
        return Ids::kAutoSaveNoFolder;
    if (options.FileNameFormat.empty())
        return Ids::kBadFileNameFormat;
    return 0;
}
