/*
 * Cuts the names shown to the user out of a project path, and joins two fixed file names to the
 * platform's data folders.
 */
#include "project/project_paths.h"

#include "platform/data_paths.h"
#include "project/project_state.h"

std::string FileNamePart(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

Text ProjectTitleName(std::string_view path) {
    if (IsUntitledProject(path))
        return kUntitledProjectName;
    // The folder goes first, so a dot in a folder name is not taken for an extension: "/a.b/c"
    // gives "c".
    std::string name = FileNamePart(path);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot != 0)
        name.resize(dot);
    return Utf8ToText(name);
}

Text ProjectWindowTitle(std::string_view path, TextView applicationTitle) {
    return ProjectTitleName(path) + u" - " + Text(applicationTitle);
}

std::string DefaultsFilePath() {
    return JoinPath(UserDataDir(), "default.xml");
}

std::string DefaultTemplatePath() {
    return JoinPath(ReadOnlyDataDir(), "DefaultText.txt");
}
