// The defaults file and the ways a project starts: built-in defaults, the
// options the program last closed with, and the project opened at start.

#include "platform/text_file.h"
#include "project/project.h"
#include "project/project_document.h"
#include "project/project_fields.h"
#include "project/project_pages.h"
#include "project/project_paths.h"

#include <algorithm>

namespace {

constexpr size_t kLinkGroupCount = 2; // the links page always shows two groups

// Exactly two option records, as the links page expects: extra ones are
// dropped, a missing one copies the global options of the first.
void KeepTwoGroups(std::vector<LinkGroupOptions>& groups) {
    if (groups.size() > kLinkGroupCount)
        groups.resize(kLinkGroupCount);
    while (groups.size() < kLinkGroupCount) {
        LinkGroupOptions added;
        if (!groups.empty()) {
            const LinkGroupOptions& first = groups.front();
            added.PutLinksInLastParagraphOnly = first.PutLinksInLastParagraphOnly;
            added.DoNotAllowLinksWithIdenticalUrls = first.DoNotAllowLinksWithIdenticalUrls;
            added.DoNotAllowLinksWithIdenticalAnchors = first.DoNotAllowLinksWithIdenticalAnchors;
            added.SkipTextsNotMatchedAllTotalLinksNumbers =
                first.SkipTextsNotMatchedAllTotalLinksNumbers;
            added.MinSymbolsBetweenLinks = first.MinSymbolsBetweenLinks;
        }
        groups.push_back(added);
    }
}

} // namespace

bool CProject::WriteDefaultsFile() const {
    const GenerationSettings& settings = m_state.Settings;
    if (settings.LinkGroups.size() != kLinkGroupCount)
        return false;
    ProjectDocument document;
    const std::vector<std::vector<Text>> noLines(kLinkGroupCount);
    return document.AddRoot(kProjectRoot, {}) && WriteTextPage(document, settings) &&
           WriteLinksPage(document, noLines, settings.LinkGroups) &&
           document.Save(DefaultsFilePath());
}

bool CProject::ReadDefaultsFile() {
    ResetProject();
    GenerationSettings settings;
    settings.LinkGroups.clear();
    settings.LinkLines.clear();
    std::vector<std::vector<Text>> ignoredLines;
    ProjectDocument document;
    if (!document.Load(DefaultsFilePath()) || !ReadTextPage(document, settings) ||
        !ReadLinksPage(document, settings.LinkGroups, ignoredLines))
        return false;
    KeepTwoGroups(settings.LinkGroups);
    settings.LinkLines = std::move(m_state.Settings.LinkLines);
    m_state.Settings = std::move(settings);
    RememberSavedState();
    return true;
}

void CProject::ResetProject() {
    m_state.TemplateText.clear();
    m_damagedTemplate.reset();
    GenerationSettings defaults;
    defaults.LinkGroups.assign(kLinkGroupCount, LinkGroupOptions{});
    defaults.LinkLines.clear();
    m_state.Settings = std::move(defaults);
    m_state.DataTable = {};
    m_state.Path = std::string(kUntitledProjectPath);
    RememberSavedState();
}

void CProject::StartNewProject() {
    if (!ReadDefaultsFile())
        ResetProject();
}

bool CProject::OpenAtStart(std::string commandLine, const std::string& lastProject,
                           const std::string& defaultTemplatePath,
                           ProjectResult* commandLineFault) {
    commandLine.erase(std::remove(commandLine.begin(), commandLine.end(), '"'), commandLine.end());
    const std::string& path = commandLine.empty() ? lastProject : commandLine;
    const ProjectResult loaded = LoadProject(path);
    if (loaded)
        return true;
    if (commandLineFault != nullptr && !commandLine.empty())
        *commandLineFault = loaded;
    StartNewProject();
    Text text;
    if (ReadTextFile(defaultTemplatePath, text) == kReadOk) {
        // The default text is where an untouched project starts from, not a
        // change to offer for saving.
        m_state.TemplateText = std::move(text);
        RememberSavedState();
    }
    return false;
}
