// The two toolbars: one for the template and links pages, one for the
// results page, with text under 32 × 32 images; only the one that belongs to
// the current page is shown. Their texts and images come from the command
// table; here is only which buttons each has, in order.

#include "ui/kit/command_ids.h"
#include "ui/kit/toolbar_icons.h"
#include "ui/kit/ui_strings.h"
#include "ui/main_window/command_table.h"
#include "ui/main_window/main_frame.h"

#include <QAction>
#include <QToolBar>

QAction* CMainFrame::ToolbarAction(int commandId) const {
    const auto found = m_toolbarActions.find(commandId);
    return found == m_toolbarActions.end() ? nullptr : found->second;
}

QToolBar* CMainFrame::NewToolbar(const QString& name, std::initializer_list<int> buttons) {
    auto* toolbar = new QToolBar(name, this);
    toolbar->setObjectName(name);
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setIconSize(QSize(32, 32));
    toolbar->toggleViewAction()->setVisible(false);
    for (int id : buttons) {
        // Both toolbars have the save, about and help buttons; they are one
        // action each, shared.
        QAction* action = ToolbarAction(id);
        if (!action) {
            const MainCommand& command = *FindCommand(Commands(), id);
            const ToolbarButtonLook& look = *command.toolbarButton;
            action = NewCommandAction(command, UiStringLine(look.textsId, look.line));
            action->setIcon(MakeToolbarIcon(look.icon));
            m_toolbarActions[id] = action;
        }
        toolbar->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, toolbar);
    return toolbar;
}

void CMainFrame::CreateToolbars() {
    m_templateToolbar =
        NewToolbar(QStringLiteral("templateToolbar"),
                   {Cmd::kToolbarSaveProject, Cmd::kCheckSyntax, Cmd::kToolbarSynonyms,
                    Cmd::kGenerate, Cmd::kAbout, Cmd::kToolbarHelp});
    m_resultsToolbar =
        NewToolbar(QStringLiteral("resultsToolbar"),
                   {Cmd::kToolbarSaveProject, Cmd::kDeleteSimilar, Cmd::kShuffle,
                    Cmd::kCheckUniqueness, Cmd::kStop, Cmd::kAbout, Cmd::kToolbarHelp});
    m_resultsToolbar->hide();
}

void CMainFrame::ShowToolbarFor(Page page) {
    const bool results = page == ResultsPage;
    m_templateToolbar->setVisible(!results);
    m_resultsToolbar->setVisible(results);
}
