// The main window's shell: pages and the links tab, toolbar switching,
// Ctrl+Tab, the status panes, command enabling, the start-up question and
// the one-time hint.

#include "ui/kit/balloon_tip.h"
#include "ui/kit/command_ids.h"
#include "ui/kit/settings_store.h"
#include "ui/kit/template_editor_seam.h"
#include "ui/main_window/command_line.h"
#include "ui/main_window/file_type_registration.h"
#include "ui/main_window/main_frame.h"
#include "ui/main_window/options_strip.h"
#include "ui_test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

// Each test creates its own window and drives it through menu actions, toolbar actions, the
// options strip or key presses, then checks the page, toolbars, panes and command states that
// should follow. Windows are shown first wherever visibility or focus matters, because a child of
// a hidden window never counts as visible. init() clears the stored settings before each test but
// not the file type registration, which lives in separate files within one run. Tests that depend
// on the registration therefore set it up themselves.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void window_hasMinimumSizeAndTitle();
    void linksTab_followsInsertLinks();
    void menuItem_flipsInsertLinks();
    void toolbars_followThePage();
    void ctrlTab_skipsHiddenLinksTab();
    void statusPanes_followThePage();
    void commands_followTheirEnablingRules();
    void registrationQuestion_noLeavesStoreUntouched();
    void linksHint_isShownOnce();
    void commandLineProject_isMadeAbsolute();

private:
    std::unique_ptr<QTemporaryDir> m_folders;
};

void MainWindowTest::initTestCase() {
    m_folders = UseTemporaryUserFolders();
    SetSettingsRoot(QStringLiteral("Orvane"));
}

void MainWindowTest::init() {
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvane"),
              QStringLiteral("Verbosa"))
        .clear();
}

void MainWindowTest::window_hasMinimumSizeAndTitle() {
    CMainFrame frame({});
    QCOMPARE(frame.minimumSize(), QSize(850, 550));
    QCOMPARE(frame.windowTitle(), QStringLiteral("Без имени - Verbosa 2.7"));
    QCOMPARE(frame.CurrentPage(), CMainFrame::TemplatePage);
    // The first start shows the default template.
    QVERIFY(frame.Editor()->TemplateText().contains(QStringLiteral("#set")));
}

void MainWindowTest::linksTab_followsInsertLinks() {
    CMainFrame frame({});
    frame.show();
    QVERIFY(!frame.IsLinksTabShown());
    frame.Strip()->InsertLinksCheck()->click();
    QVERIFY(frame.IsLinksTabShown());
    QCOMPARE(frame.CurrentPage(), CMainFrame::LinksPage);
    QCOMPARE(frame.Sheet()->currentIndex(), 1);
    QVERIFY(frame.Action(Cmd::kInsertLinks)->isChecked());

    // Switching links off from the results page leads to the template page, even though the tab
    // that disappears was not the current one.
    frame.ShowPage(CMainFrame::ResultsPage);
    QVERIFY(frame.ResultsToolbar()->isVisible());
    frame.Strip()->InsertLinksCheck()->click();
    QVERIFY(!frame.IsLinksTabShown());
    QCOMPARE(frame.CurrentPage(), CMainFrame::TemplatePage);
    QVERIFY(!frame.Action(Cmd::kInsertLinks)->isChecked());
}

void MainWindowTest::menuItem_flipsInsertLinks() {
    CMainFrame frame({});
    frame.show();
    // The menu item and the check box on the strip are two controls for one state, so each
    // direction is checked on both the box and the tab.
    frame.Action(Cmd::kInsertLinks)->trigger();
    QVERIFY(frame.Strip()->InsertLinksCheck()->isChecked());
    QVERIFY(frame.IsLinksTabShown());
    frame.Action(Cmd::kInsertLinks)->trigger();
    QVERIFY(!frame.Strip()->InsertLinksCheck()->isChecked());
    QVERIFY(!frame.IsLinksTabShown());
}

void MainWindowTest::toolbars_followThePage() {
    CMainFrame frame({});
    frame.show();
    QVERIFY(frame.TemplateToolbar()->isVisible());
    QVERIFY(!frame.ResultsToolbar()->isVisible());
    QCOMPARE(frame.TemplateToolbar()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(frame.TemplateToolbar()->iconSize(), QSize(32, 32));
    QCOMPARE(frame.ToolbarAction(Cmd::kGenerate)->text(), QStringLiteral("Генерировать!"));
    // The trailing spaces are part of the label, and the comparison fails if they are trimmed.
    QCOMPARE(frame.ToolbarAction(Cmd::kStop)->text(), QStringLiteral("Остановить     "));

    frame.ShowPage(CMainFrame::ResultsPage);
    QVERIFY(!frame.TemplateToolbar()->isVisible());
    QVERIFY(frame.ResultsToolbar()->isVisible());
    // Switching links on from the results page jumps to the links page, which shares the template
    // page's toolbar.
    frame.Strip()->InsertLinksCheck()->click();
    QCOMPARE(frame.CurrentPage(), CMainFrame::LinksPage);
    QVERIFY(frame.TemplateToolbar()->isVisible());
    QVERIFY(!frame.ResultsToolbar()->isVisible());
}

void MainWindowTest::ctrlTab_skipsHiddenLinksTab() {
    CMainFrame frame({});
    frame.show();
    // QApplication::focusWidget() returns null while no window of the program is active, and the
    // key presses below are sent to it.
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    QWidget* focus = frame.Editor()->EditorWidget();
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(frame.CurrentPage(), CMainFrame::ResultsPage);
    // Focus moves with the page, so the receiver is looked up again for each key press.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(frame.CurrentPage(), CMainFrame::TemplatePage);
    // With the links tab hidden only two pages take part, and stepping back from the first wraps
    // round to the results.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(frame.CurrentPage(), CMainFrame::ResultsPage);

    frame.Strip()->InsertLinksCheck()->click();
    // Switching links on has just opened the links page, so the test returns to the template page
    // to have a known start.
    frame.ShowPage(CMainFrame::TemplatePage);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(frame.CurrentPage(), CMainFrame::LinksPage);
    // Qt reports Shift+Tab as Key_Backtab, so stepping backwards is tested with that key and not
    // with Key_Tab.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(frame.CurrentPage(), CMainFrame::TemplatePage);
}

void MainWindowTest::statusPanes_followThePage() {
    CMainFrame frame({});
    frame.show();
    QTextEdit* editor = frame.Editor()->EditorWidget();
    // An empty range places the caret at 7, which relies on the default template having at least
    // that many characters. The second check moves the caret through the editor itself, so the
    // pane must follow both ways; positions count from 0.
    frame.Editor()->SelectRange(7, 7);
    QCOMPARE(frame.PaneText(CMainFrame::PositionPane), QStringLiteral("Позиция: 7"));
    editor->moveCursor(QTextCursor::Start);
    QCOMPARE(frame.PaneText(CMainFrame::PositionPane), QStringLiteral("Позиция: 0"));
    frame.ShowPage(CMainFrame::ResultsPage);
    QCOMPARE(frame.PaneText(CMainFrame::PositionPane), QString());
    QCOMPARE(frame.PaneText(CMainFrame::TaskPane), QString());
    QVERIFY(!frame.ProgressBar()->isVisible());
}

void MainWindowTest::commands_followTheirEnablingRules() {
    CMainFrame frame({});
    frame.show();
    // Called directly so that the checks do not depend on when the window refreshes its commands
    // by itself.
    frame.UpdateCommandStates();
    // No command waits for code: the tools are there on the template page.
    for (int id : {Cmd::kFormulaWizard, Cmd::kFolderCheck}) {
        QVERIFY(frame.Action(id) != nullptr);
        QVERIFY(frame.Action(id)->isEnabled());
    }
    // The synonym commands that work on the template need a text.
    QVERIFY(frame.Action(Cmd::kDictionaries)->isEnabled());
    frame.Editor()->SetTemplateText(QStringLiteral("дом"));
    frame.UpdateCommandStates();
    QVERIFY(frame.Action(Cmd::kToggleSynonyms)->isEnabled());
    QVERIFY(frame.ToolbarAction(Cmd::kToolbarSynonyms)->isEnabled());
    frame.Editor()->SetTemplateText(QString());
    frame.UpdateCommandStates();
    for (int id : {Cmd::kToggleSynonyms, Cmd::kGroupMode})
        QVERIFY(!frame.Action(id)->isEnabled());
    QVERIFY(!frame.ToolbarAction(Cmd::kToolbarSynonyms)->isEnabled());
    // The shortcut is part of the action's text, after a tab character, so changing either one
    // breaks this comparison.
    QCOMPARE(frame.Action(Cmd::kToggleSynonyms)->text(),
             QStringLiteral("Показать синонимы\tCtrl+E"));
    QCOMPARE(frame.Action(Cmd::kOpenProject)->text(), QStringLiteral("Открыть проект...\tCtrl+O"));
    QVERIFY(frame.Action(Cmd::kAbout)->isEnabled());
}

void MainWindowTest::registrationQuestion_noLeavesStoreUntouched() {
    // Either file may be left from another test; removing both makes the question appear whatever
    // ran before. A missing file does no harm.
    QFile::remove(MimePackagePath());
    QFile::remove(DesktopEntryPath());
    {
        CMainFrame frame({});
        frame.show();
        MessageBoxAnswerer answers({QMessageBox::No});
        frame.StartUp();
        QCOMPARE(answers.Texts(),
                 QStringList{QStringLiteral(
                     "Ассоциировать файл проекта ZOR (расширение .zor) с программой?")});
        QVERIFY(!IsFileTypeRegistered());
    }
    {
        CMainFrame frame({});
        frame.show();
        MessageBoxAnswerer answers({QMessageBox::Yes});
        frame.StartUp();
        QCOMPARE(answers.Texts().size(), 1);
        QVERIFY(IsFileTypeRegistered());
    }
    {
        CMainFrame frame({});
        frame.show();
        MessageBoxAnswerer answers({});
        frame.StartUp();
        QVERIFY(answers.Texts().isEmpty());
    }
}

void MainWindowTest::linksHint_isShownOnce() {
    // With the type already registered, StartUp() does not ask its question, which no one would
    // answer in this test.
    RegisterFileType();
    CMainFrame frame({});
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.StartUp();
    // The balloon may appear some time after StartUp() returns, so the check repeats for up to
    // three seconds.
    QTRY_VERIFY_WITH_TIMEOUT(CBalloonTip::Current() != nullptr, 3000);
    QCOMPARE(CBalloonTip::Current()->Text(),
             QStringLiteral("Вы можете автоматически расставлять ссылки."));
    // Hints are tracked one by one: showing this one uses it up and leaves the editor hint
    // pending.
    QVERIFY(!frame.Hints().Pending(Hint::AutomaticLinks));
    QVERIFY(frame.Hints().Pending(Hint::EditorHotKeys));
    // The current balloon is reached through a static call and not through the frame, so it is
    // closed here and not left for a later test.
    CBalloonTip::Current()->close();
}

void MainWindowTest::commandLineProject_isMadeAbsolute() {
    const QString program = QStringLiteral("verbosa");
    QCOMPARE(ProjectFromArguments({program}), QString());
    // A pair of quotes with nothing between them counts as no project at all.
    QCOMPARE(ProjectFromArguments({program, QStringLiteral("\"\"")}), QString());
    QCOMPARE(ProjectFromArguments({program, QStringLiteral("/x/my project.zor")}),
             QStringLiteral("/x/my project.zor"));
    // Enclosing quotes are taken off, while the space inside the path above is kept.
    QCOMPARE(ProjectFromArguments({program, QStringLiteral("\"/x/q.zor\"")}),
             QStringLiteral("/x/q.zor"));
    // A relative path is resolved against the directory that is current when the arguments are
    // read.
    QCOMPARE(ProjectFromArguments({program, QStringLiteral("sub/p.zor")}),
             QDir::current().absoluteFilePath(QStringLiteral("sub/p.zor")));
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
