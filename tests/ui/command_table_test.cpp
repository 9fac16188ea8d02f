// The main window's command table: every command of the menus and toolbars
// has one row with a handler, and the enabling of every command in the
// states a test can set up (idle, a selection, the results page without and
// with rows, a run) is what the window has always allowed.

#include "scripted_variant_source.h"
#include "ui/kit/command_ids.h"
#include "ui/kit/result_list_model.h"
#include "ui/kit/results_page_seam.h"
#include "ui/kit/settings_store.h"
#include "ui/kit/template_editor_seam.h"
#include "ui/main_window/command_table.h"
#include "ui/main_window/main_frame.h"
#include "ui_test_support.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <algorithm>
#include <set>

using namespace std::chrono_literals;

namespace {

using IdSet = std::set<int>;

// The commands the window always allows: project, tools that need no page,
// options, exit, dictionaries, help and about.
const IdSet kAlways = {Cmd::kNewProject,    Cmd::kOpenProject,    Cmd::kSaveProject,
                       Cmd::kSaveProjectAs, Cmd::kFolderCheck,    Cmd::kInsertLinks,
                       Cmd::kSavingOptions, Cmd::kExit,           Cmd::kDictionaries,
                       Cmd::kHelp,          Cmd::kAbout,          Cmd::kToolbarSaveProject,
                       Cmd::kToolbarHelp,   Cmd::kMeasureAfterRun};
// The template page's own commands.
const IdSet kTemplatePage = {Cmd::kPaste,       Cmd::kFind,          Cmd::kReplace,
                             Cmd::kCheckSyntax, Cmd::kFormulaWizard, Cmd::kEstimateUniqueness,
                             Cmd::kDataTable};
// The synonym commands that work on a template that has text.
const IdSet kTemplateText = {Cmd::kToggleSynonyms, Cmd::kToolbarSynonyms, Cmd::kGroupMode};
const IdSet kEditorSelection = {Cmd::kCut, Cmd::kCopy, Cmd::kDelete};
// What rows allow while no task runs.
const IdSet kIdleRows = {
    Cmd::kSaveResults, Cmd::kSaveResultsToFiles, Cmd::kSelectAll, Cmd::kDeleteSimilar,
    Cmd::kShuffle,     Cmd::kCheckUniqueness,    Cmd::kSaveCsv,   Cmd::kSaveJson};
const IdSet kIdleSelectedRows = {Cmd::kCopy, Cmd::kCopySelected, Cmd::kSaveSelected,
                                 Cmd::kSaveSelectedToFiles};

// The ids in order, as text, so that a failed comparison shows both sides.
QString Listed(const IdSet& ids) {
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return texts.join(QLatin1Char(' '));
}

IdSet Merged(std::initializer_list<IdSet> sets) {
    IdSet all;
    for (const IdSet& set : sets)
        all.insert(set.begin(), set.end());
    return all;
}

QString AllOf(std::initializer_list<IdSet> sets) {
    return Listed(Merged(sets));
}

void AddActionIds(const QList<QAction*>& actions, std::vector<int>& ids) {
    for (const QAction* action : actions) {
        if (action->isSeparator())
            continue;
        if (action->menu() != nullptr)
            AddActionIds(action->menu()->actions(), ids);
        else if (action->data().isValid())
            ids.push_back(action->data().toInt());
    }
}

} // namespace

class CommandTableTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void everyMenuAndToolbarCommand_hasOneRowWithAHandler();
    void everyRow_isReachable();
    void enabling_idleTemplatePage();
    void enabling_templatePageWithSelection();
    void enabling_resultsPageWithoutRows();
    void enabling_resultsPageWithSelectedRows();
    void enabling_whileARunGoesOn();

private:
    // The ids of every menu item (menu 315 included) and toolbar button.
    static std::vector<int> MenuAndToolbarIds(const CMainFrame& frame);
    // The commands the window allows now; checks on the way that every
    // menu item and toolbar button of a command shows the same.
    static QString EnabledCommands(CMainFrame& frame);
    // What the build adds to the commands always allowed: the web site and
    // support mail items when it names their addresses.
    static IdSet Always(const CMainFrame& frame);
    static void ShowTemplate(CMainFrame& frame, const QString& text);
    static void SelectRow(CMainFrame& frame, int row);

    std::unique_ptr<QTemporaryDir> m_folders;
};

void CommandTableTest::initTestCase() {
    m_folders = UseTemporaryUserFolders();
    SetSettingsRoot(QStringLiteral("Orvane"));
}

void CommandTableTest::init() {
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvane"),
              QStringLiteral("Verbosa"))
        .clear();
}

std::vector<int> CommandTableTest::MenuAndToolbarIds(const CMainFrame& frame) {
    std::vector<int> ids;
    AddActionIds(frame.menuBar()->actions(), ids);
    AddActionIds(frame.TemplateToolbar()->actions(), ids);
    AddActionIds(frame.ResultsToolbar()->actions(), ids);
    return ids;
}

QString CommandTableTest::EnabledCommands(CMainFrame& frame) {
    frame.UpdateCommandStates();
    IdSet enabled;
    for (const MainCommand& command : CMainFrame::Commands())
        if (frame.IsCommandEnabled(command.id))
            enabled.insert(command.id);
    std::vector<QAction*> actions;
    for (const QList<QAction*>& list :
         {frame.ResultsSaveMenu()->actions(), frame.TemplateToolbar()->actions(),
          frame.ResultsToolbar()->actions()})
        actions.insert(actions.end(), list.begin(), list.end());
    for (const MainCommand& command : CMainFrame::Commands())
        if (QAction* action = frame.Action(command.id))
            actions.push_back(action);
    // An item that shows otherwise than its command adds the command's id
    // negated, so that the comparison fails and names it.
    IdSet mismatched;
    for (const QAction* action : actions) {
        const int id = action->data().toInt();
        if (action->isEnabled() != enabled.contains(id))
            mismatched.insert(-id);
    }
    enabled.insert(mismatched.begin(), mismatched.end());
    return Listed(enabled);
}

IdSet CommandTableTest::Always(const CMainFrame& frame) {
    IdSet always = kAlways;
    for (int id : {Cmd::kWebSite, Cmd::kSupportMail})
        if (frame.Action(id)->isVisible())
            always.insert(id);
    return always;
}

void CommandTableTest::ShowTemplate(CMainFrame& frame, const QString& text) {
    frame.ShowPage(CMainFrame::TemplatePage);
    frame.Editor()->SetTemplateText(text);
    frame.Editor()->EditorWidget()->document()->clearUndoRedoStacks();
    frame.Editor()->SelectRange(0, 0);
}

void CommandTableTest::SelectRow(CMainFrame& frame, int row) {
    frame.ResultsView()->Selection()->select(
        frame.Results()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void CommandTableTest::everyMenuAndToolbarCommand_hasOneRowWithAHandler() {
    CMainFrame frame({});
    const std::vector<int> ids = MenuAndToolbarIds(frame);
    QVERIFY(ids.size() > 40);
    for (int id : ids) {
        const auto rows =
            std::count_if(CMainFrame::Commands().begin(), CMainFrame::Commands().end(),
                          [id](const MainCommand& command) { return command.id == id; });
        QVERIFY2(rows == 1, qPrintable(QStringLiteral("command %1: %2 rows").arg(id).arg(rows)));
        QVERIFY(FindCommand(CMainFrame::Commands(), id)->run != nullptr);
    }
}

void CommandTableTest::everyRow_isReachable() {
    CMainFrame frame({});
    const std::vector<int> shown = MenuAndToolbarIds(frame);
    for (const MainCommand& command : CMainFrame::Commands()) {
        const bool inMenuOrToolbar =
            std::find(shown.begin(), shown.end(), command.id) != shown.end();
        QVERIFY2(inMenuOrToolbar || !command.resultsPageKeys.isEmpty(),
                 qPrintable(QString::number(command.id)));
        // A row that names a menu text or a button has that item.
        QCOMPARE(frame.Action(command.id) != nullptr, command.menuText != 0);
        QCOMPARE(frame.ToolbarAction(command.id) != nullptr, command.toolbarButton.has_value());
    }
}

void CommandTableTest::enabling_idleTemplatePage() {
    CMainFrame frame({});
    frame.show();
    ShowTemplate(frame, QStringLiteral("дом"));
    QCOMPARE(EnabledCommands(frame),
             AllOf({Always(frame), kTemplatePage, kTemplateText, {Cmd::kGenerate}}));
    ShowTemplate(frame, QString());
    QCOMPARE(EnabledCommands(frame), AllOf({Always(frame), kTemplatePage, {Cmd::kGenerate}}));
}

void CommandTableTest::enabling_templatePageWithSelection() {
    CMainFrame frame({});
    frame.show();
    ShowTemplate(frame, QStringLiteral("дом"));
    frame.Editor()->SelectRange(0, 2);
    QCOMPARE(
        EnabledCommands(frame),
        AllOf({Always(frame), kTemplatePage, kTemplateText, kEditorSelection, {Cmd::kGenerate}}));
    // Typing gives the editor a history to undo.
    QTest::keyClicks(frame.Editor()->EditorWidget(), QStringLiteral("x"));
    frame.Editor()->SelectRange(0, 0);
    QCOMPARE(EnabledCommands(frame),
             AllOf({Always(frame), kTemplatePage, kTemplateText, {Cmd::kGenerate, Cmd::kUndo}}));
}

void CommandTableTest::enabling_resultsPageWithoutRows() {
    CMainFrame frame({});
    frame.show();
    ShowTemplate(frame, QStringLiteral("дом"));
    frame.Editor()->SelectRange(0, 2); // the template page's selection counts there only
    frame.ShowPage(CMainFrame::ResultsPage);
    QCOMPARE(EnabledCommands(frame), AllOf({Always(frame), kTemplateText, {Cmd::kGenerate}}));
}

void CommandTableTest::enabling_resultsPageWithSelectedRows() {
    CMainFrame frame({});
    frame.show();
    ShowTemplate(frame, QStringLiteral("дом"));
    frame.ShowPage(CMainFrame::ResultsPage);
    frame.Results()->AppendRows({{1, 1, u"a"}, {2, 1, u"b"}});
    QCOMPARE(EnabledCommands(frame),
             AllOf({Always(frame), kTemplateText, kIdleRows, {Cmd::kGenerate}}));
    SelectRow(frame, 1);
    QCOMPARE(EnabledCommands(frame),
             AllOf({Always(frame), kTemplateText, kIdleRows, kIdleSelectedRows, {Cmd::kGenerate}}));
    // Back on the template page the list commands that act on the page
    // itself leave; the saves and the copy of rows stay.
    frame.ShowPage(CMainFrame::TemplatePage);
    IdSet rowsFromTemplatePage = Merged({kIdleRows, kIdleSelectedRows});
    for (int id : {Cmd::kDeleteSimilar, Cmd::kShuffle, Cmd::kCopy})
        rowsFromTemplatePage.erase(id);
    QCOMPARE(
        EnabledCommands(frame),
        AllOf(
            {Always(frame), kTemplatePage, kTemplateText, rowsFromTemplatePage, {Cmd::kGenerate}}));
}

void CommandTableTest::enabling_whileARunGoesOn() {
    CMainFrame frame({});
    frame.SetVariantSourceFactory(
        [] { return std::make_unique<ScriptedVariantSource>(1e6, 200us); });
    frame.show();
    ShowTemplate(frame, QStringLiteral("{a|b}"));
    QSignalSpy finished(&frame, &CMainFrame::generationFinished);
    frame.StartGeneration();
    QVERIFY(frame.IsWorkerRunning());
    QCOMPARE(frame.CurrentPage(), CMainFrame::ResultsPage);
    QTRY_VERIFY_WITH_TIMEOUT(frame.Results()->rowCount() > 0, 5000);
    SelectRow(frame, 0);
    // Only Stop and the copy of rows join what needs no list; nothing
    // starts another task nor saves.
    QCOMPARE(EnabledCommands(frame),
             AllOf({Always(frame), kTemplateText, {Cmd::kStop, Cmd::kCopy, Cmd::kCopySelected}}));
    frame.Action(Cmd::kStop)->trigger();
    QVERIFY(finished.wait(10000));
    QTRY_VERIFY(!frame.IsWorkerRunning());
    QVERIFY(frame.Action(Cmd::kGenerate)->isEnabled());
    QVERIFY(!frame.Action(Cmd::kStop)->isEnabled());
}

QTEST_MAIN(CommandTableTest)
#include "command_table_test.moc"
