/*
 * Turns the saving options into one call of the result writers and maps each way that can fail to
 * a message number. The options, the list, the encoding and the folders are settled first, so a
 * return before the subfolder step leaves the disk untouched. Control then goes to the numbered
 * series or to the single file, and savedAsUtf8 can become true only after that writer has
 * returned success.
 */
#include "output/auto_save.h"

#include "output/result_files.h"
#include "platform/text_file.h"
#include "resources/string_ids.h"

#include <filesystem>
#include <system_error>

namespace {

bool IsDirectory(const std::string& path) {
    // The overload with an error code does not throw: a missing path or a failed query gives
    // false.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

} // namespace

int AutoSaveResults(const SavingOptions& options, ResultTextsView results, TextView projectPath,
                    SaveProgress* progress, bool* savedAsUtf8) {
    if (savedAsUtf8 != nullptr)
        *savedAsUtf8 = false;
    if (!options.AutoSave)
        return 0;
    // A run without results keeps what the last run saved.
    if (results.empty())
        return Ids::kNothingToSave;

    const Text separator = EffectiveSeparator(options.Separator);
    // One character the code page cannot hold, in a result or in the separator, moves the whole
    // save to UTF-8, so a series never mixes encodings.
    const bool switchToUtf8 = CountUnrepresentable(results, separator, options.Encoding) > 0;
    const TextEncoding encoding = switchToUtf8 ? TextEncoding::Utf8 : options.Encoding;
    const FileNameParts parts = SplitFileNameFormat(options.FileNameFormat);

    std::string folder = PathFromText(options.TargetFolder);
    if (folder.empty() || !IsDirectory(folder))
        return Ids::kAutoSaveNoFolder;

    if (options.ProjectNameSubfolders) {
        folder = JoinPath(folder, ProjectName(projectPath));
        if (!IsDirectory(folder)) {
            std::error_code error;
            std::filesystem::create_directories(folder, error);
            // The folder's presence decides, not the error code, so a folder that something else
            // created meanwhile is accepted.
            if (!IsDirectory(folder))
                return Ids::kAutoSaveNoSubfolder;
        }
    }

    if (options.ToMultipleFiles) {
        if (!SaveResultsToManyFiles(folder, results, separator, parts.Prefix, parts.Suffix,
                                    PreviousSeries::Delete, encoding, progress))
            return Ids::kAutoSaveManyFilesFailed;
    } else {
        // A format of a lone "*" names no file; the file then gets the name
        // the numbered series uses without its number.
        Text name = parts.Prefix + parts.Suffix;
        if (name.empty())
            name = u"result.txt";
        if (!SaveResultsToOneFile(JoinPath(folder, name), results, separator, encoding, progress))
            return Ids::kAutoSaveOneFileFailed;
    }
    if (savedAsUtf8 != nullptr)
        *savedAsUtf8 = switchToUtf8;
    return 0;
}
