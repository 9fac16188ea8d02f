/*
 * Turns the fault of an open or a save into the message to show, and words the question about
 * unsaved changes.
 */
#include "project/project_result.h"

#include "project/project_paths.h"
#include "project/project_state.h"

Text ProjectResult::Message() const {
    switch (fault) {
    case ProjectFault::None:
        return {};
    case ProjectFault::CannotReadProject:
    case ProjectFault::MalformedProject:
    case ProjectFault::MissingElement:
    case ProjectFault::BadTemplateName:
    case ProjectFault::CannotReadTemplate:
        return kProjectLoadFailedMessage;
    case ProjectFault::NoFolder:
    case ProjectFault::TemplateWouldReplaceProject:
    case ProjectFault::CannotBuildDocument:
    case ProjectFault::CannotWriteProject:
    case ProjectFault::CannotWriteTemplate:
        return kProjectSaveFailedMessage;
    }
    // Reached only if fault holds a value that is no enumerator, since each case above returns.
    return {};
}

Text SaveChangesQuestion(const std::string& projectPath) {
    // The extension stays here, unlike in the window title: "/a/b.zor" is asked about as "b.zor".
    const Text name = IsUntitledProject(projectPath) ? Text(kUntitledProjectName)
                                                     : Utf8ToText(FileNamePart(projectPath));
    return u"Сохранить изменения для " + name + u"?";
}
