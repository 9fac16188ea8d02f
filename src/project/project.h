#pragma once
// The project of the main window: its state, the copy taken at the last
// save or open, and the project life cycle (save, open, new, defaults, the
// start of the program).
//
// A project is two files side by side: the project document "name.zor"
// (settings and link lines) and the template text "name.txt" (Windows-1251;
// UTF-8, declared in the document, when the texts hold characters that code
// page lacks).
// Every file is replaced atomically, so a failed save never leaves a damaged
// file in place of a good one. Opening reads into a working copy and adopts
// it only when everything was read, so a failed open changes nothing.
//
// Owned by the main window and used on its thread only. The window copies
// its controls into State() before a save, New and closing, and back after
// an open, New and the start of the program.

#include "platform/text_file.h"
#include "project/project_result.h"
#include "project/project_state.h"

#include <optional>
#include <string>

class CProject {
public:
    // A fresh project with the built-in defaults.
    CProject();

    ProjectState& State() { return m_state; }
    const ProjectState& State() const { return m_state; }
    const std::string& Path() const { return m_state.Path; }
    bool IsUntitled() const { return IsUntitledProject(m_state.Path); }
    // The folder of the project file, where relative include names of the
    // template are looked up first; empty for an untitled project.
    std::string TemplateFolder() const;

    // Writes the project document and the template text beside it, then
    // adopts the path (".zor" appended when the file name has no "."). On
    // failure the path and the modified mark stay as they were.
    ProjectResult SaveProject(const std::string& path);

    // Reads a project document and its template text; adopts them only when
    // both were read.
    ProjectResult LoadProject(const std::string& path);

    // Writes the current options into the defaults file; needs exactly two
    // link groups. Failures are silent for the window; the flag is for tests.
    bool WriteDefaultsFile() const;

    // Resets the project, then takes the options (not the link lines) from
    // the defaults file when it can be read. False when it could not, in
    // which case the built-in defaults stand.
    bool ReadDefaultsFile();

    // The built-in defaults: empty template, default settings, two default
    // link groups without line lists, "Untitled".
    void ResetProject();

    // True when the state differs from what the last save or open left, and
    // from then on until the next RememberSavedState.
    bool IsProjectModified();
    void RememberSavedState();

    // New ("Новый проект"): the defaults file, or the built-in defaults.
    void StartNewProject();

    // The start of the program: opens the path given on the command line
    // (double quotes removed) or, without one, `lastProject`. When that
    // fails: the defaults as for New, with the text of `defaultTemplatePath`
    // as the template when it can be read. Returns whether a project file
    // was opened; when the project named on the command line could not be,
    // `commandLineFault` (if given) receives why, for the user to be told.
    bool OpenAtStart(std::string commandLine, const std::string& lastProject,
                     const std::string& defaultTemplatePath,
                     ProjectResult* commandLineFault = nullptr);

    // Closing asks about saving when the project changed or was never saved.
    bool NeedsSaveQuestionOnClose() { return IsProjectModified() || IsUntitled(); }

    // "<project name> - <application title>".
    Text WindowTitle(TextView applicationTitle) const;

    // The template file of the last open, when its bytes were damaged (read
    // with U+FFFD in their place, see DecodeTextFileBytes); else none. Worth
    // a warning that names the file.
    const std::optional<DamagedFile>& DamagedTemplate() const { return m_damagedTemplate; }

private:
    ProjectState m_state;
    std::optional<DamagedFile> m_damagedTemplate;
    SavedProjectState m_saved;
    bool m_modified = false;
};
