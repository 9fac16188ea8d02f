// "Перемешать" and "Удалить похожие" from the results page: the rows after
// each, the messages, the deletion dialog in its delete-now mode, and the
// enabling of the two commands.

#include "results_frame_support.h"
#include "ui/kit/command_ids.h"
#include "ui/kit/result_list_model.h"
#include "ui/kit/settings_store.h"
#include "ui/main_window/deleting_options_dlg.h"
#include "ui/main_window/main_frame.h"
#include "ui_test_support.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

// Each test opens a window already filled with the given texts, triggers a toolbar command and
// compares the result rows afterwards. Shuffling and deleting finish asynchronously and report
// through listOperationFinished, so a spy is set up before the trigger and the rows are read after
// its wait. Message boxes and the deletion dialog are answered by handlers installed beforehand.
// Stored settings are cleared before each test, so a deletion method chosen in one does not carry
// over to the next.
class ListOperationsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void commands_needResultsPageAndRows();
    void shuffle_keepsNumbersAndPairsLengthWithText();
    void shuffle_oneRow_doesNothing();
    void deleteIdentical_keepsTheUpperRows();
    void deleteDialog_cancelStartsNothing();

private:
    std::unique_ptr<CMainFrame> MakeFrame(const std::vector<Text>& texts);
    std::unique_ptr<QTemporaryDir> m_folders;
};

void ListOperationsTest::initTestCase() {
    m_folders = UseTemporaryUserFolders();
    SetSettingsRoot(QStringLiteral("Orvane"));
}

void ListOperationsTest::init() {
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvane"),
              QStringLiteral("Verbosa"))
        .clear();
}

std::unique_ptr<CMainFrame> ListOperationsTest::MakeFrame(const std::vector<Text>& texts) {
    return ShowResultsFrame(texts);
}

void ListOperationsTest::commands_needResultsPageAndRows() {
    auto frame = MakeFrame({u"a", u"b"});
    QVERIFY(frame->ToolbarAction(Cmd::kShuffle)->isEnabled());
    QVERIFY(frame->ToolbarAction(Cmd::kDeleteSimilar)->isEnabled());
    frame->ShowPage(CMainFrame::TemplatePage);
    QVERIFY(!frame->ToolbarAction(Cmd::kShuffle)->isEnabled());
    // Returning to the results page before clearing separates the two conditions: from here only
    // the lack of rows can disable the commands.
    frame->ShowPage(CMainFrame::ResultsPage);
    frame->Results()->Clear();
    QVERIFY(!frame->ToolbarAction(Cmd::kShuffle)->isEnabled());
    QVERIFY(!frame->ToolbarAction(Cmd::kDeleteSimilar)->isEnabled());
}

void ListOperationsTest::shuffle_keepsNumbersAndPairsLengthWithText() {
    std::vector<Text> texts;
    // Lengths run from 1 to 37 and repeat: i = 0 gives 1, i = 36 gives 37, i = 37 gives 1 again.
    // Neighbouring rows differ in length, so a length left behind when its text moves is noticed.
    for (int i = 0; i < 1000; ++i)
        texts.push_back(Text(size_t(i % 37 + 1), u'ж'));
    auto frame = MakeFrame(texts);
    QSignalSpy finished(frame.get(), &CMainFrame::listOperationFinished);
    MessageBoxAnswerer answers({QMessageBox::Ok});
    frame->ToolbarAction(Cmd::kShuffle)->trigger();
    QVERIFY(finished.wait(5000));
    QCOMPARE(answers.Texts(), QStringList{QStringLiteral("Все строки перемешаны.")});

    const auto& rows = frame->Results()->Rows();
    QCOMPARE(rows.size(), size_t(1000));
    std::vector<Text> after;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Numbers belong to the position and stay 1 to 1000, while the length has to travel with
        // its text.
        QCOMPARE(rows[i].Number, int(i + 1));
        QCOMPARE(size_t(rows[i].Length), rows[i].Content.size());
        after.push_back(rows[i].Content);
    }
    // Sorting both sides compares the texts regardless of order, which proves that none was lost,
    // doubled or altered. That the order changed is not checked.
    std::sort(after.begin(), after.end());
    std::sort(texts.begin(), texts.end());
    QVERIFY(after == texts);
    QVERIFY(!frame->IsWorkerRunning());
    QVERIFY(frame->IsListReady());
    QVERIFY(frame->ToolbarAction(Cmd::kGenerate)->isEnabled());
}

void ListOperationsTest::shuffle_oneRow_doesNothing() {
    auto frame = MakeFrame({u"один"});
    QSignalSpy finished(frame.get(), &CMainFrame::listOperationFinished);
    MessageBoxAnswerer answers({});
    frame->ToolbarAction(Cmd::kShuffle)->trigger();
    // The finished signal comes even when there is nothing to shuffle; only the message is left
    // out.
    QVERIFY(finished.wait(5000));
    QVERIFY(answers.Texts().isEmpty());
    QCOMPARE(frame->Results()->rowCount(), 1);
}

void ListOperationsTest::deleteIdentical_keepsTheUpperRows() {
    // The rows are numbered 1 to 5. The first "a" stays and its copies in rows 3 and 5 go, so two
    // rows are deleted and numbers 1, 2 and 4 remain: unlike shuffling, deleting does not
    // renumber.
    auto frame = MakeFrame({u"a", u"b", u"a", u"c", u"a"});
    QSignalSpy finished(frame.get(), &CMainFrame::listOperationFinished);
    QString caption;
    // The caption is copied out inside the handler, while the dialog is still open, and compared
    // after the operation has ended.
    OnNextDialog<CDeletingOptionsDlg>([&caption](CDeletingOptionsDlg* dialog) {
        caption = dialog->windowTitle();
        dialog->ExactButton()->setChecked(true);
        dialog->ConfirmButton()->click();
    });
    MessageBoxAnswerer answers({QMessageBox::Ok});
    frame->ToolbarAction(Cmd::kDeleteSimilar)->trigger();
    QVERIFY(finished.wait(5000));
    QCOMPARE(caption, QStringLiteral("Удалить"));
    QCOMPARE(answers.Texts(),
             QStringList{QStringLiteral("Все строки обработаны. Удалено строк: 2.")});
    const auto& rows = frame->Results()->Rows();
    QCOMPARE(rows.size(), size_t(3));
    QCOMPARE(rows[0].Number, 1);
    QCOMPARE(rows[1].Number, 2);
    QCOMPARE(rows[2].Number, 4);
    QVERIFY(rows[2].Content == Text(u"c"));
    // The method picked in the dialog must also be stored in the project settings.
    QCOMPARE(frame->Settings().DeletingSimilarVersionsOptions.RemoveOption,
             RemoveMethod::ExactMatches);
}

void ListOperationsTest::deleteDialog_cancelStartsNothing() {
    auto frame = MakeFrame({u"a", u"a"});
    OnNextDialog<CDeletingOptionsDlg>([](CDeletingOptionsDlg* dialog) { dialog->reject(); });
    MessageBoxAnswerer answers({});
    frame->ToolbarAction(Cmd::kDeleteSimilar)->trigger();
    // No signal is expected after a cancel, so a short wait gives a wrongly started operation time
    // to show itself.
    QTest::qWait(50);
    QVERIFY(!frame->IsWorkerRunning());
    QCOMPARE(frame->Results()->rowCount(), 2);
    QVERIFY(answers.Texts().isEmpty());
}

QTEST_MAIN(ListOperationsTest)
#include "list_operations_test.moc"
