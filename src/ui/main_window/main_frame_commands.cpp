// The main window's menu, keyboard shortcuts, command routing and the
// enabling rules of every command.

#include "platform/data_paths.h"
#include "ui/synonyms/synonyms_controller.h"
#include "ui/main_window/about_dlg.h"
#include "ui/kit/command_ids.h"
#include "ui/main_window/main_frame.h"
#include "ui/kit/message_box.h"
#include "ui/main_window/options_strip.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/result_list_model.h"
#include "ui/kit/results_page_seam.h"
#include "ui/kit/template_editor_seam.h"
#include "ui/kit/ui_strings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QShortcut>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <algorithm>

namespace {

QString WebSiteAddress() {
    return QStringLiteral(VERBOSA_SITE_URL);
}

QString SupportAddress() {
    return QStringLiteral(VERBOSA_SUPPORT_MAIL);
}

} // namespace

QAction* CMainFrame::AddAction(int commandId, int textId, const QKeySequence& shortcut) {
    auto* action = new QAction(UiString(textId), this);
    action->setData(commandId);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [this, commandId] { RunCommand(commandId); });
    m_actions[commandId] = action;
    return action;
}

QAction* CMainFrame::Action(int commandId) const {
    const auto found = m_actions.find(commandId);
    return found == m_actions.end() ? nullptr : found->second;
}

void CMainFrame::CreateActions() {
    // Ctrl+S and Ctrl+C mean different things on different pages; they are
    // window shortcuts of their own (CreateShortcuts) and only shown here.
    AddAction(Cmd::kNewProject, Ids::kMenuNewProject);
    AddAction(Cmd::kOpenProject, Ids::kMenuOpenProject, QKeySequence(Qt::CTRL | Qt::Key_O));
    AddAction(Cmd::kSaveProject, Ids::kMenuSaveProject);
    AddAction(Cmd::kSaveProjectAs, Ids::kMenuSaveProjectAs);
    AddAction(Cmd::kFormulaWizard, Ids::kMenuFormulaWizard, QKeySequence(Qt::CTRL | Qt::Key_W));
    AddAction(Cmd::kFolderCheck, Ids::kMenuFolderCheck, QKeySequence(Qt::CTRL | Qt::Key_U));
    AddAction(Cmd::kInsertLinks, Ids::kMenuInsertLinks)->setCheckable(true);
    AddAction(Cmd::kSaveResults, Ids::kMenuSaveResults);
    AddAction(Cmd::kSaveResultsToFiles, Ids::kMenuSaveResultsToFiles);
    AddAction(Cmd::kSavingOptions, Ids::kMenuSavingOptions);
    AddAction(Cmd::kExit, Ids::kMenuExit);

    AddAction(Cmd::kCut, Ids::kMenuCut);
    AddAction(Cmd::kCopy, Ids::kMenuCopy);
    AddAction(Cmd::kPaste, Ids::kMenuPaste);
    AddAction(Cmd::kDelete, Ids::kMenuDelete);
    // The template editor undoes and redoes by itself while it has the
    // focus; the menu items reach its history from anywhere on its page.
    AddAction(Cmd::kUndo, Ids::kMenuUndo)
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)});
    AddAction(Cmd::kRedo, Ids::kMenuRedo)
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    AddAction(Cmd::kFind, Ids::kMenuFind, QKeySequence(Qt::CTRL | Qt::Key_F));
    AddAction(Cmd::kReplace, Ids::kMenuReplace, QKeySequence(Qt::CTRL | Qt::Key_H));

    QAction* synonyms =
        AddAction(Cmd::kToggleSynonyms, Ids::kMenuShowSynonyms, QKeySequence(Qt::CTRL | Qt::Key_E));
    synonyms->setText(UiString(Ids::kMenuShowSynonyms) + QStringLiteral("\tCtrl+E"));
    AddAction(Cmd::kGroupMode, Ids::kMenuGroupMode, QKeySequence(Qt::CTRL | Qt::Key_M));
    AddAction(Cmd::kDictionaries, Ids::kMenuDictionaries);

    AddAction(Cmd::kCheckSyntax, Ids::kMenuCheckSyntax);
    AddAction(Cmd::kGenerate, Ids::kMenuGenerate)
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    // Escape stops a run; while none runs the action is disabled and the
    // key is left to whoever has the focus.
    AddAction(Cmd::kStop, Ids::kMenuStop, QKeySequence(Qt::Key_Escape));

    AddAction(Cmd::kHelp, Ids::kMenuHelpItem, QKeySequence(Qt::Key_F1));
    // Without a configured address the two items are left out of the menu
    // altogether rather than shown greyed.
    AddAction(Cmd::kWebSite, Ids::kMenuWebSite)->setVisible(!WebSiteAddress().isEmpty());
    AddAction(Cmd::kSupportMail, Ids::kMenuSupportMail)->setVisible(!SupportAddress().isEmpty());
    AddAction(Cmd::kAbout, Ids::kMenuAbout);
}

void CMainFrame::SetMenuImages() {
    // The menu items that carry images, drawn from the style's standard set.
    struct MenuImage {
        int commandId;
        QStyle::StandardPixmap pixmap;
    };
    static const MenuImage kImages[] = {
        {Cmd::kExit, QStyle::SP_DialogCloseButton},
        {Cmd::kFolderCheck, QStyle::SP_DirIcon},
        {Cmd::kOpenProject, QStyle::SP_DialogOpenButton},
        {Cmd::kHelp, QStyle::SP_DialogHelpButton},
        {Cmd::kFormulaWizard, QStyle::SP_FileDialogDetailedView},
        {Cmd::kDictionaries, QStyle::SP_FileDialogContentsView},
        {Cmd::kSupportMail, QStyle::SP_MessageBoxInformation},
        {Cmd::kSaveProject, QStyle::SP_DialogSaveButton},
        {Cmd::kWebSite, QStyle::SP_DriveNetIcon},
        {Cmd::kGroupMode, QStyle::SP_FileDialogListView},
    };
    for (const MenuImage& image : kImages)
        Action(image.commandId)->setIcon(style()->standardIcon(image.pixmap));
}

void CMainFrame::CreateMenus() {
    SetMenuImages();
    QMenu* file = menuBar()->addMenu(UiString(Ids::kMenuFile));
    for (int id : {Cmd::kNewProject, Cmd::kOpenProject, Cmd::kSaveProject, Cmd::kSaveProjectAs})
        file->addAction(Action(id));
    m_recentMenu = file->addMenu(UiString(Ids::kMenuRecentProjects));
    m_recent.Read();
    UpdateRecentMenu();
    file->addSeparator();
    file->addAction(Action(Cmd::kFormulaWizard));
    file->addAction(Action(Cmd::kFolderCheck));
    file->addAction(Action(Cmd::kInsertLinks));
    file->addSeparator();
    for (int id : {Cmd::kSaveResults, Cmd::kSaveResultsToFiles, Cmd::kSavingOptions})
        file->addAction(Action(id));
    file->addSeparator();
    file->addAction(Action(Cmd::kExit));

    QMenu* edit = menuBar()->addMenu(UiString(Ids::kMenuEdit));
    edit->addAction(Action(Cmd::kUndo));
    edit->addAction(Action(Cmd::kRedo));
    edit->addSeparator();
    for (int id : {Cmd::kCut, Cmd::kCopy, Cmd::kPaste, Cmd::kDelete})
        edit->addAction(Action(id));
    edit->addSeparator();
    edit->addAction(Action(Cmd::kFind));
    edit->addAction(Action(Cmd::kReplace));

    QMenu* generation = menuBar()->addMenu(UiString(Ids::kMenuGeneration));
    for (int id : {Cmd::kCheckSyntax, Cmd::kGenerate, Cmd::kStop})
        generation->addAction(Action(id));

    CreateResultsSaveMenu();

    QMenu* synonyms = menuBar()->addMenu(UiString(Ids::kMenuSynonyms));
    for (int id : {Cmd::kToggleSynonyms, Cmd::kGroupMode, Cmd::kDictionaries})
        synonyms->addAction(Action(id));

    QMenu* help = menuBar()->addMenu(UiString(Ids::kMenuHelp));
    help->addAction(Action(Cmd::kHelp));
    help->addSeparator();
    help->addAction(Action(Cmd::kWebSite));
    help->addAction(Action(Cmd::kSupportMail));
    help->addSeparator();
    help->addAction(Action(Cmd::kAbout));

    for (QMenu* menu : {file, edit, generation, m_resultsSaveMenu, synonyms, help})
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
}

void CMainFrame::CreateShortcuts() {
    auto add = [this](const QKeySequence& keys, auto slot) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, slot);
        return shortcut;
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] { StepTab(1); });
    add(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { StepTab(1); });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), [this] { StepTab(-1); });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), [this] { StepTab(-1); });
    add(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { StepTab(-1); });
    // The template editor types "}" and "]" with these keys and keeps them.
    add(QKeySequence(Qt::Key_F6), [this] { SwitchPane(1); });
    add(QKeySequence(Qt::SHIFT | Qt::Key_F6), [this] { SwitchPane(-1); });

    // Ctrl+S saves the project, except on the results page, where it saves
    // the selected rows.
    m_saveShortcut = add(QKeySequence(Qt::CTRL | Qt::Key_S), [this] {
        if (CurrentPage() == ResultsPage) {
            if (IsListReady() && !m_resultsPage->SelectedRows().empty() &&
                IsCommandEnabled(Cmd::kSaveSelected))
                RunCommand(Cmd::kSaveSelected);
        } else {
            RunCommand(Cmd::kSaveProject);
        }
    });
    // The results page's keys act only there; elsewhere the template
    // editor has its own Ctrl+A, Ctrl+C and Ctrl+D.
    auto addResults = [&](const QKeySequence& keys, int commandId) {
        QShortcut* shortcut = add(keys, [this, commandId] {
            if (IsListReady() && IsCommandEnabled(commandId))
                RunCommand(commandId);
        });
        shortcut->setProperty("keys", keys);
        m_resultsShortcuts.push_back(shortcut);
    };
    addResults(QKeySequence(Qt::CTRL | Qt::Key_A), Cmd::kSelectAll);
    addResults(QKeySequence(Qt::CTRL | Qt::Key_C), Cmd::kCopySelected);
    addResults(QKeySequence(Qt::CTRL | Qt::Key_Insert), Cmd::kCopySelected);
    addResults(QKeySequence(Qt::CTRL | Qt::Key_D), Cmd::kSaveSelectedToFiles);
}

bool CMainFrame::IsCommandEnabled(int commandId) const {
    const Page page = CurrentPage();
    const bool worker = IsWorkerRunning();
    const bool hasRows = !m_results->IsEmpty();
    QTextEdit* editor = m_editor->EditorWidget();
    const bool editable = !editor->isReadOnly();
    const bool editorSelection = editor->textCursor().hasSelection();
    const bool rowsSelected =
        m_resultsPage->Selection() && m_resultsPage->Selection()->hasSelection();
    switch (commandId) {
    case Cmd::kCut:
        return page == TemplatePage && editable && editorSelection;
    case Cmd::kCopy:
        if (page == ResultsPage)
            return rowsSelected && IsListReady();
        return page == TemplatePage && editable && editorSelection;
    case Cmd::kPaste:
    case Cmd::kFind:
    case Cmd::kReplace:
    case Cmd::kCheckSyntax:
        return page == TemplatePage;
    case Cmd::kDelete:
        return page == TemplatePage && editorSelection;
    case Cmd::kUndo:
        return page == TemplatePage && editable && editor->document()->isUndoAvailable();
    case Cmd::kRedo:
        return page == TemplatePage && editable && editor->document()->isRedoAvailable();
    case Cmd::kFormulaWizard:
        return page == TemplatePage;
    case Cmd::kGenerate:
        return !worker;
    case Cmd::kStop:
        // A task told to stop is only finishing the item in hand.
        return m_workerRunning.load();
    case Cmd::kCopySelected:
        return rowsSelected && IsListReady();
    case Cmd::kSaveSelected:
    case Cmd::kSaveSelectedToFiles:
        // A save reads the rows on a worker while the list stands still.
        return rowsSelected && !worker && IsListReady();
    case Cmd::kSelectAll:
    case Cmd::kSaveResults:
    case Cmd::kSaveResultsToFiles:
        return hasRows && !worker && IsListReady();
    case Cmd::kDeleteSimilar:
    case Cmd::kShuffle:
        return page == ResultsPage && hasRows && !worker;
    case Cmd::kToggleSynonyms:
    case Cmd::kToolbarSynonyms:
    case Cmd::kGroupMode:
        return !editor->document()->isEmpty();
    case Cmd::kWebSite:
        return !WebSiteAddress().isEmpty();
    case Cmd::kSupportMail:
        return !SupportAddress().isEmpty();
    default:
        return true;
    }
}

void CMainFrame::UpdateCommandStates() {
    for (auto& [id, action] : m_actions)
        action->setEnabled(IsCommandEnabled(id));
    for (auto& [id, action] : m_toolbarActions)
        action->setEnabled(IsCommandEnabled(id));
    for (QAction* action : m_resultsSaveMenu->actions())
        action->setEnabled(IsCommandEnabled(action->data().toInt()));
    m_resultsSaveMenu->menuAction()->setVisible(CurrentPage() == ResultsPage);
    QAction* links = Action(Cmd::kInsertLinks);
    links->setChecked(m_strip->InsertLinksCheck()->isChecked());
}

void CMainFrame::RunCommand(int commandId) {
    if (!IsCommandEnabled(commandId))
        return;
    QTextEdit* editor = m_editor->EditorWidget();
    switch (commandId) {
    case Cmd::kNewProject:
        NewProject();
        break;
    case Cmd::kOpenProject:
        OpenProject();
        break;
    case Cmd::kSaveProject:
    case Cmd::kToolbarSaveProject:
        SaveProject();
        break;
    case Cmd::kSaveProjectAs:
        SaveProjectAs();
        break;
    case Cmd::kInsertLinks:
        ToggleInsertLinks();
        break;
    case Cmd::kExit:
        close();
        break;
    case Cmd::kCut:
        editor->cut();
        break;
    case Cmd::kCopy:
        if (CurrentPage() == ResultsPage)
            CopySelectedRows();
        else
            editor->copy();
        break;
    case Cmd::kPaste:
        m_editor->PastePlainText();
        break;
    case Cmd::kDelete:
        editor->textCursor().removeSelectedText();
        break;
    case Cmd::kUndo:
        editor->undo();
        break;
    case Cmd::kRedo:
        editor->redo();
        break;
    case Cmd::kFind:
        m_editor->ShowFindDialog();
        break;
    case Cmd::kReplace:
        m_editor->ShowReplaceDialog();
        break;
    case Cmd::kHelp:
    case Cmd::kToolbarHelp:
        OpenHelp();
        break;
    case Cmd::kWebSite:
        OpenWebSite();
        break;
    case Cmd::kSupportMail:
        OpenSupportMail();
        break;
    case Cmd::kAbout:
        ShowAbout();
        break;
    case Cmd::kCheckSyntax:
        CheckSyntax();
        break;
    case Cmd::kToggleSynonyms:
    case Cmd::kToolbarSynonyms:
        m_synonyms->ToggleHighlight();
        break;
    case Cmd::kGroupMode:
        ShowPage(TemplatePage);
        m_synonyms->RunGroupMode();
        break;
    case Cmd::kDictionaries:
        m_synonyms->ShowDictionariesDialog();
        break;
    case Cmd::kGenerate:
        StartGeneration();
        break;
    case Cmd::kStop:
        StopGeneration();
        break;
    case Cmd::kCopySelected:
        CopySelectedRows();
        break;
    case Cmd::kSelectAll:
        SelectAllRows();
        break;
    case Cmd::kSaveResults:
        SaveAllResults();
        break;
    case Cmd::kSaveResultsToFiles:
        SaveResultsToFiles(false);
        break;
    case Cmd::kSaveSelected:
        SaveSelectedResults();
        break;
    case Cmd::kSaveSelectedToFiles:
        SaveResultsToFiles(true);
        break;
    case Cmd::kSavingOptions:
        OpenSavingOptions();
        break;
    case Cmd::kShuffle:
        ShuffleResults();
        break;
    case Cmd::kFolderCheck:
        OpenFolderCheck();
        break;
    case Cmd::kFormulaWizard:
        OpenFormulaWizard();
        break;
    case Cmd::kDeleteSimilar:
        DeleteSimilarResults();
        break;
    default:
        break;
    }
    UpdateCommandStates();
}

void CMainFrame::ToggleInsertLinks() {
    m_strip->InsertLinksCheck()->click();
}

void CMainFrame::CopySelectedRows() {
    const auto& rows = m_results->Rows();
    QString text;
    for (int row : m_resultsPage->SelectedRows())
        text += ToQString(rows[size_t(row)].Content) + QStringLiteral("\r\n\r\n");
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void CMainFrame::SelectAllRows() {
    m_resultsPage->SelectAllRows();
}

void CMainFrame::ShowAbout() {
    CAboutDlg dialog(WebSiteAddress(), this);
    dialog.exec();
}

// The manual is a set of HTML pages shipped with the program's read-only
// data; the desktop's browser shows them.
void CMainFrame::OpenHelp() {
    const QString path = FromPath(JoinPath(ReadOnlyDataDir(), "manual/index.html"));
    if (!QFileInfo::exists(path)) {
        ShowWarning(this, FormatText(UiString(Ids::kHelpFileMissing), path));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        ShowWarning(this, FormatText(UiString(Ids::kHelpNotOpened), path));
}

void CMainFrame::OpenWebSite() {
    QDesktopServices::openUrl(QUrl(WebSiteAddress()));
}

void CMainFrame::OpenSupportMail() {
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(SupportAddress());
    QDesktopServices::openUrl(mail);
}
