// The main window's further commands: recently opened projects, Undo and
// Redo, Generate and Stop from the keyboard, menu 315 of the results page,
// F6 pane switching, and a project whose template holds any character.

#include "project/project_paths.h"
#include "scripted_variant_source.h"
#include "ui/kit/command_ids.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/result_list_model.h"
#include "ui/kit/settings_store.h"
#include "ui/kit/stored_settings.h"
#include "ui/kit/template_editor_seam.h"
#include "ui/main_window/main_frame.h"
#include "ui/main_window/options_strip.h"
#include "ui_test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

using namespace std::chrono_literals;

// Drives whole main frames through menu actions and key events, while the test answers the
// dialogs: FileChoices supplies the paths and MessageBoxAnswerer presses the buttons. Both have to
// be in place before an action is triggered. Project files go to m_work, which all tests share,
// whereas the stored settings and the defaults file are removed before each one. Where something
// must survive a restart, a test lets the first frame go out of scope and builds a second one, or
// reads the settings store directly.
class WindowCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void recentProjects_listsTheLastEightNewestFirst();
    void recentProjects_reopenAndDropAMissingFile();
    void undoRedo_reachTheEditorsHistory();
    void generateAndStop_fromTheKeyboard();
    void resultsSaveMenu_holdsTheFourSavesOnTheResultsPage();
    void f6_switchesPanesWhereTheFocusedControlDoesNotUseIt();
    void unicodeProject_survivesSaveAndReopen();

private:
    // The same string is given to the file chooser and later compared with the recent list, so
    // paths are built in this one place.
    QString Path(const QString& name) const { return m_work.path() + QLatin1Char('/') + name; }
    // Hands out the given paths one per question, in order. Once they are used up the chooser
    // returns an empty path, so a question too many cannot reuse an old answer.
    static void FileChoices(CMainFrame& frame, QStringList answers) {
        // The frame keeps the chooser after this function returns, so the queue lives on the heap.
        // Sharing it also means that copies of the callback take from the same queue, and that the
        // non-mutable lambda can remove items.
        auto queue = std::make_shared<QStringList>(std::move(answers));
        frame.SetFileChooser(
            [queue](FileChoice) { return queue->isEmpty() ? QString() : queue->takeFirst(); });
    }
    // Separators show up as empty strings, so a comparison also checks where the groups are
    // divided.
    static QStringList MenuTexts(const QMenu* menu) {
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << action->text();
        return texts;
    }
    // Keeps the redirected settings and data folders on disk for the life of the test object.
    std::unique_ptr<QTemporaryDir> m_folders;
    QTemporaryDir m_work;
};

void WindowCommandsTest::initTestCase() {
    m_folders = UseTemporaryUserFolders();
    SetSettingsRoot(QStringLiteral("Orvane"));
}

// Runs before each test, so that neither recent projects nor saved defaults carry over from the
// one before.
void WindowCommandsTest::init() {
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvane"),
              QStringLiteral("Verbosa"))
        .clear();
    // The defaults file is separate from the settings cleared above. On a first run it does not
    // exist, and remove() then merely returns false.
    QFile::remove(FromPath(DefaultsFilePath()));
}

void WindowCommandsTest::recentProjects_listsTheLastEightNewestFirst() {
    {
        // The inner scope destroys this frame before the stored list is read and a second frame is
        // built from it.
        CMainFrame frame({});
        QVERIFY(!frame.RecentProjectsMenu()->isEnabled());
        // Saves p0 to p9. With room for eight, p0 and p1 fall off the end.
        for (int i = 0; i < 10; ++i) {
            FileChoices(frame, {Path(QStringLiteral("p%1.zor").arg(i))});
            // Each save reports with a message box; a new answerer per round supplies one OK for
            // it.
            MessageBoxAnswerer answers({QMessageBox::Ok});
            frame.Action(Cmd::kSaveProjectAs)->trigger();
        }
        // Saving one again moves it to the top instead of listing it twice.
        FileChoices(frame, {Path(QStringLiteral("p5.zor"))});
        MessageBoxAnswerer answers({QMessageBox::Ok});
        frame.Action(Cmd::kSaveProjectAs)->trigger();
        // The order is now p5, p9, p8, p7, p6, p4, p3, p2: still eight, since p5 moved instead of
        // being added.
        QCOMPARE(frame.Recent().Paths().size(), 8);
        QCOMPARE(frame.Recent().Paths().first(), Path(QStringLiteral("p5.zor")));
        // p9…p2 were the eight newest before p5 moved up, so p2 is still the last.
        QCOMPARE(frame.Recent().Paths().last(), Path(QStringLiteral("p2.zor")));
        QCOMPARE(frame.RecentProjectsMenu()->actions().size(), 8);
        // The digit after the ampersand is the entry's keyboard mnemonic, and only the file name
        // is shown, not its folder.
        QCOMPARE(frame.RecentProjectsMenu()->actions().first()->text(),
                 QStringLiteral("&1 p5.zor"));
    }
    // Kept in the settings store for the next start.
    const QStringList stored = ReadRecentProjects();
    QCOMPARE(stored.size(), 8);
    QCOMPARE(stored.first(), Path(QStringLiteral("p5.zor")));
    CMainFrame next({});
    QCOMPARE(next.RecentProjectsMenu()->actions().size(), 8);
}

void WindowCommandsTest::recentProjects_reopenAndDropAMissingFile() {
    CMainFrame frame({});
    frame.show();
    frame.Editor()->SetTemplateText(QStringLiteral("первый"));
    // Two paths for the two saves below; the matching two message boxes are answered in the next
    // block.
    FileChoices(frame, {Path(QStringLiteral("one.zor")), Path(QStringLiteral("two.zor"))});
    {
        MessageBoxAnswerer answers({QMessageBox::Ok, QMessageBox::Ok});
        frame.Action(Cmd::kSaveProjectAs)->trigger();
        frame.Editor()->SetTemplateText(QStringLiteral("второй"));
        frame.Action(Cmd::kSaveProjectAs)->trigger();
    }
    QCOMPARE(frame.Recent().Paths(),
             (QStringList{Path(QStringLiteral("two.zor")), Path(QStringLiteral("one.zor"))}));

    // Index 1 is the older entry, one.zor. Opening it moves it to the top, which pushes two.zor
    // down to index 1.
    frame.RecentProjectsMenu()->actions().at(1)->trigger();
    QCOMPARE(frame.ProjectPath(), Path(QStringLiteral("one.zor")));
    QCOMPARE(frame.Editor()->TemplateText(), QStringLiteral("первый"));
    QCOMPARE(frame.Recent().Paths().first(), Path(QStringLiteral("one.zor")));

    QFile::remove(Path(QStringLiteral("two.zor")));
    MessageBoxAnswerer answers({QMessageBox::Ok});
    // The list is fetched again because its order has changed: index 1 now means two.zor, whose
    // file was just deleted.
    frame.RecentProjectsMenu()->actions().at(1)->trigger();
    QCOMPARE(answers.Texts(),
             QStringList{QStringLiteral("Файл проекта не найден: %1\nОн удалён из списка "
                                        "последних проектов.")
                             .arg(Path(QStringLiteral("two.zor")))});
    QCOMPARE(frame.Recent().Paths(), QStringList{Path(QStringLiteral("one.zor"))});
    QCOMPARE(ReadRecentProjects(), QStringList{Path(QStringLiteral("one.zor"))});
    // The failed opening leaves the current project as it was.
    QCOMPARE(frame.ProjectPath(), Path(QStringLiteral("one.zor")));
}

void WindowCommandsTest::undoRedo_reachTheEditorsHistory() {
    CMainFrame frame({});
    frame.show();
    QTextEdit* editor = frame.Editor()->EditorWidget();
    frame.Editor()->SetTemplateText(QString());
    frame.UpdateCommandStates();
    // Replacing the text from code must leave nothing to undo, or the command would be enabled
    // here.
    QVERIFY(!frame.Action(Cmd::kUndo)->isEnabled());
    QCOMPARE(frame.Action(Cmd::kUndo)->text(), QStringLiteral("Отменить\tCtrl+Z"));
    // The key named in the action's text is only a label, so the shortcuts that really trigger it
    // are checked separately.
    QVERIFY(frame.Action(Cmd::kUndo)->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Z)));
    QVERIFY(frame.Action(Cmd::kRedo)->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    QVERIFY(frame.Action(Cmd::kRedo)
                ->shortcuts()
                .contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));

    editor->setFocus();
    // keyClicks maps characters through Latin key codes only.
    QTest::keyClicks(editor, QStringLiteral("abc"));
    // UpdateCommandStates is not called after the typing: the command has to follow the editor's
    // history by itself.
    QVERIFY(frame.Action(Cmd::kUndo)->isEnabled());
    frame.Action(Cmd::kUndo)->trigger();
    // One Undo takes back all of "abc", so letters typed in a row count as a single step.
    QCOMPARE(frame.Editor()->TemplateText(), QString());
    QVERIFY(frame.Action(Cmd::kRedo)->isEnabled());
    frame.Action(Cmd::kRedo)->trigger();
    QCOMPARE(frame.Editor()->TemplateText(), QStringLiteral("abc"));

    frame.ShowPage(CMainFrame::ResultsPage);
    // The editor still has text to undo, but the command is off while the results page is shown.
    QVERIFY(!frame.Action(Cmd::kUndo)->isEnabled());
}

void WindowCommandsTest::generateAndStop_fromTheKeyboard() {
    CMainFrame frame({});
    // A million variants are far more than the test waits for. The run is therefore still going
    // when Esc arrives, and the row count at the end can tell a stop from a completed run.
    frame.SetVariantSourceFactory(
        [] { return std::make_unique<ScriptedVariantSource>(1e6, 200us); });
    frame.show();
    // Qt matches keyboard shortcuts against the active window, so the key presses below would do
    // nothing before this.
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    frame.Editor()->SetTemplateText(QStringLiteral("{a|b}"));
    QCOMPARE(frame.Action(Cmd::kGenerate)->text(), QStringLiteral("Генерировать\tCtrl+Enter"));
    QCOMPARE(frame.Action(Cmd::kStop)->text(), QStringLiteral("Остановить\tEsc"));
    frame.UpdateCommandStates();
    QVERIFY(!frame.Action(Cmd::kStop)->isEnabled());

    QSignalSpy finished(&frame, &CMainFrame::generationFinished);
    QTest::keyClick(frame.Editor()->EditorWidget(), Qt::Key_Return, Qt::ControlModifier);
    // Checked with no waiting in between: the shortcut must have started the worker by the time
    // keyClick returns.
    QVERIFY(frame.IsWorkerRunning());
    QVERIFY(!frame.Action(Cmd::kGenerate)->isEnabled());
    QVERIFY(frame.Action(Cmd::kStop)->isEnabled());
    // Lets some rows arrive first, so that the stop hits a run that is really producing results.
    QTRY_VERIFY_WITH_TIMEOUT(frame.Results()->rowCount() > 0, 5000);
    // Starting the run may have moved the focus, so Esc goes to whichever widget holds it now, or
    // to the frame if none does.
    QTest::keyClick(frame.focusWidget() ? frame.focusWidget() : &frame, Qt::Key_Escape);
    QVERIFY(finished.wait(10000));
    QVERIFY(!frame.IsWorkerRunning());
    QVERIFY(frame.Results()->rowCount() < 1000000);
    QVERIFY(frame.Action(Cmd::kGenerate)->isEnabled());
}

void WindowCommandsTest::resultsSaveMenu_holdsTheFourSavesOnTheResultsPage() {
    CMainFrame frame({});
    frame.show();
    QMenu* menu = frame.ResultsSaveMenu();
    // The order matters beyond the look of the menu, because the checks below address its entries
    // by index.
    QCOMPARE(MenuTexts(menu), (QStringList{QStringLiteral("&Сохранить выделенные\tCtrl+S"),
                                           QStringLiteral("&Сохранить все"),
                                           QStringLiteral("&Сохранить выделенные в разные "
                                                          "файлы\tCtrl+D"),
                                           QStringLiteral("Сохранить все в разные файлы"),
                                           QString(), QStringLiteral("Сохранить как CSV..."),
                                           QStringLiteral("Сохранить как JSON..."), QString(),
                                           QStringLiteral("Проверить уникальность"),
                                           QStringLiteral("Проверять уникальность после "
                                                          "генерации")}));
    // menuAction() is the entry that opens this menu; it is hidden as long as the template page is
    // shown.
    QVERIFY(!menu->menuAction()->isVisible());
    frame.ShowPage(CMainFrame::ResultsPage);
    QVERIFY(menu->menuAction()->isVisible());
    for (QAction* action : menu->actions()) {
        if (!action->isCheckable())        // the setting is always at hand
            QVERIFY(!action->isEnabled()); // no rows yet
    }
    frame.Results()->AppendRows({{1, 1, u"a"}, {2, 1, u"b"}});
    // The rows went straight into the model, so the frame is told to reconsider which commands
    // apply.
    frame.UpdateCommandStates();
    QVERIFY(menu->actions().at(1)->isEnabled());  // save all
    QVERIFY(!menu->actions().at(0)->isEnabled()); // nothing selected

    QTemporaryDir folder;
    frame.SetFileChooser(
        [&folder](FileChoice) { return folder.path() + QStringLiteral("/all.txt"); });
    MessageBoxAnswerer answers({QMessageBox::Ok});
    menu->actions().at(1)->trigger();
    QTRY_VERIFY(QFile::exists(folder.path() + QStringLiteral("/all.txt")));
    // The file can exist while it is still being written, so the test also waits for the worker to
    // finish.
    QTRY_VERIFY(!frame.IsWorkerRunning());
    frame.ShowPage(CMainFrame::TemplatePage);
    QVERIFY(!menu->menuAction()->isVisible());
}

void WindowCommandsTest::f6_switchesPanesWhereTheFocusedControlDoesNotUseIt() {
    CMainFrame frame({});
    frame.show();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    QTextEdit* editor = frame.Editor()->EditorWidget();
    frame.Editor()->SetTemplateText(QString());
    editor->setFocus();
    // The editor types "}" and "]" with F6 and Shift+F6 and keeps the keys.
    QTest::keyClick(editor, Qt::Key_F6);
    QTest::keyClick(editor, Qt::Key_F6, Qt::ShiftModifier);
    // Both characters in the text prove that the two keys reached the editor instead of switching
    // panes.
    QCOMPARE(frame.Editor()->TemplateText(), QStringLiteral("}]"));
    QVERIFY(editor->hasFocus());

    // From the settings strip F6 goes on to the next pane (around to the editor).
    QWidget* inStrip = frame.Strip()->InsertLinksCheck();
    inStrip->setFocus();
    QVERIFY(inStrip->hasFocus());
    QTest::keyClick(inStrip, Qt::Key_F6);
    QVERIFY(editor->hasFocus());
    // Called directly because the editor keeps F6 for itself. The argument 1 moves forward, and
    // the Shift+F6 below has to undo exactly that step.
    frame.SwitchPane(1); // what F6 in the editor would do if it were free
    QVERIFY(!editor->hasFocus());
    // Whichever widget received the focus is used, so the test does not fix what the second pane
    // contains.
    QWidget* second = QApplication::focusWidget();
    QVERIFY(second != nullptr);
    QTest::keyClick(second, Qt::Key_F6, Qt::ShiftModifier);
    QVERIFY(editor->hasFocus());
}

void WindowCommandsTest::unicodeProject_survivesSaveAndReopen() {
    // Mixes Cyrillic and Greek, which no single 8-bit code page of the usual kind covers together
    // with an emoji that takes two UTF-16 units, and adds a line break.
    const QString text = QStringLiteral("{Привет|Ελλάδα|Київ} 😀 ёж\n[a|b]");
    {
        CMainFrame frame({});
        frame.Editor()->SetTemplateText(text);
        FileChoices(frame, {Path(QStringLiteral("unicode.zor"))});
        MessageBoxAnswerer answers({QMessageBox::Ok});
        frame.Action(Cmd::kSaveProjectAs)->trigger();
        QCOMPARE(answers.Texts(), QStringList{QStringLiteral("Проект сохранен успешно.")});
    }
    // Passing a path to the constructor opens that project. The first frame is already gone, so
    // the text can only come from the file.
    CMainFrame reopened(Path(QStringLiteral("unicode.zor")));
    QCOMPARE(reopened.ProjectPath(), Path(QStringLiteral("unicode.zor")));
    QCOMPARE(reopened.Editor()->TemplateText(), text);
}

// Supplies main() with a QApplication and runs the private slots in the order they are declared.
// The .moc include after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(WindowCommandsTest)
#include "window_commands_test.moc"
