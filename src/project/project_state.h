#pragma once
// The state a project keeps: its path, its template text and its settings
// (text and general options, autocorrection switches, similarity options,
// link group options and link lines).

#include "platform/text.h"
#include "records/generation_settings.h"

#include <string>
#include <string_view>

// The path of a project that has never been saved or opened.
inline constexpr std::string_view kUntitledProjectPath = "Untitled";

inline bool IsUntitledProject(std::string_view path) {
    return path == kUntitledProjectPath;
}

// The data table a project's runs take their rows from (pages from a data
// table), with the key column and the secret its keyed rows draw from.
// The most texts a run makes for one row of a data table.
inline constexpr int kMaxTextsPerRow = 1000;

struct ProjectDataTable {
    // File system path (UTF-8) as the program opens it; the project file
    // stores it relative to its own folder. Empty: no table attached.
    std::string Path;
    Text KeyColumn;      // empty: rows drawn secure random
    int TextsPerRow = 1; // 1 to kMaxTextsPerRow
    // 64 hexadecimal digits made on the first keyed run and kept while the
    // project lives, also when the table is detached, so that attaching it
    // again gives the same texts. Empty until then.
    std::string Secret;

    bool Attached() const { return !Path.empty(); }
    bool operator==(const ProjectDataTable&) const = default;
};

struct ProjectState {
    std::string Path{kUntitledProjectPath}; // file system path (UTF-8), or "Untitled"
    Text TemplateText;
    GenerationSettings Settings;
    ProjectDataTable DataTable;
};

// What a save or an open remembers to tell later whether the project
// changed: everything but the path.
struct SavedProjectState {
    Text TemplateText;
    GenerationSettings Settings;
    ProjectDataTable DataTable;
};
