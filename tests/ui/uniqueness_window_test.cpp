// Uniqueness in the window: the "Уник., %" column of the result list (blank
// until measured, sortable, forgotten when the rows change), the command
// "Проверить уникальность" with the status bar after it, the viewer's
// caption, the CSV save of the results menu and measuring after a run.

#include "results_frame_support.h"
#include "scripted_variant_source.h"
#include "ui/kit/command_ids.h"
#include "ui/kit/result_list_model.h"
#include "ui/kit/settings_store.h"
#include "ui/kit/template_editor_seam.h"
#include "ui/main_window/main_frame.h"
#include "ui/results/output_string_dialog.h"
#include "ui_test_support.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

namespace {

// Ten words: one shingle of seven words shared only by equal texts.
Text Words(const char* prefix) {
    // Words("a") yields "a0 a1 a2 … a9", so texts with different prefixes have no word in common.
    std::string text;
    for (int i = 0; i < 10; ++i)
        text += std::string(i == 0 ? "" : " ") + prefix + std::to_string(i);
    return AsciiToText(text);
}

// Reads a column from top to bottom in the current row order, which lets a test compare both the
// cell texts and the effect of a sort.
QStringList Column(const ResultListModel& model, int column) {
    QStringList cells;
    for (int row = 0; row < model.rowCount(); ++row)
        cells.append(model.data(model.index(row, column)).toString());
    return cells;
}

// Looks an action up by the command id kept in its data, so the tests do not depend on its place
// in the menu. Returns null when the menu lacks the command.
QAction* ResultsMenuAction(const CMainFrame& frame, int id) {
    for (QAction* action : frame.ResultsSaveMenu()->actions()) {
        if (action->data().toInt() == id)
            return action;
    }
    return nullptr;
}

} // namespace

// Checks uniqueness figures first on a bare ResultListModel, then through a main frame whose
// commands do the measuring. Measuring and estimating finish later, so a test creates its signal
// spy, triggers the action and waits for the signal before it reads the model, the notice or the
// message box. Rows changed directly in the model do not by themselves promise fresh command
// states, so UpdateCommandStates is called before those are checked. Every test starts from
// cleared settings in the temporary user folders.
class UniquenessWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void column_blankUntilMeasured_sortedWithRows_forgottenOnChange();
    void command_fillsColumn_statusAndViewer();
    void command_needsRowsAndAnIdleList();
    void saveCsv_writesTheFiguresShown();
    void measureAfterRun_whenTheSettingIsOn();
    void estimate_onTheTemplatePage_showsItsFigures();

private:
    std::unique_ptr<QTemporaryDir> m_folders;
};

void UniquenessWindowTest::initTestCase() {
    m_folders = UseTemporaryUserFolders();
    SetSettingsRoot(QStringLiteral("Orvane"));
}

// Runs before each test. Without it, the measure-after-run setting switched on by one test would
// still be on in the next.
void UniquenessWindowTest::init() {
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvane"),
              QStringLiteral("Verbosa"))
        .clear();
}

void UniquenessWindowTest::column_blankUntilMeasured_sortedWithRows_forgottenOnChange() {
    ResultListModel model;
    model.AppendRows({{1, 1, u"a"}, {2, 2, u"bb"}, {3, 3, u"ccc"}});
    QCOMPARE(model.headerData(ResultListModel::UniquenessColumn, Qt::Horizontal).toString(),
             QStringLiteral("Уник., %"));
    QCOMPARE(Column(model, ResultListModel::UniquenessColumn),
             (QStringList{QString(), QString(), QString()}));

    // One entry per row, in row order: the percentage shown in the cell comes first and the number
    // of the nearest row last.
    model.SetUniqueness({{40, 60, 3}, {100, 0, 1}, {40, 60, 1}});
    QCOMPARE(Column(model, ResultListModel::UniquenessColumn),
             (QStringList{QStringLiteral("40"), QStringLiteral("100"), QStringLiteral("40")}));
    // Ascending, stable: the least unique first; the figures move with their rows.
    model.SortByColumn(ResultListModel::UniquenessColumn, true);
    QCOMPARE(Column(model, ResultListModel::NumberColumn),
             (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2")}));
    // UniquenessOf takes a row index, not a result number. After the sort, index 2 holds result 2,
    // whose nearest is 1.
    QCOMPARE(model.UniquenessOf(2)->NearestNumber, 1);
    // Descending is stable as well: results 1 and 3 both have 40 and keep their order, giving 2,
    // 1, 3 and not 2, 3, 1.
    model.SortByColumn(ResultListModel::UniquenessColumn, false);
    QCOMPARE(Column(model, ResultListModel::NumberColumn),
             (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3")}));
    model.SortByColumn(ResultListModel::NumberColumn, true);
    QCOMPARE(Column(model, ResultListModel::UniquenessColumn),
             (QStringList{QStringLiteral("40"), QStringLiteral("100"), QStringLiteral("40")}));

    // New rows make the old figures meaningless.
    model.AppendRows({{4, 1, u"d"}});
    QVERIFY(!model.HasUniqueness());
    // The joined text is empty only if all four cells are blank.
    QCOMPARE(Column(model, ResultListModel::UniquenessColumn).join(QString()), QString());
    // Figures for another number of rows are refused.
    model.SetUniqueness({{1, 99, 2}});
    // One figure was offered for four rows.
    QVERIFY(!model.HasUniqueness());
}

void UniquenessWindowTest::command_fillsColumn_statusAndViewer() {
    // Rows 1 and 3 hold the same text and row 2 shares no word with them, so the expected figures
    // are 0, 100 and 0.
    auto frame = ShowResultsFrame({Words("a"), Words("b"), Words("a")});
    QSignalSpy finished(frame.get(), &CMainFrame::uniquenessFinished);
    QAction* button = frame->ToolbarAction(Cmd::kCheckUniqueness);
    QVERIFY(button != nullptr);
    QCOMPARE(button->text(), QStringLiteral("Уникальность"));
    QVERIFY(ResultsMenuAction(*frame, Cmd::kCheckUniqueness) != nullptr);
    QCOMPARE(ResultsMenuAction(*frame, Cmd::kCheckUniqueness)->text(),
             QStringLiteral("Проверить уникальность"));
    button->trigger();
    QVERIFY(finished.wait(5000));

    const ResultListModel& model = *frame->Results();
    QCOMPARE(Column(model, ResultListModel::UniquenessColumn),
             (QStringList{QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("0")}));
    QCOMPARE(model.UniquenessOf(0)->NearestNumber, 3);
    // Row 2 resembles neither of the others, yet a nearest row is still named: the first one.
    QCOMPARE(model.UniquenessOf(1)->NearestNumber, 1);
    QCOMPARE(model.UniquenessOf(2)->NearestNumber, 1);
    // The average is (0 + 100 + 0) / 3 = 33.3, written with a decimal comma.
    QCOMPARE(frame->NoticeText(), QStringLiteral("Уникальность: наименьшая 0 %, средняя 33,3 %"));
    QVERIFY(!frame->IsWorkerRunning());

    // The viewer is given row index 0, while "#3" in its caption is a result number.
    COutputStringDialog viewer(frame->Results(), 0, frame.get());
    QVERIFY2(viewer.windowTitle().endsWith(QStringLiteral("уникальность 0 %, ближайший #3")),
             qPrintable(viewer.windowTitle()));
}

void UniquenessWindowTest::command_needsRowsAndAnIdleList() {
    auto frame = ShowResultsFrame({u"a", u"b"});
    QVERIFY(frame->ToolbarAction(Cmd::kCheckUniqueness)->isEnabled());
    frame->Results()->Clear();
    // The rows were removed behind the frame's back, so its commands are brought up to date by
    // hand.
    frame->UpdateCommandStates();
    QVERIFY(!frame->ToolbarAction(Cmd::kCheckUniqueness)->isEnabled());
    QVERIFY(!ResultsMenuAction(*frame, Cmd::kSaveCsv)->isEnabled());
}

void UniquenessWindowTest::saveCsv_writesTheFiguresShown() {
    auto frame = ShowResultsFrame({u"раз, \"два\"", u"три"});
    // Has no extension on purpose: the save has to append ".csv", as the path opened below shows.
    const QString path = m_folders->filePath(QStringLiteral("results"));
    // Answers the CSV question alone. A request for another kind of file gets an empty path.
    frame->SetFileChooser(
        [&](FileChoice choice) { return choice == FileChoice::SaveCsv ? path : QString(); });
    {
        MessageBoxAnswerer answers({QMessageBox::Ok});
        ResultsMenuAction(*frame, Cmd::kSaveCsv)->trigger();
        // Retries while the event loop runs, which the answerer's timer needs. The file is read
        // only after the success message has appeared.
        QTRY_COMPARE(answers.Texts(), QStringList{QStringLiteral("Результаты успешно сохранены")});
    }
    QFile file(path + QStringLiteral(".csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Nothing was measured, so the uniqueness field stays empty between its commas. The first text
    // holds a comma and quotes, so it is quoted and its inner quotes are doubled; its length of 10
    // counts the characters before that.
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QStringLiteral("number,length,uniqueness,text\r\n1,10,,\"раз, \"\"два\"\"\"\r\n"
                            "2,3,,три\r\n"));
}

void UniquenessWindowTest::measureAfterRun_whenTheSettingIsOn() {
    auto frame = std::make_unique<CMainFrame>(QString());
    // Set before the run starts, so that the five rows come from the scripted source and not from
    // the template.
    frame->SetVariantSourceFactory([] { return std::make_unique<ScriptedVariantSource>(5); });
    frame->show();
    frame->Editor()->SetTemplateText(QStringLiteral("{a|b}"));
    QAction* setting = ResultsMenuAction(*frame, Cmd::kMeasureAfterRun);
    QVERIFY(setting->isCheckable());
    QVERIFY(!setting->isChecked());
    // Triggering the action both ticks it and writes the setting, which is read back from the
    // store below.
    setting->trigger();
    QVERIFY(setting->isChecked());
    QCOMPARE(ReadSettingInt(QStringLiteral("GUI Settings"),
                            QStringLiteral("Measure uniqueness after run"), 0),
             1);

    QSignalSpy measured(frame.get(), &CMainFrame::uniquenessFinished);
    frame->StartGeneration();
    // Nothing here asks for a measurement, so this signal can come only from the one that follows
    // the run.
    QVERIFY(measured.wait(5000));
    QCOMPARE(frame->Results()->rowCount(), 5);
    QVERIFY(frame->Results()->HasUniqueness());
}

void UniquenessWindowTest::estimate_onTheTemplatePage_showsItsFigures() {
    auto frame = std::make_unique<CMainFrame>(QString());
    frame->show();
    frame->ShowPage(CMainFrame::TemplatePage);
    // Three variants that share nothing: all three are drawn and 100 % unique.
    frame->Editor()->SetTemplateText(QStringLiteral("{раз|два|три}"));
    QAction* estimate = frame->Action(Cmd::kEstimateUniqueness);
    QVERIFY(estimate != nullptr);
    QCOMPARE(estimate->text(), QStringLiteral("Оценить уникальность"));
    QVERIFY(estimate->isEnabled());
    QSignalSpy finished(frame.get(), &CMainFrame::estimateFinished);
    // Must exist before the trigger, because it answers the box that reports the estimate.
    MessageBoxAnswerer answers({QMessageBox::Ok});
    estimate->trigger();
    QVERIFY(finished.wait(5000));
    QCOMPARE(answers.Texts().size(), 1);
    const QString& message = answers.Texts().front();
    // The template has only three variants, so the sample cannot be larger than 3.
    QVERIFY2(message.startsWith(QStringLiteral("Оценка по выборке из 3 вариантов")),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("средняя уникальность — 100,0 %")),
             qPrintable(message));
    QVERIFY(!frame->IsWorkerRunning());

    frame->ShowPage(CMainFrame::ResultsPage);
    frame->UpdateCommandStates();
    // The estimate works on the template, so its command is off on the results page.
    QVERIFY(!estimate->isEnabled());
}

QTEST_MAIN(UniquenessWindowTest)
#include "uniqueness_window_test.moc"
