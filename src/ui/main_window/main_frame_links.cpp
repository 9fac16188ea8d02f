// The links page's share of Generate: the question asked before a run when
// a link group would make every text fail.

#include "links/link_groups.h"
#include "ui/kit/message_box.h"
#include "ui/kit/ui_strings.h"
#include "ui/links/links_strings.h"
#include "ui/main_window/main_frame.h"

bool CMainFrame::ConfirmLinkGroupsCanPass() {
    const GenerationSettings& settings = m_project.State().Settings;
    if (!settings.InsertLinks)
        return true;
    const int group = FindGroupRejectingEveryText(settings.LinkGroups, settings.LinkLines);
    if (group < 0)
        return true;
    const QString question = FormatNumber(UiString(LinkIds::kGroupRejectsEveryText), group + 1);
    return AskQuestion(this, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning) ==
           QMessageBox::Yes;
}
