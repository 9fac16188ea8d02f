#pragma once
// The template check shared by check, preprocess and generate: runs the
// user-facing check and prints a fault as "error CODE POSITION" on stdout
// with the Russian message on stderr.

#include "platform/text.h"
#include "platform/text_file.h"

#include <optional>
#include <string>

// Formats a variant count: whole digits below 10^15, else printf "%.6e".
std::string FormatCount(double count);

// Checks a template read from a file in `templateFolder` (empty: none). On
// success returns the processed text (CR LF line breaks); on a fault prints
// it and returns nothing: "error CODE POSITION" on stdout, and on stderr the
// message after "FILE:LINE:COLUMN: " when the fault has a place (`fileName`
// as given, "-" for stdin; line and column from 1, in characters). With
// allowUndefined an undefined variable counts as answered "No" and passes.
std::optional<Text> CheckAndPreprocess(TextView templateText, bool allowUndefined,
                                       const std::string& templateFolder,
                                       const std::string& fileName);

// The line and column (from 1, in characters) of an editor position of a
// text, where a line break (CR LF, CR or LF) counts as one character.
struct TextLocation {
    int line = 1;
    int column = 1;
};
TextLocation LocateEditorPosition(TextView text, int position);

// Reads a template file, "-" for stdin (lone LF line breaks become CR LF);
// prints a Russian message and returns nothing when it cannot be read, and a
// warning when its bytes were damaged.
std::optional<Text> ReadTemplateFile(const std::string& path);

// "verbosa-cli: файл PATH: байты, недопустимые в UTF-8, заменены …" on stderr.
void WarnAboutDamage(const DamagedFile& file);
