// The result-list commands of the main window: copying the selected rows,
// selecting all, saving all or the selected rows, the keys that do this on
// the results page only, and their enabling.

#include "platform/text_file.h"
#include "results_frame_support.h"
#include "ui/kit/command_ids.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/result_list_model.h"
#include "ui/kit/results_page_seam.h"
#include "ui/kit/settings_store.h"
#include "ui/kit/template_editor_seam.h"
#include "ui/main_window/main_frame.h"
#include "ui_test_support.h"

#include <QAction>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QSettings>
#include <QTest>
#include <QTextEdit>

// Drives the result-list commands of a real main window through its actions and key presses, and
// checks the clipboard, the saved files, the message boxes and the enabled states. A test gets its
// window from MakeFrame, marks rows with Select, and replaces the file dialogs with a chooser that
// returns fixed paths. Saves finish on a worker, so a test waits for the closing message before it
// opens a file. The tests share one working folder, while the stored settings are cleared before
// each of them.
class ResultsCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void copy_joinsSelectedTextsInListOrder();
    void keys_actOnTheResultsPageOnly();
    void enabling_followsRowsAndSelection();
    void saveAll_andSelected_toOneFile();
    void saveToFiles_numbersFromZero();

private:
    std::unique_ptr<CMainFrame> MakeFrame(const std::vector<Text>& texts);
    static void Select(CMainFrame& frame, std::initializer_list<int> rows);
    // The folder is shared by the tests of this class, so each test has to use file names that no
    // other test relies on.
    QString Path(const QString& name) const { return m_work.path() + QLatin1Char('/') + name; }
    // Owns the temporary user folders; destroying it would delete them, so it lives as long as the
    // test object.
    std::unique_ptr<QTemporaryDir> m_folders;
    QTemporaryDir m_work;
};

// The folders are set up before the first init(), which then clears the settings stored there.
void ResultsCommandsTest::initTestCase() {
    m_folders = UseTemporaryUserFolders();
    SetSettingsRoot(QStringLiteral("Orvane"));
}

void ResultsCommandsTest::init() {
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvane"),
              QStringLiteral("Verbosa"))
        .clear();
}

// A window that does not become active gives only a warning here, so tests that use no shortcuts
// can still pass.
std::unique_ptr<CMainFrame> ResultsCommandsTest::MakeFrame(const std::vector<Text>& texts) {
    auto frame = ShowResultsFrame(texts);
    // Window shortcuts need the window to be the active one.
    if (!QTest::qWaitForWindowActive(frame.get()))
        qWarning("the window did not become active");
    return frame;
}

// Replaces the current selection. Rows are zero-based list positions, so {1} marks the row
// numbered 2; the Rows flag widens the index in column 0 to the full row.
void ResultsCommandsTest::Select(CMainFrame& frame, std::initializer_list<int> rows) {
    QItemSelectionModel* selection = frame.ResultsView()->Selection();
    selection->clearSelection();
    for (int row : rows)
        selection->select(frame.Results()->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void ResultsCommandsTest::copy_joinsSelectedTextsInListOrder() {
    auto frame = MakeFrame({u"a", u"b", u"c"});
    // Selected in reverse on purpose: the copy has to follow the list, giving a before c, with two
    // line breaks after each text.
    Select(*frame, {2, 0});
    frame->Action(Cmd::kCopy)->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("a\r\n\r\nc\r\n\r\n"));
}

void ResultsCommandsTest::keys_actOnTheResultsPageOnly() {
    auto frame = MakeFrame({u"a", u"b"});
    QWidget* list = frame->ResultsView()->PageWidget();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(frame->ResultsView()->SelectedRows(), (std::vector<int>{0, 1}));
    // Emptied first, so that the text checked below can only come from the Ctrl+C that follows.
    QApplication::clipboard()->clear();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("a\r\n\r\nb\r\n\r\n"));

    // On the template page the editor keeps its own Ctrl+A and Ctrl+C.
    frame->ShowPage(CMainFrame::TemplatePage);
    QTextEdit* editor = frame->Editor()->EditorWidget();
    frame->Editor()->SetTemplateText(QStringLiteral("текст"));
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("текст"));
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    // The bare word, with no line breaks after it, shows that the editor did the copying; the list
    // command would have left a and b with their separators.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("текст"));
}

void ResultsCommandsTest::enabling_followsRowsAndSelection() {
    auto frame = MakeFrame({});
    frame->UpdateCommandStates();
    QVERIFY(!frame->Action(Cmd::kSaveResults)->isEnabled());
    QVERIFY(!frame->Action(Cmd::kCopy)->isEnabled());
    // UpdateCommandStates is not called after this, so the window has to notice the new row by
    // itself and enable saving.
    frame->Results()->AppendRows({{1, 1, u"x"}});
    QVERIFY(frame->Action(Cmd::kSaveResults)->isEnabled());
    QVERIFY(frame->Action(Cmd::kSaveResultsToFiles)->isEnabled());
    // Rows alone are enough for saving, but copying also needs a selection.
    QVERIFY(!frame->Action(Cmd::kCopy)->isEnabled());
    Select(*frame, {0});
    QVERIFY(frame->Action(Cmd::kCopy)->isEnabled());
    frame->ShowPage(CMainFrame::TemplatePage);
    // On the template page copy follows the editor's selection.
    frame->Editor()->SetTemplateText(QStringLiteral("abc"));
    // An empty range is a bare cursor, so there is nothing to copy yet.
    frame->Editor()->SelectRange(0, 0);
    QVERIFY(!frame->Action(Cmd::kCopy)->isEnabled());
    frame->Editor()->SelectRange(0, 2);
    QVERIFY(frame->Action(Cmd::kCopy)->isEnabled());
    QVERIFY(frame->Action(Cmd::kCut)->isEnabled());
}

void ResultsCommandsTest::saveAll_andSelected_toOneFile() {
    auto frame = MakeFrame({u"a", u"b", u"c"});
    // The name comes back without an extension, and the file is then read as all.txt: the save
    // adds the extension. Further down one.csv keeps the one it has.
    frame->SetFileChooser([this](FileChoice choice) {
        return choice == FileChoice::SaveResults ? Path(QStringLiteral("all")) : QString();
    });
    {
        MessageBoxAnswerer answers({QMessageBox::Ok});
        frame->Action(Cmd::kSaveResults)->trigger();
        // Saves run on a worker; the message follows their end.
        QTRY_COMPARE(answers.Texts(), QStringList{QStringLiteral("Результаты успешно сохранены")});
    }
    Text saved;
    QCOMPARE(ReadTextFile(ToPath(Path(QStringLiteral("all.txt"))), saved), kReadOk);
    QVERIFY(saved == Text(u"a\r\n\r\nb\r\n\r\nc\r\n\r\n"));

    // From here one row of three is selected. Ctrl+S has to write only b, where the command
    // triggered above wrote the whole list.
    Select(*frame, {1});
    frame->SetFileChooser([this](FileChoice) { return Path(QStringLiteral("one.csv")); });
    {
        MessageBoxAnswerer answers({QMessageBox::Ok});
        // The message box took the activation from the window, and the shortcut works only in the
        // active window.
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        QTest::keyClick(frame->ResultsView()->PageWidget(), Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(answers.Texts(), QStringList{QStringLiteral("Результаты успешно сохранены")});
    }
    QCOMPARE(ReadTextFile(ToPath(Path(QStringLiteral("one.csv"))), saved), kReadOk);
    QVERIFY(saved == Text(u"b\r\n\r\n"));

    // A file that cannot be written is reported.
    frame->SetFileChooser([this](FileChoice) { return Path(QStringLiteral("missing/x.txt")); });
    MessageBoxAnswerer answers({QMessageBox::Ok});
    frame->Action(Cmd::kSaveResults)->trigger();
    QTRY_COMPARE(answers.Texts(), QStringList{QStringLiteral("Результаты не были сохранены.")});
}

void ResultsCommandsTest::saveToFiles_numbersFromZero() {
    auto frame = MakeFrame({u"a", u"b", u"c"});
    const QString folder = Path(QStringLiteral("series"));
    QDir().mkpath(folder);
    // The folder is captured by value, so the chooser does not depend on the local variable.
    frame->SetFileChooser([folder](FileChoice choice) {
        return choice == FileChoice::ResultsFolder ? folder : QString();
    });
    // This command has to ignore the selection. With rows 1 and 2 alone there would be only files
    // 0 and 1, so finding c in file 2 proves that the three rows were written.
    Select(*frame, {2, 1});
    {
        // Scoped so that it no longer answers the boxes of the second save.
        MessageBoxAnswerer answers({QMessageBox::Ok});
        frame->Action(Cmd::kSaveResultsToFiles)->trigger();
        QTRY_COMPARE(answers.Texts(), QStringList{QStringLiteral("Результаты успешно сохранены")});
    }
    Text saved;
    QCOMPARE(ReadTextFile(ToPath(folder + QStringLiteral("/result0000002.txt")), saved), kReadOk);
    QVERIFY(saved == Text(u"c\r\n\r\n"));

    // The selected rows alone, numbered from 0 in list order (Ctrl+D).
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    MessageBoxAnswerer more({QMessageBox::Ok});
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(frame->ResultsView()->PageWidget(), Qt::Key_D, Qt::ControlModifier);
    // Only the number of boxes is checked here; the files below show whether the save worked.
    QTRY_COMPARE(more.Texts().size(), 1);
    // Rows 1 and 2 are selected, so b goes to file 0 and c to file 1. The numbers count the saved
    // rows, not their places in the list, and so file 2 must not exist.
    QCOMPARE(ReadTextFile(ToPath(folder + QStringLiteral("/result0000000.txt")), saved), kReadOk);
    QVERIFY(saved == Text(u"b\r\n\r\n"));
    QVERIFY(QFile::exists(folder + QStringLiteral("/result0000001.txt")));
    QVERIFY(!QFile::exists(folder + QStringLiteral("/result0000002.txt")));
}

QTEST_MAIN(ResultsCommandsTest)
#include "results_commands_test.moc"
