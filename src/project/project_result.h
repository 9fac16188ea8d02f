#pragma once
// The outcome of saving or opening a project, with the message the window
// shows for it and a more precise reason for the command line.

#include "platform/text.h"

#include <string>

enum class ProjectFault {
    None,
    // Opening
    CannotReadProject,  // the project file cannot be read
    MalformedProject,   // not an XML document
    MissingElement,     // a required element is missing
    BadTemplateName,    // the stored template file name is not a plain file name
    CannotReadTemplate, // the template text file cannot be read
    // Saving
    NoFolder,                    // the path names no folder
    TemplateWouldReplaceProject, // the template file would overwrite the project file
    CannotBuildDocument,         // the settings do not form a project document
    CannotWriteProject,          // the project file cannot be written
    CannotWriteTemplate,         // the template text file cannot be written
};

inline constexpr char16_t kProjectLoadFailedMessage[] = u"Невозможно загрузить проект.";
inline constexpr char16_t kProjectSaveFailedMessage[] = u"Невозможно сохранить проект.";
inline constexpr char16_t kProjectSavedMessage[] = u"Проект сохранен успешно.";
inline constexpr char16_t kSaveProjectBeforeExitQuestion[] =
    u"Вы хотите сохранить проект перед выходом?";

struct ProjectResult {
    ProjectFault fault = ProjectFault::None;
    Text detail; // why, in Russian; empty on success

    bool ok() const { return fault == ProjectFault::None; }
    explicit operator bool() const { return ok(); }

    // The message box text: "Невозможно загрузить проект." for a failed
    // open, "Невозможно сохранить проект." for a failed save, empty on
    // success (Save As adds its own success message).
    Text Message() const;
};

// "Сохранить изменения для <file name>?", asked before a new project
// replaces a modified one.
Text SaveChangesQuestion(const std::string& projectPath);
