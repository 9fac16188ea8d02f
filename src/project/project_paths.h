#pragma once
// Names derived from a project path: the window title, the project's own
// files, and where the defaults live.

#include "platform/text.h"

#include <string>
#include <string_view>

// The part after the last "/" (the whole path when there is none).
std::string FileNamePart(std::string_view path);

// The project name shown in the window title: "Без имени" for a project
// never saved, else the file-name part cut before its last "." unless that
// "." is its first character (".zor" stays ".zor"). The auto-save subfolder has a
// name of its own, which also refuses "." and "..".
Text ProjectTitleName(std::string_view path);

// The name a project never saved is shown by.
inline constexpr char16_t kUntitledProjectName[] = u"Без имени";

// "<project name> - <application title>".
Text ProjectWindowTitle(std::string_view path, TextView applicationTitle);

// "default.xml" in the per-user data folder: the options in force when the
// program last closed, which seed every new project.
std::string DefaultsFilePath();

// "DefaultText.txt" among the program's read-only data: the template shown
// at the first start.
std::string DefaultTemplatePath();
