// A data table in the window: "Таблица данных…" attaches a table, chooses
// its key and detaches it (stored in the project); the columns are marked in
// the editor and the preview speaks of the first row; a run makes one text
// per row with its key in the list, the same texts again for the same keys,
// and the progress counts rows.

#include "resources/string_ids.h"
#include "ui/editor/input_data_page_rich_edit_ctrl.h"
#include "ui/editor/template_preview_pane.h"
#include "ui/kit/command_ids.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/result_list_model.h"
#include "ui/kit/settings_store.h"
#include "ui/kit/task_progress.h"
#include "ui/main_window/data_table_dlg.h"
#include "ui/main_window/main_frame.h"
#include "ui/results/colored_list_ctrl.h"
#include "ui_test_support.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

namespace {

// Runs `act` on the table dialog once it is the active modal window, then
// lets the dialog go on (act accepts or rejects it).
void WhenTableDialogOpens(std::function<void(CDataTableDlg&)> act) {
    // The timer has no parent and frees itself once the dialog has been handled. It must be
    // started before the command is triggered, because the dialog runs modally inside the trigger
    // and only timer events can reach it there.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // Another modal window, such as a message box, or none at all makes the cast null, and the
        // timer tries again 10 ms later.
        auto* dialog = qobject_cast<CDataTableDlg*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before `act`, which may open nested event loops: a tick arriving there would run
        // `act` a second time. Deletion is deferred because the timer is still inside its own
        // signal.
        timer->stop();
        timer->deleteLater();
        act(*dialog);
    });
    timer->start();
}

QStringList Items(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

} // namespace

// Drives a real main frame through its actions. Qt Test runs the slots in the order declared, with
// initTestCase() once and init() before each test, so the folders exist before Path() is used.
// Each test builds its own frame, while the folder and the choice queue are shared by the whole
// object.
class DataTableWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void command_attachesChoosesKeyAndDetaches();
    void attachedTable_isStoredInTheProject();
    void run_oneTextPerRowWithKeys_sameTextsAgain();
    void run_templateFaultAndMissingTable_showMessages();
    void run_showsRowProgress_stopKeepsTheRowsMade();
    void progress_countsRows();
    void keys_followTheirRowsThroughReordering();

private:
    QString Path(const QString& name) const { return m_folders->path() + u'/' + name; }
    void WriteTable(const QString& name, const QByteArray& bytes) const;
    // Attaches `table` through the command, choosing `key` (empty: none).
    void Attach(CMainFrame& frame, const QString& table, const QString& key);
    // Chooses the table in the dialog and accepts it; the messages shown.
    QStringList ChooseTableAnsweringMessages(CMainFrame& frame, const QString& name);
    std::unique_ptr<CMainFrame> MakeFrame(const QString& templateText);

    // Root of every path made by Path(), so it must be set before the first table is written. The
    // folder is removed together with the test object.
    std::unique_ptr<QTemporaryDir> m_folders;
    // Answers for the file chooser, taken from the front, one per question. It is filled before
    // the command that asks; an empty queue answers with an empty path.
    QStringList m_choices;
};

void DataTableWindowTest::initTestCase() {
    m_folders = UseTemporaryUserFolders();
    SetSettingsRoot(QStringLiteral("Orvane"));
}

void DataTableWindowTest::init() {
    // Clears the settings left by the test before, so that no test depends on the order they run
    // in.
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvane"),
              QStringLiteral("Verbosa"))
        .clear();
    // Written anew for every test, since some of them rewrite this file or remove it. The price in
    // the second row is itself a template group, so the rows differ in their number of variants:
    // one for Москва, two for Тула.
    WriteTable(QStringLiteral("cities.csv"), "city;price\nМосква;100\nТула;{200|250}\n");
}

void DataTableWindowTest::WriteTable(const QString& name, const QByteArray& bytes) const {
    QFile file(Path(name));
    // Truncate makes a second write under the same name replace the table, which the tests use to
    // imitate an edit made outside the program.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

std::unique_ptr<CMainFrame> DataTableWindowTest::MakeFrame(const QString& templateText) {
    auto frame = std::make_unique<CMainFrame>(QString());
    // The kind of choice is ignored: tables, project files and folders all come from the same
    // queue, so a test queues them in the order it will be asked.
    frame->SetFileChooser(
        [this](FileChoice) { return m_choices.isEmpty() ? QString() : m_choices.takeFirst(); });
    // The window has to be shown, because a child widget such as the progress bar reports
    // isVisible() only when its window is visible too.
    frame->show();
    frame->Editor()->SetTemplateText(templateText);
    return frame;
}

void DataTableWindowTest::Attach(CMainFrame& frame, const QString& table, const QString& key) {
    // Assigning instead of appending drops any answer that an earlier step left unused.
    m_choices = {table};
    WhenTableDialogOpens([key](CDataTableDlg& dialog) {
        dialog.ChooseButton()->click();
        // Index 0 is the "(без ключа)" entry, so an empty `key` attaches the table without one.
        // Any other name must be a column of the table, or findText() gives -1 and no entry is
        // selected.
        dialog.KeyList()->setCurrentIndex(key.isEmpty() ? 0 : dialog.KeyList()->findText(key));
        dialog.accept();
    });
    frame.Action(Cmd::kDataTable)->trigger();
}

QStringList DataTableWindowTest::ChooseTableAnsweringMessages(CMainFrame& frame,
                                                              const QString& name) {
    m_choices = {Path(name)};
    // Must exist before the trigger, because the messages appear while the dialog is open and
    // would otherwise block the test. The texts are read after the trigger returns, when the
    // dialog is closed.
    MessageBoxAnswerer answers({QMessageBox::Ok});
    WhenTableDialogOpens([](CDataTableDlg& dialog) {
        dialog.ChooseButton()->click();
        dialog.accept();
    });
    frame.Action(Cmd::kDataTable)->trigger();
    return answers.Texts();
}

void DataTableWindowTest::command_attachesChoosesKeyAndDetaches() {
    auto frame = MakeFrame(QStringLiteral("{Купить|Заказать} в городе %city% за %price%"));
    QVERIFY(frame->Action(Cmd::kDataTable)->isEnabled());
    QCOMPARE(frame->Action(Cmd::kDataTable)->text(), QStringLiteral("Таблица данных…"));

    // The dialog lists the columns and offers the first one as the key.
    m_choices = {Path(QStringLiteral("cities.csv"))};
    // Filled while the dialog is open and compared after the trigger returns. Capturing them by
    // reference works because the trigger does not return until the dialog has closed.
    QStringList offered;
    QString offeredKey;
    WhenTableDialogOpens([&](CDataTableDlg& dialog) {
        // Nothing is attached yet, so there is nothing to detach.
        QVERIFY(!dialog.DetachButton()->isEnabled());
        dialog.ChooseButton()->click();
        offered = Items(*dialog.KeyList());
        offeredKey = dialog.KeyList()->currentText();
        dialog.accept();
    });
    frame->Action(Cmd::kDataTable)->trigger();
    QCOMPARE(offered, (QStringList{QStringLiteral("(без ключа)"), QStringLiteral("city"),
                                   QStringLiteral("price")}));
    QCOMPARE(offeredKey, QStringLiteral("city"));
    QCOMPARE(frame->TableOfProject().Path, ToPath(Path(QStringLiteral("cities.csv"))));
    QVERIFY(frame->TableOfProject().KeyColumn == u"city");

    // The columns are defined variables in the editor; the preview counts
    // and draws for the first row.
    auto* editor = dynamic_cast<CInputDataPageRichEditCtrl*>(frame->Editor());
    QVERIFY(editor);
    // The names carry their percent signs and stand in the order of the columns.
    QCOMPARE(editor->OutsideVariableNames(),
             (std::vector<QString>{QStringLiteral("%city%"), QStringLiteral("%price%")}));
    // The preview is filled some time after the dialog closes, hence the polling. The expected
    // piece leaves out the first word, which is drawn at random from {Купить|Заказать}.
    QTRY_VERIFY_WITH_TIMEOUT(
        frame->Preview()->SampleEdit()->toPlainText().contains(QStringLiteral("Москва за 100")),
        5000);
    // The group gives 2 variants and the first row's cells are plain text, so the count is 2. For
    // the second row the price {200|250} would double it to 4.
    QCOMPARE(frame->Preview()->CountLabel()->text(),
             QStringLiteral("Вариантов: 2 — для первой строки таблицы cities.csv"));

    // A table edited since it was attached is read again: the dialog and the
    // marks show its columns as the file has them now.
    WriteTable(QStringLiteral("cities.csv"), "city;price;region\nМосква;100;ЦФО\n");
    // Nothing is chosen in this dialog, so the new column can only come from reading the attached
    // file again.
    WhenTableDialogOpens([&](CDataTableDlg& dialog) {
        offered = Items(*dialog.KeyList());
        dialog.accept();
    });
    frame->Action(Cmd::kDataTable)->trigger();
    QCOMPARE(offered, (QStringList{QStringLiteral("(без ключа)"), QStringLiteral("city"),
                                   QStringLiteral("price"), QStringLiteral("region")}));
    QCOMPARE(editor->OutsideVariableNames(),
             (std::vector<QString>{QStringLiteral("%city%"), QStringLiteral("%price%"),
                                   QStringLiteral("%region%")}));

    // A table with bytes that UTF-8 cannot hold is taken, with a warning
    // that names the file and the first such byte.
    WriteTable(QStringLiteral("damaged.csv"), "\xEF\xBB\xBF"
                                              "city;price\nМосква;1\xFF"
                                              "0\n");
    // The offset counts from 0 and includes the byte order mark: 3 bytes of mark, 11 of
    // "city;price" with its line end, 12 for the six Cyrillic letters of Москва, then ";" and "1"
    // make 28 bytes ahead of the bad one.
    QStringList messages = ChooseTableAnsweringMessages(*frame, QStringLiteral("damaged.csv"));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains(QStringLiteral("damaged.csv")) &&
                 messages[0].contains(QStringLiteral("по смещению 28")),
             qPrintable(messages[0]));
    QCOMPARE(frame->TableOfProject().Path, ToPath(Path(QStringLiteral("damaged.csv"))));

    // A table that cannot be read is refused with its reason; nothing changes.
    WriteTable(QStringLiteral("ragged.csv"), "a;a\n1;2\n");
    // The header names column "a" twice, which would leave %a% ambiguous. The dialog is still
    // accepted after the refusal, so the check below shows that accepting keeps the earlier table.
    messages = ChooseTableAnsweringMessages(*frame, QStringLiteral("ragged.csv"));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains(QStringLiteral("назван дважды")), qPrintable(messages[0]));
    QCOMPARE(frame->TableOfProject().Path, ToPath(Path(QStringLiteral("damaged.csv"))));

    // Detached: no marks, the preview without cells.
    WhenTableDialogOpens([](CDataTableDlg& dialog) {
        QVERIFY(dialog.DetachButton()->isEnabled());
        // The key list goes disabled at once, inside the open dialog; the project's own state is
        // checked only after accept().
        dialog.DetachButton()->click();
        QVERIFY(!dialog.KeyList()->isEnabled());
        dialog.accept();
    });
    frame->Action(Cmd::kDataTable)->trigger();
    QVERIFY(!frame->TableOfProject().Attached());
    QVERIFY(frame->TableOfProject().KeyColumn.empty());
    QVERIFY(editor->OutsideVariableNames().empty());
}

// Follows the table's three settings, path, key column and texts per row, from the dialog through
// a run and the project file into a second frame. The key is "price" because "city" is what the
// dialog offers by itself, so a lost choice would show.
void DataTableWindowTest::attachedTable_isStoredInTheProject() {
    auto frame = MakeFrame(QStringLiteral("{a|b|c} %city%"));
    Attach(*frame, Path(QStringLiteral("cities.csv")), QStringLiteral("price"));
    // Two texts per row, each row's differing.
    WhenTableDialogOpens([](CDataTableDlg& dialog) {
        QCOMPARE(dialog.PerRowBox()->value(), 1);
        dialog.PerRowBox()->setValue(2);
        dialog.accept();
    });
    frame->Action(Cmd::kDataTable)->trigger();
    QCOMPARE(frame->TableOfProject().TextsPerRow, 2);
    // Created before the trigger, so that no signal can be missed however quickly the run ends.
    QSignalSpy finished(frame.get(), &CMainFrame::generationFinished);
    frame->Action(Cmd::kGenerate)->trigger();
    QVERIFY(finished.wait(10000));
    // Two table rows with two texts each give 4 results. Results 0 and 1 both belong to Москва, so
    // result 1 still has the key 100.
    QCOMPARE(frame->Results()->rowCount(), 4);
    QCOMPARE(frame->Results()->index(1, ResultListModel::KeyColumn).data().toString(),
             QStringLiteral("100"));
    // {a|b|c} gives three variants for one row, enough for its two texts to differ.
    QVERIFY(frame->Results()->Rows()[0].Content != frame->Results()->Rows()[1].Content);

    // The project goes into a subfolder so that its path to the table differs from the bare file
    // name, which shows that it is written relative to the project.
    QVERIFY(QDir().mkpath(Path(QStringLiteral("projects"))));
    m_choices = {Path(QStringLiteral("projects/p.zor"))};
    {
        MessageBoxAnswerer answers({QMessageBox::Ok});
        QVERIFY(frame->SaveProjectAs());
    }
    QFile saved(Path(QStringLiteral("projects/p.zor")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray xml = saved.readAll();
    QVERIFY2(xml.contains("<FileName>../cities.csv</FileName>"), xml.constData());
    QVERIFY2(xml.contains("<KeyColumn>price</KeyColumn>"), xml.constData());
    QVERIFY2(xml.contains("<TextsPerRow>2</TextsPerRow>"), xml.constData());

    // A second frame with an empty template: whatever it knows of the table can only come from the
    // project file.
    auto other = MakeFrame(QString());
    QVERIFY(other->OpenProjectFile(Path(QStringLiteral("projects/p.zor"))));
    // The stored ../cities.csv is resolved against the project's folder and gives the full path
    // again.
    QCOMPARE(other->TableOfProject().Path, ToPath(Path(QStringLiteral("cities.csv"))));
    QVERIFY(other->TableOfProject().KeyColumn == u"price");
    QCOMPARE(other->TableOfProject().TextsPerRow, 2);
    auto* editor = dynamic_cast<CInputDataPageRichEditCtrl*>(other->Editor());
    QCOMPARE(editor->OutsideVariableNames().size(), size_t(2));
}

// Three groups of 8 options make 512 variants per row, so two rows repeating their texts by pure
// chance is about 1 in 262144. The template ends with %city%, which lets each text be checked
// against its own key.
void DataTableWindowTest::run_oneTextPerRowWithKeys_sameTextsAgain() {
    auto frame = MakeFrame(
        QStringLiteral("{a|b|c|d|e|f|g|h} {a|b|c|d|e|f|g|h} {a|b|c|d|e|f|g|h} в городе %city%"));
    Attach(*frame, Path(QStringLiteral("cities.csv")), QStringLiteral("city"));
    QSignalSpy finished(frame.get(), &CMainFrame::generationFinished);
    frame->Action(Cmd::kGenerate)->trigger();
    QCOMPARE(frame->CurrentPage(), CMainFrame::ResultsPage);
    QVERIFY(finished.wait(10000));
    QVERIFY(!frame->IsWorkerRunning());

    // A reference to the live model, which later runs refill. The texts of the first run are
    // therefore copied into `texts` to be compared afterwards.
    const ResultListModel& results = *frame->Results();
    QCOMPARE(results.rowCount(), 2);
    QCOMPARE(results.headerData(ResultListModel::KeyColumn, Qt::Horizontal).toString(),
             QStringLiteral("Ключ"));
    const auto* list = frame->findChild<CColoredListCtrl*>();
    QVERIFY(list != nullptr);
    QVERIFY(!list->isColumnHidden(ResultListModel::KeyColumn));
    const QStringList keys{QStringLiteral("Москва"), QStringLiteral("Тула")};
    QStringList texts;
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(results.index(row, ResultListModel::KeyColumn).data().toString(), keys[row]);
        texts << ToQString(results.Rows()[size_t(row)].Content);
        QVERIFY2(texts[row].endsWith(keys[row]), qPrintable(texts[row]));
    }
    QCOMPARE(frame->NoticeText(), QStringLiteral("Строк: 2, текстов: 2."));
    // The secret was made for the keyed run and is kept by the project.
    QCOMPARE(frame->TableOfProject().Secret.size(), size_t(64));

    // Saving into files offers the keys as names.
    QVERIFY(QDir().mkpath(Path(QStringLiteral("pages"))));
    m_choices = {Path(QStringLiteral("pages"))};
    {
        QSignalSpy saved(frame.get(), &CMainFrame::saveFinished);
        // Two boxes are expected in this order: the question, whose text gives a file name as an
        // example, is answered with Yes, and the next one with Ok.
        MessageBoxAnswerer answers({QMessageBox::Yes, QMessageBox::Ok});
        frame->Action(Cmd::kSaveResultsToFiles)->trigger();
        QVERIFY(saved.wait(10000));
        QVERIFY2(answers.Texts().value(0).contains(QStringLiteral("«Москва.txt»")),
                 qPrintable(answers.Texts().value(0)));
    }
    QCOMPARE(QDir(Path(QStringLiteral("pages"))).entryList(QDir::Files, QDir::Name),
             (QStringList{QStringLiteral("Москва.txt"), QStringLiteral("Тула.txt")}));

    // Another run, a row added before the others: the same keys give the
    // same texts.
    WriteTable(QStringLiteral("cities.csv"), "city;price\nОмск;1\nМосква;100\nТула;{200|250}\n");
    frame->Action(Cmd::kGenerate)->trigger();
    QVERIFY(finished.wait(10000));
    QCOMPARE(results.rowCount(), 3);
    // Омск now takes row 0, so each old text is looked for one row lower: Москва moves from 0 to 1
    // and Тула from 1 to 2. Texts that depended on the row's position would have changed here.
    for (int row = 0; row < 2; ++row)
        QCOMPARE(ToQString(results.Rows()[size_t(row) + 1].Content), texts[row]);

    // A plain run after detaching leaves the key column blank.
    frame->ShowPage(CMainFrame::TemplatePage);
    QVERIFY(frame->Action(Cmd::kDataTable)->isEnabled());
    WhenTableDialogOpens([](CDataTableDlg& dialog) {
        dialog.DetachButton()->click();
        dialog.accept();
    });
    frame->Action(Cmd::kDataTable)->trigger();
    // The template is replaced as well, because %city% has no meaning once the table is detached.
    frame->Editor()->SetTemplateText(QStringLiteral("{a|b}"));
    frame->Action(Cmd::kGenerate)->trigger();
    QVERIFY(finished.wait(10000));
    QCOMPARE(results.rowCount(), 2);
    QCOMPARE(results.index(0, ResultListModel::KeyColumn).data().toString(), QString());
    // With no keys in the list the whole column is hidden, not just left blank.
    QVERIFY(list->isColumnHidden(ResultListModel::KeyColumn));
}

void DataTableWindowTest::run_templateFaultAndMissingTable_showMessages() {
    auto frame = MakeFrame(QStringLiteral("Город %city%, район %town%"));
    Attach(*frame, Path(QStringLiteral("cities.csv")), QString());
    QSignalSpy finished(frame.get(), &CMainFrame::generationFinished);
    {
        // A variable that is neither a column nor defined: selected, named.
        MessageBoxAnswerer answers({QMessageBox::Ok});
        // The fault is found before any worker starts: the message has already been answered when
        // trigger() returns, so nothing needs waiting for.
        frame->Action(Cmd::kGenerate)->trigger();
        QCOMPARE(answers.Texts().size(), 1);
        QVERIFY2(answers.Texts()[0].startsWith(QStringLiteral("Первая строка таблицы: ")),
                 qPrintable(answers.Texts()[0]));
    }
    QVERIFY(!frame->IsWorkerRunning());
    // The user stays on the template page with the faulty name selected, ready to be corrected.
    QCOMPARE(frame->CurrentPage(), CMainFrame::TemplatePage);
    QCOMPARE(frame->Editor()->EditorWidget()->textCursor().selectedText(),
             QStringLiteral("%town%"));

    // The table gone since it was attached: the message names the file.
    frame->Editor()->SetTemplateText(QStringLiteral("Город %city%"));
    QVERIFY(QFile::remove(Path(QStringLiteral("cities.csv"))));
    {
        MessageBoxAnswerer answers({QMessageBox::Ok});
        frame->Action(Cmd::kGenerate)->trigger();
        QCOMPARE(answers.Texts().size(), 1);
        QVERIFY2(answers.Texts()[0].contains(Path(QStringLiteral("cities.csv"))),
                 qPrintable(answers.Texts()[0]));
    }
    QVERIFY(!frame->IsWorkerRunning());
    // Counts over both attempts: a run refused before it starts must not report that it finished.
    QCOMPARE(finished.count(), 0);
}

void DataTableWindowTest::run_showsRowProgress_stopKeepsTheRowsMade() {
    QByteArray rows = "city\n";
    for (int i = 0; i < 100000; ++i)
        rows += "Город-" + QByteArray::number(i) + "\n";
    // 100000 rows keep the run going long enough to look at its progress and stop it midway.
    WriteTable(QStringLiteral("many.csv"), rows);
    // Twelve groups of 4 options give 4^12 = 16777216 variants per row, which makes each text a
    // little costlier to build.
    QString groups;
    for (int i = 0; i < 12; ++i)
        groups += QStringLiteral("{один|два|три|четыре} ");
    auto frame = MakeFrame(groups + QStringLiteral("%city%"));
    Attach(*frame, Path(QStringLiteral("many.csv")), QStringLiteral("city"));
    QSignalSpy finished(frame.get(), &CMainFrame::generationFinished);
    frame->Action(Cmd::kGenerate)->trigger();
    QVERIFY(frame->IsWorkerRunning());
    // Waits for the first rows before stopping, since the test needs a run that is stopped with
    // something already made.
    QTRY_VERIFY_WITH_TIMEOUT(frame->Results()->rowCount() > 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(
        frame->PaneText(CMainFrame::TaskPane).endsWith(QStringLiteral(" из 100000")), 10000);
    QVERIFY(frame->PaneText(CMainFrame::TaskPane).startsWith(QStringLiteral("строка ")));
    QVERIFY(frame->ProgressBar()->isVisible());
    QVERIFY(frame->Action(Cmd::kStop)->isEnabled());
    QVERIFY(!frame->Action(Cmd::kGenerate)->isEnabled());

    frame->Action(Cmd::kStop)->trigger();
    QVERIFY(finished.wait(10000));
    QVERIFY(!frame->IsWorkerRunning());
    // The status text goes away with the task, also when it was stopped.
    QCOMPARE(frame->PaneText(CMainFrame::TaskPane), QString());
    const int made = frame->Results()->rowCount();
    // The upper bound proves that the stop took effect before the table ran out. Keys are numbered
    // from 0 like the model's rows, so with 5000 rows made the last key must be Город-4999.
    QVERIFY2(made > 0 && made < 100000, qPrintable(QString::number(made)));
    // Every row made is in the list with its key, in row order.
    QCOMPARE(frame->Results()->index(made - 1, ResultListModel::KeyColumn).data().toString(),
             QStringLiteral("Город-%1").arg(made - 1));
}

// Checks the wording on its own, with a bar that belongs to no window and no worker behind it.
void DataTableWindowTest::progress_countsRows() {
    QProgressBar bar;
    TaskProgress progress(&bar);
    QVERIFY(progress.BeginTask(Ids::kTaskTableRows, 500));
    QCOMPARE(progress.TaskText(), QStringLiteral("строка 0 из 500"));
    // Attached after BeginTask(), so the single signal counted below belongs to SetPosition().
    QSignalSpy changed(&progress, &TaskProgress::statusChanged);
    progress.SetPosition(120);
    QCOMPARE(progress.TaskText(), QStringLiteral("строка 120 из 500"));
    QCOMPARE(changed.count(), 1);
    progress.EndTask();
    QCOMPARE(progress.TaskText(), QString());
}

void DataTableWindowTest::keys_followTheirRowsThroughReordering() {
    ResultListModel model;
    // The first field of a row is its number and the keys run parallel to the rows, so number 1
    // gets "A", 2 gets "B" and 3 gets "C".
    model.AppendRows({{1, 1, u"a"}, {2, 1, u"b"}, {3, 1, u"c"}}, {u"A", u"B", u"C"});
    QVERIFY(model.HasKeys());
    // Shuffled and thinned rows keep their numbers, and so their keys.
    model.ReplaceRows({{3, 1, u"c"}, {1, 1, u"a"}});
    QCOMPARE(model.index(0, ResultListModel::KeyColumn).data().toString(), QStringLiteral("C"));
    QCOMPARE(model.index(1, ResultListModel::KeyColumn).data().toString(), QStringLiteral("A"));
    // Clearing must forget the keys too: the next row has number 1 again and would otherwise show
    // the old "A".
    model.Clear();
    model.AppendRows({{1, 1, u"x"}});
    QVERIFY(!model.HasKeys());
    QCOMPARE(model.index(0, ResultListModel::KeyColumn).data().toString(), QString());
}

// Supplies main() with an application object. The .moc file is included below because the Q_OBJECT
// class is defined in this .cpp and not in a header.
QTEST_MAIN(DataTableWindowTest)
#include "data_table_window_test.moc"
