// The two toolbars: one for the template and links pages, one for the
// results page, with text under 32 × 32 images; only the one that belongs to
// the current page is shown.

#include "ui/kit/command_ids.h"
#include "ui/main_window/main_frame.h"
#include "ui/kit/toolbar_icons.h"
#include "ui/kit/ui_strings.h"

#include <QAction>
#include <QToolBar>

namespace {

struct ToolbarButton {
    int commandId;
    ToolbarIcon icon;
};

constexpr ToolbarButton kTemplateButtons[] = {{Cmd::kToolbarSaveProject, ToolbarIcon::SaveProject},
                                           {Cmd::kCheckSyntax, ToolbarIcon::CheckSyntax},
                                           {Cmd::kToolbarSynonyms, ToolbarIcon::Synonyms},
                                           {Cmd::kGenerate, ToolbarIcon::Generate},
                                           {Cmd::kAbout, ToolbarIcon::About},
                                           {Cmd::kToolbarHelp, ToolbarIcon::Help}};

constexpr ToolbarButton kResultsButtons[] = {{Cmd::kToolbarSaveProject, ToolbarIcon::SaveProject},
                                          {Cmd::kDeleteSimilar, ToolbarIcon::DeleteSimilar},
                                          {Cmd::kShuffle, ToolbarIcon::Shuffle},
                                          {Cmd::kStop, ToolbarIcon::Stop},
                                          {Cmd::kAbout, ToolbarIcon::About},
                                          {Cmd::kToolbarHelp, ToolbarIcon::Help}};

} // namespace

QAction* CMainFrame::ToolbarAction(int commandId) const {
    const auto found = m_toolbarActions.find(commandId);
    return found == m_toolbarActions.end() ? nullptr : found->second;
}

void CMainFrame::CreateToolbars() {
    auto build = [this](const QString& name, int textsId, const auto& buttons) {
        auto* toolbar = new QToolBar(name, this);
        toolbar->setObjectName(name);
        toolbar->setMovable(false);
        toolbar->setFloatable(false);
        toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        toolbar->setIconSize(QSize(32, 32));
        toolbar->toggleViewAction()->setVisible(false);
        int line = 0;
        for (const ToolbarButton& button : buttons) {
            // Both toolbars have the save, about and help buttons; they are
            // one action each, shared.
            QAction* action = ToolbarAction(button.commandId);
            if (!action) {
                action = new QAction(MakeToolbarIcon(button.icon), UiStringLine(textsId, line), this);
                const int id = button.commandId;
                connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
                m_toolbarActions[id] = action;
            }
            toolbar->addAction(action);
            ++line;
        }
        addToolBar(Qt::TopToolBarArea, toolbar);
        return toolbar;
    };
    m_templateToolbar =
        build(QStringLiteral("templateToolbar"), Ids::kToolbarTemplateTexts, kTemplateButtons);
    m_resultsToolbar =
        build(QStringLiteral("resultsToolbar"), Ids::kToolbarResultsTexts, kResultsButtons);
    // The synonyms button toggles the highlighting and names what it will do.
    QAction* synonyms = ToolbarAction(Cmd::kToolbarSynonyms);
    synonyms->setCheckable(true);
    synonyms->setText(UiString(Ids::kButtonShowSynonyms));
    m_resultsToolbar->hide();
}

void CMainFrame::ShowToolbarFor(Page page) {
    const bool results = page == ResultsPage;
    m_templateToolbar->setVisible(!results);
    m_resultsToolbar->setVisible(results);
}
