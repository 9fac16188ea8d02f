#include "project/project_result.h"

#include "project/project_paths.h"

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
    return {};
}

Text SaveChangesQuestion(const std::string& projectPath) {
    return u"Сохранить изменения для " + Utf8ToText(FileNamePart(projectPath)) + u"?";
}
