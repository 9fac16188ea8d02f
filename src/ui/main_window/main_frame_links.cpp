// The links page's share of Generate: the question asked before a run when
// a link group would make every text fail: it has no link, or none of its
// anchors can occur in the template's variants.

#include "links/link_groups.h"
#include "ui/kit/message_box.h"
#include "ui/kit/ui_strings.h"
#include "ui/links/links_strings.h"
#include "ui/main_window/main_frame.h"

bool CMainFrame::ConfirmLinkGroupsCanPass(const Text& templateText) {
    const GenerationSettings& settings = m_project.State().Settings;
    if (!settings.InsertLinks)
        return true;
    QString question;
    if (const int group = FindGroupRejectingEveryText(settings.LinkGroups, settings.LinkLines);
        group >= 0)
        question = FormatNumber(UiString(LinkIds::kGroupRejectsEveryText), group + 1);
    else if (const int anchorless = FindGroupWithoutPossibleAnchors(
                 settings.LinkGroups, settings.LinkLines, templateText);
             anchorless >= 0)
        question = FormatNumber(UiString(LinkIds::kGroupAnchorsNeverOccur), anchorless + 1);
    if (question.isEmpty())
        return true;
    return AskQuestion(this, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning) ==
           QMessageBox::Yes;
}
