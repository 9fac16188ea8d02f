// Generation from the main window: the checks before a run, a whole run
// into the result list, Stop, the enabling of Generate and Stop, the status
// panes and the progress bar, and closing while a run goes on.

#include "scripted_variant_source.h"
#include "ui/kit/command_ids.h"
#include "ui/kit/number_edit.h"
#include "ui/kit/numerical_combo_box.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/result_list_model.h"
#include "ui/kit/settings_store.h"
#include "ui/kit/task_progress.h"
#include "ui/kit/template_editor_seam.h"
#include "ui/main_window/main_frame.h"
#include "ui/main_window/options_strip.h"
#include "ui_test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

using namespace std::chrono_literals;

// Drives whole generation runs through the main window, with a scripted source in place of the
// real one, so the test and not the template decides how many variants there are and how fast they
// come. A test sets a template, triggers Generate, lets the event loop run until
// generationFinished, and then reads the result list, status panes and notice. Rows arrive while
// the event loop runs, so tests that need a run in progress first wait for a row. Each test makes
// its own window, and init clears the stored settings between them.
class GenerationWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void fullRun_fillsListInOrder();
    void stop_keepsRowsAndReenablesGenerate();
    void templateFault_showsMessageAndSelects();
    void undefinedVariable_noGoesOn_yesSelects();
    void lengthLimits_minAboveMax_refusesToStart();
    void emptyCount_producesNothing();
    void everyVariantRejected_showsZeroAndTheReason();
    void anotherProject_forgetsTheRunsCounts();
    void checkSyntax_showsSuccessText();
    void closeWhileRunning_stopsThenAsksAboutResults();
    void taskProgress_oneTaskAtATime_andFoldedRange();

private:
    // The count is how many variants the scripted source offers, and the delay slows it down; the
    // default of zero lets a run finish quickly.
    std::unique_ptr<CMainFrame> MakeFrame(double count, std::chrono::microseconds delay = {});
    static void SetTemplate(CMainFrame& frame, const QString& text);
    // Holds the temporary user folders until the last test is done, because destroying it deletes
    // them.
    std::unique_ptr<QTemporaryDir> m_folders;
};

void GenerationWindowTest::initTestCase() {
    m_folders = UseTemporaryUserFolders();
    SetSettingsRoot(QStringLiteral("Orvane"));
}

// Called before each test, so options stored by one window do not change the run of the next.
void GenerationWindowTest::init() {
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvane"),
              QStringLiteral("Verbosa"))
        .clear();
}

std::unique_ptr<CMainFrame> GenerationWindowTest::MakeFrame(double count,
                                                            std::chrono::microseconds delay) {
    auto frame = std::make_unique<CMainFrame>(QString());
    // The lambda copies count and delay because it is called when a run needs a source, long after
    // the parameters of this function are gone.
    frame->SetVariantSourceFactory(
        [count, delay] { return std::make_unique<ScriptedVariantSource>(count, delay); });
    frame->show();
    return frame;
}

void GenerationWindowTest::SetTemplate(CMainFrame& frame, const QString& text) {
    frame.Editor()->SetTemplateText(text);
}

void GenerationWindowTest::fullRun_fillsListInOrder() {
    auto frame = MakeFrame(5000);
    SetTemplate(*frame, QStringLiteral("{a|b}"));
    frame->Strip()->TypeBox()->setCurrentIndex(0); // in order
    QSignalSpy finished(frame.get(), &CMainFrame::generationFinished);
    QVERIFY(frame->Action(Cmd::kSaveProject)->isEnabled());
    frame->ToolbarAction(Cmd::kGenerate)->trigger();
    // The results page is shown at once by the trigger, before the run has ended.
    QCOMPARE(frame->CurrentPage(), CMainFrame::ResultsPage);
    QVERIFY(finished.wait(10000));

    const auto& rows = frame->Results()->Rows();
    QCOMPARE(rows.size(), size_t(5000));
    // Row numbers start at 1 and the names of the source at index 0, so row 0 has number 1 and the
    // text Name(0). Checking both for every row catches lost, doubled and reordered variants.
    for (size_t i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].Number, int(i + 1));
        QVERIFY(rows[i].Content == ScriptedVariantSource::Name(static_cast<long long>(i)));
    }
    QCOMPARE(frame->Results()->rowCount(), 5000);
    QCOMPARE(frame->Results()->index(4999, ResultListModel::LengthColumn).data().toString(),
             QStringLiteral("12"));

    QCOMPARE(frame->PaneText(CMainFrame::VariantCountPane),
             QStringLiteral("Max возможных вариантов:   5 000"));
    QCOMPARE(frame->PaneText(CMainFrame::GeneratedPane),
             QStringLiteral("Сгенерировано вариантов:   5 000"));
    QCOMPARE(frame->PaneText(CMainFrame::TaskPane), QString());
    QVERIFY(!frame->ProgressBar()->isVisible());
    QVERIFY(!frame->IsWorkerRunning());
    // Once a run is over, Generate and saving the results are allowed again, and Stop is not.
    QVERIFY(frame->ToolbarAction(Cmd::kGenerate)->isEnabled());
    QVERIFY(!frame->ToolbarAction(Cmd::kStop)->isEnabled());
    QVERIFY(frame->Action(Cmd::kSaveResults)->isEnabled());

    // A second run empties the list first.
    frame->Strip()->CountBox()->SetText(QStringLiteral("10"));
    frame->ToolbarAction(Cmd::kGenerate)->trigger();
    QVERIFY(finished.wait(10000));
    QCOMPARE(frame->Results()->rowCount(), 10);
    QCOMPARE(frame->PaneText(CMainFrame::GeneratedPane),
             QStringLiteral("Сгенерировано вариантов:   10"));
}

void GenerationWindowTest::stop_keepsRowsAndReenablesGenerate() {
    // A million variants at 200 microseconds each would take about 200 seconds, so the run cannot
    // end by itself during the test.
    auto frame = MakeFrame(1e6, 200us);
    SetTemplate(*frame, QStringLiteral("{a|b}"));
    QSignalSpy finished(frame.get(), &CMainFrame::generationFinished);
    frame->ToolbarAction(Cmd::kGenerate)->trigger();
    // Processes events until the first rows are in the list, so the checks below see a run that
    // has already delivered something.
    QTRY_VERIFY_WITH_TIMEOUT(frame->Results()->rowCount() > 0, 5000);

    QVERIFY(frame->IsWorkerRunning());
    QVERIFY(!frame->ToolbarAction(Cmd::kGenerate)->isEnabled());
    QVERIFY(frame->ToolbarAction(Cmd::kStop)->isEnabled());
    QVERIFY(!frame->Action(Cmd::kSaveResults)->isEnabled());
    // Tried repeatedly, because the bar may appear later than the first rows.
    QTRY_VERIFY(frame->ProgressBar()->isVisible());
    QCOMPARE(frame->PaneText(CMainFrame::TaskPane), QStringLiteral("Генерация..."));
    // Generate does nothing while the run goes on.
    frame->StartGeneration();
    QVERIFY(frame->IsWorkerRunning());

    frame->ToolbarAction(Cmd::kStop)->trigger();
    // The bar and the task text go away as soon as Stop is triggered, before the end of the run is
    // reported; only then does the test wait for the signal.
    QVERIFY(!frame->ProgressBar()->isVisible());
    QCOMPARE(frame->PaneText(CMainFrame::TaskPane), QString());
    QVERIFY(finished.wait(5000));
    const int kept = frame->Results()->rowCount();
    QVERIFY(kept > 0 && kept < 1000000);
    // The last number equals the row count, so the rows that were kept have no gaps.
    QCOMPARE(frame->Results()->Rows().back().Number, kept);
    QVERIFY(!frame->IsWorkerRunning());
    QVERIFY(frame->ToolbarAction(Cmd::kGenerate)->isEnabled());
    QVERIFY(!frame->ToolbarAction(Cmd::kStop)->isEnabled());
    QVERIFY(!frame->ProgressBar()->isVisible());
    QCOMPARE(frame->Progress()->TaskStringId(), 0);
    // Gives rows still on their way a chance to arrive; after a stop the list must not grow any
    // more.
    QTest::qWait(50);
    QCOMPARE(frame->Results()->rowCount(), kept);
}

void GenerationWindowTest::templateFault_showsMessageAndSelects() {
    auto frame = MakeFrame(10);
    SetTemplate(*frame, QStringLiteral("a}b"));
    MessageBoxAnswerer answers({QMessageBox::Ok});
    frame->ToolbarAction(Cmd::kGenerate)->trigger();
    // The message counts from 1 and the selection from 0, so the "}" at index 1 is called position
    // 2 and selected as the range 1 to 2.
    QCOMPARE(answers.Texts(), QStringList{QStringLiteral("Лишняя скобка } в позиции 2")});
    const QTextCursor cursor = frame->Editor()->EditorWidget()->textCursor();
    QCOMPARE(cursor.selectionStart(), 1);
    QCOMPARE(cursor.selectionEnd(), 2);
    // A fault is found before the page changes, so the user stays with the template and sees the
    // selection.
    QCOMPARE(frame->CurrentPage(), CMainFrame::TemplatePage);
    QVERIFY(!frame->IsWorkerRunning());
    QCOMPARE(frame->Results()->rowCount(), 0);
}

void GenerationWindowTest::undefinedVariable_noGoesOn_yesSelects() {
    const QString question = QStringLiteral("Обнаружена неопределённая переменная. Показать её?");
    auto frame = MakeFrame(3);
    SetTemplate(*frame, QStringLiteral("x %c% y"));
    {
        MessageBoxAnswerer answers({QMessageBox::Yes});
        frame->ToolbarAction(Cmd::kGenerate)->trigger();
        QCOMPARE(answers.Texts(), QStringList{question});
        const QTextCursor cursor = frame->Editor()->EditorWidget()->textCursor();
        // In "x %c% y" the variable starts at index 2, and the selection covers just its opening
        // percent sign.
        QCOMPARE(cursor.selectionStart(), 2);
        QCOMPARE(cursor.selectionEnd(), 3);
        QVERIFY(!frame->IsWorkerRunning());
    }
    {
        QSignalSpy finished(frame.get(), &CMainFrame::generationFinished);
        // The same template again: No means "do not show it", and the run goes ahead with all 3
        // variants.
        MessageBoxAnswerer answers({QMessageBox::No});
        frame->ToolbarAction(Cmd::kGenerate)->trigger();
        QCOMPARE(answers.Texts(), QStringList{question});
        QVERIFY(finished.wait(5000));
        QCOMPARE(frame->Results()->rowCount(), 3);
    }
}

void GenerationWindowTest::lengthLimits_minAboveMax_refusesToStart() {
    auto frame = MakeFrame(10);
    SetTemplate(*frame, QStringLiteral("{a|b}"));
    frame->Strip()->FromBox()->SetText(QStringLiteral("500"));
    frame->Strip()->ToBox()->SetText(QStringLiteral("100"));
    // The limits are compared even with the length check switched off, so 500 above 100 still
    // refuses the start.
    frame->Strip()->LengthCheck()->setChecked(false);
    MessageBoxAnswerer answers({QMessageBox::Ok});
    frame->ToolbarAction(Cmd::kGenerate)->trigger();
    QCOMPARE(answers.Texts(),
             QStringList{QStringLiteral("Минимальная длина строки больше максимальной.")});
    QVERIFY(!frame->IsWorkerRunning());
    QCOMPARE(frame->CurrentPage(), CMainFrame::TemplatePage);
}

void GenerationWindowTest::emptyCount_producesNothing() {
    auto frame = MakeFrame(10);
    SetTemplate(*frame, QStringLiteral("{a|b}"));
    // An empty count field acts as zero. The run still starts and reports its end, but takes no
    // variants.
    frame->Strip()->CountBox()->NumberEdit()->clear();
    QSignalSpy finished(frame.get(), &CMainFrame::generationFinished);
    frame->ToolbarAction(Cmd::kGenerate)->trigger();
    QVERIFY(finished.wait(5000));
    QCOMPARE(frame->Results()->rowCount(), 0);
    QCOMPARE(frame->PaneText(CMainFrame::GeneratedPane),
             QStringLiteral("Сгенерировано вариантов:   0"));
    QCOMPARE(frame->NoticeText(), QString()); // nothing was turned away
}

void GenerationWindowTest::anotherProject_forgetsTheRunsCounts() {
    auto frame = MakeFrame(10);
    SetTemplate(*frame, QStringLiteral("{a|b}"));
    QSignalSpy finished(frame.get(), &CMainFrame::generationFinished);
    frame->ToolbarAction(Cmd::kGenerate)->trigger();
    QVERIFY(finished.wait(5000));
    QCOMPARE(frame->PaneText(CMainFrame::VariantCountPane),
             QStringLiteral("Max возможных вариантов:   10"));
    // The template was set by the test and never saved, so a new project first asks about saving
    // it.
    MessageBoxAnswerer answers({QMessageBox::No}); // not saving the changed template
    frame->NewProject();
    // The panes are read on the results page, where the run had just shown its counts, so empty
    // panes mean that the counts were forgotten.
    frame->ShowPage(CMainFrame::ResultsPage);
    QCOMPARE(frame->PaneText(CMainFrame::VariantCountPane), QString());
    QCOMPARE(frame->PaneText(CMainFrame::GeneratedPane), QString());
}

void GenerationWindowTest::everyVariantRejected_showsZeroAndTheReason() {
    // Ten variants of 9 or 10 characters, none of which fits 100 to 200.
    auto frame = MakeFrame(10);
    SetTemplate(*frame, QStringLiteral("{a|b}"));
    frame->Strip()->LengthCheck()->setChecked(true);
    frame->Strip()->FromBox()->SetText(QStringLiteral("100"));
    frame->Strip()->ToBox()->SetText(QStringLiteral("200"));
    QSignalSpy finished(frame.get(), &CMainFrame::generationFinished);
    frame->ToolbarAction(Cmd::kGenerate)->trigger();
    QVERIFY(finished.wait(5000));
    // A run that rejects everything still finishes normally, with zero rows and a zero count.
    QCOMPARE(frame->Results()->rowCount(), 0);
    QCOMPARE(frame->PaneText(CMainFrame::GeneratedPane),
             QStringLiteral("Сгенерировано вариантов:   0"));
    // The 10 in the notice is the whole output of the source, all of it turned away by length.
    // With an empty count field, where nothing was rejected, there is no such notice.
    QCOMPARE(frame->NoticeText(),
             QStringLiteral("Ни один вариант не принят: не подошли по длине — 10."));
    // The note is whole in its tooltip, and the next command clears it.
    QCOMPARE(frame->NoticeLabel()->toolTip(), frame->NoticeText());
    frame->ShowPage(CMainFrame::TemplatePage);
    // The syntax check ends in a message box, so an answer has to be ready before the command is
    // triggered.
    MessageBoxAnswerer answers({QMessageBox::Ok});
    frame->ToolbarAction(Cmd::kCheckSyntax)->trigger();
    QCOMPARE(frame->NoticeText(), QString());
    QCOMPARE(frame->NoticeLabel()->text(), QString());
}

void GenerationWindowTest::checkSyntax_showsSuccessText() {
    auto frame = MakeFrame(10);
    SetTemplate(*frame, QStringLiteral("{a|b} [c|d]"));
    MessageBoxAnswerer answers({QMessageBox::Ok});
    frame->ToolbarAction(Cmd::kCheckSyntax)->trigger();
    // The spaces around the sentence are part of the message and are compared too.
    QCOMPARE(answers.Texts(), QStringList{QStringLiteral("     Синтаксис корректен.         ")});
    QVERIFY(!frame->IsWorkerRunning());
}

void GenerationWindowTest::closeWhileRunning_stopsThenAsksAboutResults() {
    // Slow and long enough that the run is certainly still going when the window is told to close.
    auto frame = MakeFrame(1e6, 200us);
    SetTemplate(*frame, QStringLiteral("{a|b}"));
    frame->ToolbarAction(Cmd::kGenerate)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(frame->Results()->rowCount() > 0, 5000);
    // The close stops the run and goes on once it has ended; Cancel on the
    // results question then keeps the window, with the run stopped.
    {
        MessageBoxAnswerer answers({QMessageBox::Cancel});
        // The first close is refused because the run has to end first. The question follows later
        // from the event loop, which is why its text is waited for and not compared at once.
        QVERIFY(!frame->close());
        QTRY_COMPARE_WITH_TIMEOUT(
            answers.Texts(), QStringList{QStringLiteral("Сохранить результаты перед выходом?")},
            5000);
        QVERIFY(!frame->IsWorkerRunning());
        QVERIFY(frame->isVisible());
    }
    const int kept = frame->Results()->rowCount();
    // Time for late rows to come in; the list must be as final after a cancelled close as after
    // Stop.
    QTest::qWait(50);
    QCOMPARE(frame->Results()->rowCount(), kept);
    // No, then No to the project question: the window closes.
    {
        MessageBoxAnswerer answers({QMessageBox::No, QMessageBox::No});
        // With no run left to stop, this close asks its questions in place and succeeds at once:
        // first about the results, then about the project.
        QVERIFY(frame->close());
        QCOMPARE(answers.Texts(),
                 (QStringList{QStringLiteral("Сохранить результаты перед выходом?"),
                              QStringLiteral("Вы хотите сохранить проект перед выходом?")}));
    }
}

void GenerationWindowTest::taskProgress_oneTaskAtATime_andFoldedRange() {
    QProgressBar bar;
    TaskProgress progress(&bar);
    // 21474836 is still used as the bar's maximum unchanged. One more, 21474837 further down, is
    // folded to a range of 10000.
    QVERIFY(progress.BeginTask(364, 21474836));
    QCOMPARE(bar.maximum(), 21474836);
    QCOMPARE(progress.TaskText(), QStringLiteral("Генерация..."));
    // A second task is refused while the first is open, and the text of the first stays. The bar
    // is free again only after EndTask.
    QVERIFY(!progress.BeginTask(365, 10));
    QCOMPARE(progress.TaskText(), QStringLiteral("Генерация..."));
    progress.EndTask();
    QCOMPARE(progress.TaskText(), QString());
    QVERIFY(progress.BeginTask(365, 21474837));
    QCOMPARE(bar.maximum(), 10000);
    QCOMPARE(bar.value(), 0);
    progress.EndTask();
}

// Supplies main() with the application object that widgets need. The moc output has to be included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(GenerationWindowTest)
#include "generation_window_test.moc"
