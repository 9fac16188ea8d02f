// The rows of the main window's command table: every command's texts, keys,
// handler and enabling rule in one place.

#include "ui/kit/command_ids.h"
#include "ui/kit/results_page_seam.h"
#include "ui/kit/template_editor_seam.h"
#include "ui/kit/ui_strings.h"
#include "ui/main_window/command_table.h"
#include "ui/main_window/main_frame.h"
#include "ui/main_window/options_strip.h"
#include "ui/synonyms/synonyms_controller.h"

#include <QCheckBox>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

// Each row names only the fields it uses; the others keep their defaults
// (no menu item, no button, no keys), which the compiler would otherwise
// flag as forgotten.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using State = CommandState;

// Wraps one key chord as a sequence of length one, so a row can brace several alternatives into a
// list, as Undo does with Ctrl+Z and Alt+Backspace. A bare key such as Qt::Key_F1 also fits,
// because Qt turns it into a QKeyCombination without modifiers.
QKeySequence Keys(QKeyCombination combination) {
    return QKeySequence(combination);
}

// A command that is open in every state still has to name this rule: IsEnabledIn takes a missing
// rule as disabled, so a row without one would stay greyed and RunCommand would refuse it.
bool Always(const State&) {
    return true;
}

// Looks at the page alone, so a running worker does not disable the commands under this rule. The
// rows that must also wait for the worker, such as the uniqueness estimate and the data table,
// spell out both conditions in a lambda of their own.
bool OnTemplatePage(const State& s) {
    return s.templatePage;
}

// The page has to be asked as well as the selection: ReadCommandState reads the editor whichever
// page is shown, so text left selected there still sets editorSelection while the results page is
// in front.
bool EditableSelection(const State& s) {
    return s.templatePage && s.editorEditable && s.editorSelection;
}

// Copying needs a list that is ready, but workerRunning is not tested here, unlike in the rules
// for saving. rowsSelected is already false when the results page has no selection model, so that
// case needs no test of its own.
bool ReadyRowsSelected(const State& s) {
    return s.rowsSelected && s.listReady;
}

// A save reads the rows on a worker while the list stands still, so no
// other task may run meanwhile.
bool IdleListWithSelection(const State& s) {
    // All three must hold in the same reading of the state. With rows selected and the list ready,
    // but workerRunning true, the result is false; the next reading after the worker ends can give
    // true again without anything being reset here.
    return s.rowsSelected && !s.workerRunning && s.listReady;
}

// The counterpart of the rule above for commands that take the whole list, so rows must exist but
// none need be selected. The page is not tested, which lets the File menu save results while the
// template page is shown. Select All uses this rule too; it is kept to the results page by its
// resultsPageKeys, not by this function.
bool IdleListWithRows(const State& s) {
    return s.hasRows && !s.workerRunning && s.listReady;
}

// For the toolbar commands that change the list itself, deleting similar results and shuffling. It
// asks for the results page, which the saving rules do not, and it does not look at listReady.
bool ListOperationAllowed(const State& s) {
    return s.resultsPage && s.hasRows && !s.workerRunning;
}

// Tests the document and not the page, so the synonym commands can also be started from the
// results page. Emptiness comes from QTextDocument::isEmpty, for which a single space already
// counts as text.
bool TemplateHasText(const State& s) {
    return !s.templateEmpty;
}

} // namespace

// Searches from the front and returns the first row with the id, so each id must stand in one row
// only: an action made from a second row with the same id would run the first row's handler. The
// result points into the given vector and is valid only while that vector lives unchanged. An
// unknown id gives null, which IsCommandEnabled, UpdateCommandStates and RunCommand treat as
// disabled.
const MainCommand* FindCommand(const std::vector<MainCommand>& table, int id) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [id](const MainCommand& command) { return command.id == id; });
    // The end test has to come first, since dereferencing the end iterator is undefined. Otherwise
    // &*found turns the iterator into a plain pointer to the row, without copying it.
    return found == table.end() ? nullptr : &*found;
}

// Depends only on its two arguments. UpdateCommandStates can therefore read the window once and
// judge every action by that one snapshot, while RunCommand passes a fresh reading, because the
// state may have changed since the action was last enabled.
bool IsEnabledIn(const MainCommand& command, const CommandState& state) {
    // The null test guards the call: enabledWhen is a pointer-like field that a row may leave at
    // its default, and && stops before calling it.
    return command.enabledWhen != nullptr && command.enabledWhen(state);
}

// CreateActions makes a menu action from each row with a menuText, and CreateShortcuts binds each
// row's resultsPageKeys. Both hand only the id to RunCommand, which finds the row again, checks
// enabledWhen and calls run with the window. The handlers capture nothing and get the window as an
// argument, so one table can serve any instance. In a new row the fields must keep the order of
// their declaration in MainCommand, as C++ demands of designated initializers.
const std::vector<MainCommand>& CMainFrame::Commands() {
    using Look = ToolbarButtonLook;
    // Several buttons share this text id and are told apart by the second value of Look: 0 for
    // saving the project, 1 for the syntax check, 3 for Generate, 4 for About and 5 for Help. A
    // new button with this id needs a number of its own.
    constexpr int kTemplateTexts = Ids::kToolbarTemplateTexts;
    // Numbers count only together with their text id: 3 is Stop here, but Generate under
    // kTemplateTexts.
    constexpr int kResultsTexts = Ids::kToolbarResultsTexts;
    // Built on first use, after the application has started.
    static const std::vector<MainCommand> table = {
        // File menu. Ctrl+S means different things on different pages; it
        // is a window shortcut of its own (CreateShortcuts), only shown in
        // the item's text.
        {.id = Cmd::kNewProject,
         .menuText = Ids::kMenuNewProject,
         .run = [](CMainFrame& f) { f.NewProject(); },
         .enabledWhen = Always},
        {.id = Cmd::kOpenProject,
         .menuText = Ids::kMenuOpenProject,
         .menuImage = QStyle::SP_DialogOpenButton,
         .shortcuts = {Keys(Qt::CTRL | Qt::Key_O)},
         .run = [](CMainFrame& f) { f.OpenProject(); },
         .enabledWhen = Always},
        {.id = Cmd::kSaveProject,
         .menuText = Ids::kMenuSaveProject,
         .menuImage = QStyle::SP_DialogSaveButton,
         .run = [](CMainFrame& f) { f.SaveProject(); },
         .enabledWhen = Always},
        {.id = Cmd::kToolbarSaveProject,
         .toolbarButton = Look{kTemplateTexts, 0, ToolbarIcon::SaveProject},
         .run = [](CMainFrame& f) { f.SaveProject(); },
         .enabledWhen = Always},
        {.id = Cmd::kSaveProjectAs,
         .menuText = Ids::kMenuSaveProjectAs,
         .run = [](CMainFrame& f) { f.SaveProjectAs(); },
         .enabledWhen = Always},
        {.id = Cmd::kFormulaWizard,
         .menuText = Ids::kMenuFormulaWizard,
         .menuImage = QStyle::SP_FileDialogDetailedView,
         .shortcuts = {Keys(Qt::CTRL | Qt::Key_W)},
         .run = [](CMainFrame& f) { f.OpenFormulaWizard(); },
         .enabledWhen = OnTemplatePage},
        {.id = Cmd::kFolderCheck,
         .menuText = Ids::kMenuFolderCheck,
         .menuImage = QStyle::SP_DirIcon,
         .shortcuts = {Keys(Qt::CTRL | Qt::Key_U)},
         .run = [](CMainFrame& f) { f.OpenFolderCheck(); },
         .enabledWhen = Always},
        {.id = Cmd::kInsertLinks,
         .menuText = Ids::kMenuInsertLinks,
         .checkable = true,
         .run = [](CMainFrame& f) { f.m_strip->InsertLinksCheck()->click(); },
         .enabledWhen = Always},
        {.id = Cmd::kSaveResults,
         .menuText = Ids::kMenuSaveResults,
         .resultsMenuText = Ids::kMenuSaveAll,
         .run = [](CMainFrame& f) { f.SaveAllResults(); },
         .enabledWhen = IdleListWithRows},
        {.id = Cmd::kSaveResultsToFiles,
         .menuText = Ids::kMenuSaveResultsToFiles,
         .resultsMenuText = Ids::kMenuSaveAllToFiles,
         .run = [](CMainFrame& f) { f.SaveResultsToFiles(false); },
         .enabledWhen = IdleListWithRows},
        {.id = Cmd::kSavingOptions,
         .menuText = Ids::kMenuSavingOptions,
         .run = [](CMainFrame& f) { f.OpenSavingOptions(); },
         .enabledWhen = Always},
        {.id = Cmd::kExit,
         .menuText = Ids::kMenuExit,
         .menuImage = QStyle::SP_DialogCloseButton,
         .run = [](CMainFrame& f) { f.close(); },
         .enabledWhen = Always},

        // Edit menu. Ctrl+C is the editor's own and the results page's;
        // the item only shows it.
        {.id = Cmd::kCut,
         .menuText = Ids::kMenuCut,
         .run = [](CMainFrame& f) { f.m_editor->EditorWidget()->cut(); },
         .enabledWhen = EditableSelection},
        {.id = Cmd::kCopy,
         .menuText = Ids::kMenuCopy,
         .run =
             [](CMainFrame& f) {
                 // This branch must split the pages the same way as the enabling rule below.
                 // CopySelectedRows indexes the result rows directly by the selected row numbers,
                 // so it should be reached only when ReadyRowsSelected has held.
                 if (f.CurrentPage() == ResultsPage)
                     f.CopySelectedRows();
                 else
                     f.m_editor->EditorWidget()->copy();
             },
         .enabledWhen =
             [](const State& s) {
                 // Picks the rule by page, so that a selection on the hidden page cannot enable
                 // the item. With text selected in the editor but no row selected on the results
                 // page in front, the answer is false. On a page that is neither of the two,
                 // EditableSelection itself gives false.
                 return s.resultsPage ? ReadyRowsSelected(s) : EditableSelection(s);
             }},
        {.id = Cmd::kPaste,
         .menuText = Ids::kMenuPaste,
         .run = [](CMainFrame& f) { f.m_editor->PastePlainText(); },
         .enabledWhen = OnTemplatePage},
        {.id = Cmd::kDelete,
         .menuText = Ids::kMenuDelete,
         .run =
             [](CMainFrame& f) { f.m_editor->EditorWidget()->textCursor().removeSelectedText(); },
         .enabledWhen = [](const State& s) { return s.templatePage && s.editorSelection; }},
        // The template editor undoes and redoes by itself while it has the
        // focus; the menu items reach its history from anywhere on its page.
        {.id = Cmd::kUndo,
         .menuText = Ids::kMenuUndo,
         .shortcuts = {Keys(Qt::CTRL | Qt::Key_Z), Keys(Qt::ALT | Qt::Key_Backspace)},
         .run = [](CMainFrame& f) { f.m_editor->EditorWidget()->undo(); },
         .enabledWhen =
             [](const State& s) { return s.templatePage && s.editorEditable && s.undoAvailable; }},
        {.id = Cmd::kRedo,
         .menuText = Ids::kMenuRedo,
         .shortcuts = {Keys(Qt::CTRL | Qt::Key_Y), Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
         .run = [](CMainFrame& f) { f.m_editor->EditorWidget()->redo(); },
         .enabledWhen =
             [](const State& s) { return s.templatePage && s.editorEditable && s.redoAvailable; }},
        {.id = Cmd::kFind,
         .menuText = Ids::kMenuFind,
         .shortcuts = {Keys(Qt::CTRL | Qt::Key_F)},
         .run = [](CMainFrame& f) { f.m_editor->ShowFindDialog(); },
         .enabledWhen = OnTemplatePage},
        {.id = Cmd::kReplace,
         .menuText = Ids::kMenuReplace,
         .shortcuts = {Keys(Qt::CTRL | Qt::Key_H)},
         .run = [](CMainFrame& f) { f.m_editor->ShowReplaceDialog(); },
         .enabledWhen = OnTemplatePage},

        // Generation menu and the template page's toolbar.
        {.id = Cmd::kCheckSyntax,
         .menuText = Ids::kMenuCheckSyntax,
         .toolbarButton = Look{kTemplateTexts, 1, ToolbarIcon::CheckSyntax},
         .run = [](CMainFrame& f) { f.CheckSyntax(); },
         .enabledWhen = OnTemplatePage},
        {.id = Cmd::kGenerate,
         .menuText = Ids::kMenuGenerate,
         .toolbarButton = Look{kTemplateTexts, 3, ToolbarIcon::Generate},
         .shortcuts = {Keys(Qt::CTRL | Qt::Key_Return), Keys(Qt::CTRL | Qt::Key_Enter)},
         .run = [](CMainFrame& f) { f.StartGeneration(); },
         .enabledWhen = [](const State& s) { return !s.workerRunning; }},
        // Escape stops a run; while none runs the command is disabled and
        // the key is left to whoever has the focus. A task told to stop is
        // only finishing the item in hand.
        {.id = Cmd::kStop,
         .menuText = Ids::kMenuStop,
         .toolbarButton = Look{kResultsTexts, 3, ToolbarIcon::Stop},
         .shortcuts = {Keys(Qt::Key_Escape)},
         .run = [](CMainFrame& f) { f.StopGeneration(); },
         .enabledWhen = [](const State& s) { return s.taskStoppable; }},

        // Synonyms menu. The highlighting's item and button say what they
        // will do next; the synonyms controller rewrites their texts.
        {.id = Cmd::kToggleSynonyms,
         .menuText = Ids::kMenuShowSynonyms,
         .shortcuts = {Keys(Qt::CTRL | Qt::Key_E)},
         .run = [](CMainFrame& f) { f.m_synonyms->ToggleHighlight(); },
         .enabledWhen = TemplateHasText},
        {.id = Cmd::kToolbarSynonyms,
         .toolbarButton = Look{Ids::kButtonShowSynonyms, 0, ToolbarIcon::Synonyms},
         .checkable = true,
         .run = [](CMainFrame& f) { f.m_synonyms->ToggleHighlight(); },
         .enabledWhen = TemplateHasText},
        {.id = Cmd::kGroupMode,
         .menuText = Ids::kMenuGroupMode,
         .menuImage = QStyle::SP_FileDialogListView,
         .shortcuts = {Keys(Qt::CTRL | Qt::Key_M)},
         .run =
             [](CMainFrame& f) {
                 // TemplateHasText lets Ctrl+M through from other pages too, so the template page
                 // is brought to the front before group mode starts.
                 f.ShowPage(TemplatePage);
                 f.m_synonyms->RunGroupMode();
             },
         .enabledWhen = TemplateHasText},
        {.id = Cmd::kDictionaries,
         .menuText = Ids::kMenuDictionaries,
         .menuImage = QStyle::SP_FileDialogContentsView,
         .run = [](CMainFrame& f) { f.m_synonyms->ShowDictionariesDialog(); },
         .enabledWhen = Always},

        // Help menu; about and help have a button on both toolbars.
        {.id = Cmd::kHelp,
         .menuText = Ids::kMenuHelpItem,
         .menuImage = QStyle::SP_DialogHelpButton,
         .shortcuts = {Keys(Qt::Key_F1)},
         .run = [](CMainFrame& f) { f.OpenHelp(); },
         .enabledWhen = Always},
        {.id = Cmd::kToolbarHelp,
         .toolbarButton = Look{kTemplateTexts, 5, ToolbarIcon::Help},
         .run = [](CMainFrame& f) { f.OpenHelp(); },
         .enabledWhen = Always},
        {.id = Cmd::kWebSite,
         .menuText = Ids::kMenuWebSite,
         .menuImage = QStyle::SP_DriveNetIcon,
         .run = [](CMainFrame& f) { f.OpenWebSite(); },
         .enabledWhen = [](const State& s) { return s.hasWebSite; }},
        {.id = Cmd::kSupportMail,
         .menuText = Ids::kMenuSupportMail,
         .menuImage = QStyle::SP_MessageBoxInformation,
         .run = [](CMainFrame& f) { f.OpenSupportMail(); },
         .enabledWhen = [](const State& s) { return s.hasSupportMail; }},
        {.id = Cmd::kAbout,
         .menuText = Ids::kMenuAbout,
         .toolbarButton = Look{kTemplateTexts, 4, ToolbarIcon::About},
         .run = [](CMainFrame& f) { f.ShowAbout(); },
         .enabledWhen = Always},

        // The results page's toolbar.
        {.id = Cmd::kDeleteSimilar,
         .toolbarButton = Look{kResultsTexts, 1, ToolbarIcon::DeleteSimilar},
         .run = [](CMainFrame& f) { f.DeleteSimilarResults(); },
         .enabledWhen = ListOperationAllowed},
        {.id = Cmd::kShuffle,
         .toolbarButton = Look{kResultsTexts, 2, ToolbarIcon::Shuffle},
         .run = [](CMainFrame& f) { f.ShuffleResults(); },
         .enabledWhen = ListOperationAllowed},

        // The results page's keys, its context menu and menu 315.
        {.id = Cmd::kCopySelected,
         .resultsPageKeys = {Keys(Qt::CTRL | Qt::Key_C), Keys(Qt::CTRL | Qt::Key_Insert)},
         .run = [](CMainFrame& f) { f.CopySelectedRows(); },
         .enabledWhen = ReadyRowsSelected},
        {.id = Cmd::kSelectAll,
         .resultsPageKeys = {Keys(Qt::CTRL | Qt::Key_A)},
         .run = [](CMainFrame& f) { f.m_resultsPage->SelectAllRows(); },
         .enabledWhen = IdleListWithRows},
        {.id = Cmd::kSaveSelected,
         .resultsMenuText = Ids::kMenuSaveSelected,
         .run = [](CMainFrame& f) { f.SaveSelectedResults(); },
         .enabledWhen = IdleListWithSelection},
        // Uniqueness: the results menu and toolbar, the setting that measures
        // after every run, the saves as tables; the template page's estimate.
        {.id = Cmd::kCheckUniqueness,
         .resultsMenuText = Ids::kMenuCheckUniqueness,
         .toolbarButton = Look{Ids::kButtonCheckUniqueness, 0, ToolbarIcon::Uniqueness},
         .run = [](CMainFrame& f) { f.CheckUniqueness(); },
         .enabledWhen = IdleListWithRows},
        {.id = Cmd::kMeasureAfterRun,
         .resultsMenuText = Ids::kMenuMeasureAfterRun,
         .checkable = true,
         .run = [](CMainFrame& f) { f.ToggleMeasureAfterRun(); },
         .enabledWhen = Always},
        {.id = Cmd::kSaveCsv,
         .resultsMenuText = Ids::kMenuSaveCsv,
         .run = [](CMainFrame& f) { f.SaveResultsTable(FileChoice::SaveCsv); },
         .enabledWhen = IdleListWithRows},
        {.id = Cmd::kSaveJson,
         .resultsMenuText = Ids::kMenuSaveJson,
         .run = [](CMainFrame& f) { f.SaveResultsTable(FileChoice::SaveJson); },
         .enabledWhen = IdleListWithRows},
        {.id = Cmd::kEstimateUniqueness,
         .menuText = Ids::kMenuEstimateUniqueness,
         .run = [](CMainFrame& f) { f.EstimateTemplateUniqueness(); },
         .enabledWhen = [](const State& s) { return s.templatePage && !s.workerRunning; }},
        {.id = Cmd::kDataTable,
         .menuText = Ids::kMenuDataTable,
         .run = [](CMainFrame& f) { f.OpenDataTableDialog(); },
         .enabledWhen = [](const State& s) { return s.templatePage && !s.workerRunning; }},
        {.id = Cmd::kSaveSelectedToFiles,
         .resultsMenuText = Ids::kMenuSaveSelectedToFiles,
         .resultsPageKeys = {Keys(Qt::CTRL | Qt::Key_D)},
         .run = [](CMainFrame& f) { f.SaveResultsToFiles(true); },
         .enabledWhen = IdleListWithSelection},
    };
    // Every call returns the same static vector, so the pointers FindCommand takes from it stay
    // valid between calls, and looking up a row for each action does not rebuild the table.
    return table;
}
