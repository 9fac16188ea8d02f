#pragma once
// How results are saved: the separator written after every text and the
// auto-save settings. Held by the main window, stored in the settings store
// under "GUI Settings", edited by the saving options dialog.

#include "platform/text.h"
#include "platform/text_file.h"

struct SavingOptions {
    Text Separator = u"<br><br>";         // "Separating string"
    bool AutoSave = false;                // "Automatically save result"
    bool ToMultipleFiles = false;         // "To multiple file"
    bool ProjectNameSubfolders = false;   // "Auto create project name subfolders"
    Text TargetFolder;                    // "Target folder"
    Text FileNameFormat = u"Result*.txt"; // "File name format"
    // The encoding of result files: Windows-1251 as the program has always
    // written, or UTF-8 for texts that Windows-1251 cannot hold.
    TextEncoding Encoding = TextEncoding::Cp1251;

    bool operator==(const SavingOptions&) const = default;
};

// The default file name format, also used for an empty stored one.
inline constexpr char16_t kDefaultFileNameFormat[] = u"Result*.txt";

// Applies the load-time rule: an empty file name format becomes the default.
void NormalizeLoadedSavingOptions(SavingOptions& options);

// The separator as written: every "<br>" (exact, case-sensitive) becomes
// CR LF; everything else stays as it is.
Text EffectiveSeparator(TextView separator);

// A file name format split at its first "*": what comes before and after.
// A format without "*" is all prefix.
struct FileNameParts {
    Text Prefix;
    Text Suffix;
};
FileNameParts SplitFileNameFormat(TextView format);

// The check of the saving options dialog's "Ok": 0 when the options may be
// stored, else the message number to show (113: the auto-save folder does not
// exist; 117: the file name format is empty). Only checked with auto-save on.
int ValidateSavingOptions(const SavingOptions& options);
