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

struct ProjectState {
    std::string Path{kUntitledProjectPath}; // file system path (UTF-8), or "Untitled"
    Text TemplateText;
    GenerationSettings Settings;
};

// What a save or an open remembers to tell later whether the project
// changed: everything but the path.
struct SavedProjectState {
    Text TemplateText;
    GenerationSettings Settings;
};
