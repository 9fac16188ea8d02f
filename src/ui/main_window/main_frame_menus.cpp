// The main window's menu bar: the order of the items in each menu (their
// texts, keys and images come from the command table), the recent projects
// submenu and menu 315, the results page's four saves.

#include "ui/kit/command_ids.h"
#include "ui/kit/ui_strings.h"
#include "ui/main_window/command_table.h"
#include "ui/main_window/main_frame.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

// Builds the menu bar from left to right, so the order of the calls is the order on screen. Lists
// of command ids become actions through AddMenuItems, while the results menu makes actions of its
// own with other texts. The recent projects submenu is filled here and again whenever
// UpdateRecentMenu is called. Opening a top-level menu refreshes the command states first.
void CMainFrame::CreateMenus() {
    auto addMenu = [this](int titleId, std::initializer_list<int> items) {
        QMenu* menu = menuBar()->addMenu(UiString(titleId));
        AddMenuItems(menu, items);
        return menu;
    };
    QMenu* file = addMenu(Ids::kMenuFile, {Cmd::kNewProject, Cmd::kOpenProject, Cmd::kSaveProject,
                                           Cmd::kSaveProjectAs});
    // The File menu is filled in two calls so that this submenu lands between Save As and the
    // first separator. It must exist, and the stored list must be read, before UpdateRecentMenu
    // runs.
    m_recentMenu = file->addMenu(UiString(Ids::kMenuRecentProjects));
    m_recent.Read();
    UpdateRecentMenu();
    AddMenuItems(file, {kSeparator, Cmd::kFormulaWizard, Cmd::kFolderCheck, Cmd::kInsertLinks,
                        kSeparator, Cmd::kSaveResults, Cmd::kSaveResultsToFiles,
                        Cmd::kSavingOptions, kSeparator, Cmd::kExit});
    QMenu* edit =
        addMenu(Ids::kMenuEdit, {Cmd::kUndo, Cmd::kRedo, kSeparator, Cmd::kCut, Cmd::kCopy,
                                 Cmd::kPaste, Cmd::kDelete, kSeparator, Cmd::kFind, Cmd::kReplace});
    QMenu* generation =
        addMenu(Ids::kMenuGeneration, {Cmd::kCheckSyntax, Cmd::kGenerate, Cmd::kStop});
    AddMenuItems(generation, {kSeparator, Cmd::kEstimateUniqueness, Cmd::kDataTable});
    // Called here to place its menu after Generation, and before the loop below, which connects
    // m_resultsSaveMenu.
    CreateResultsSaveMenu();
    QMenu* synonyms =
        addMenu(Ids::kMenuSynonyms, {Cmd::kToggleSynonyms, Cmd::kGroupMode, Cmd::kDictionaries});
    QMenu* help = addMenu(Ids::kMenuHelp, {Cmd::kHelp, kSeparator, Cmd::kWebSite, Cmd::kSupportMail,
                                           kSeparator, Cmd::kAbout});

    for (QMenu* menu : {file, edit, generation, m_resultsSaveMenu, synonyms, help})
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
}

void CMainFrame::AddMenuItems(QMenu* menu, std::initializer_list<int> items) {
    for (int id : items) {
        // kSeparator shares the list with command ids, so it must differ from all of them.
        if (id == kSeparator)
            menu->addSeparator();
        else
            menu->addAction(Action(id));
    }
}

void CMainFrame::CreateResultsSaveMenu() {
    m_resultsSaveMenu = menuBar()->addMenu(UiString(Ids::kPageResults));
    for (int id : {Cmd::kSaveSelected, Cmd::kSaveResults, Cmd::kSaveSelectedToFiles,
                   Cmd::kSaveResultsToFiles}) {
        // The keys are the results page's own shortcuts; the texts only show them.
        const MainCommand& command = *FindCommand(Commands(), id);
        m_resultsSaveMenu->addAction(NewCommandAction(command, UiString(command.resultsMenuText)));
    }
    AddUniquenessMenuItems();
    // The menu keeps its place in the bar but starts hidden.
    m_resultsSaveMenu->menuAction()->setVisible(false);
}

void CMainFrame::UpdateRecentMenu() {
    m_recentMenu->clear();
    int number = 0;
    for (const QString& path : m_recent.Paths()) {
        ++number;
        // "&1 name.zor" with the whole path as the tip.
        QAction* action = m_recentMenu->addAction(
            QStringLiteral("&%1 %2").arg(number).arg(QFileInfo(path).fileName()));
        action->setToolTip(path);
        action->setStatusTip(path);
        // The path is captured by value because the action fires long after the loop's reference
        // has gone.
        connect(action, &QAction::triggered, this, [this, path] { OpenRecentProject(path); });
    }
    // Qt menus don't show their actions' tips unless this is switched on.
    m_recentMenu->setToolTipsVisible(true);
    m_recentMenu->setEnabled(!m_recent.Paths().isEmpty());
}
