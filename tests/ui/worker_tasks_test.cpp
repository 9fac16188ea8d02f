// Long tasks of the window on workers: the auto-save after a run, the saves
// the user asks for, Stop during a save (the files written stay and the
// status bar says how many), and closing while any kind of task runs (the
// window ends once the task has stopped, with no worker left behind).

#include "scripted_variant_source.h"
#include "ui/kit/command_ids.h"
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
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

class WorkerTasksTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void autoSave_afterRun_writesEverySeriesFile();
    void autoSave_afterEmptyRun_keepsTheFilesAndSaysSo();
    void stopDuringSave_keepsWrittenFilesAndSaysSo();
    void close_duringEachKindOfTask_endsTheWindow_data();
    void close_duringEachKindOfTask_endsTheWindow();
    void closeDuringSaveToFiles_noKeepsSaving();

private:
    std::unique_ptr<CMainFrame> MakeFrame(double count, std::chrono::microseconds delay = {});
    static std::vector<ResultRow> Rows(int count);
    int FilesIn(const QString& folder) const;
    std::unique_ptr<QTemporaryDir> m_folders;
    std::unique_ptr<QTemporaryDir> m_work;
};

void WorkerTasksTest::initTestCase() {
    m_folders = UseTemporaryUserFolders();
    SetSettingsRoot(QStringLiteral("Orvane"));
}

void WorkerTasksTest::init() {
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvane"),
              QStringLiteral("Verbosa"))
        .clear();
    m_work = std::make_unique<QTemporaryDir>();
}

std::unique_ptr<CMainFrame> WorkerTasksTest::MakeFrame(double count,
                                                       std::chrono::microseconds delay) {
    auto frame = std::make_unique<CMainFrame>(QString());
    frame->SetVariantSourceFactory(
        [count, delay] { return std::make_unique<ScriptedVariantSource>(count, delay); });
    frame->Editor()->SetTemplateText(QStringLiteral("{a|b}"));
    frame->Strip()->CountBox()->SetText(QString::number(qint64(count)));
    frame->Strip()->TypeBox()->setCurrentIndex(0);
    frame->show();
    return frame;
}

std::vector<ResultRow> WorkerTasksTest::Rows(int count) {
    std::vector<ResultRow> rows;
    for (int i = 0; i < count; ++i) {
        Text text = ScriptedVariantSource::Name(i);
        rows.push_back({i + 1, int(text.size()), std::move(text)});
    }
    return rows;
}

int WorkerTasksTest::FilesIn(const QString& folder) const {
    return int(QDir(folder).entryList(QDir::Files).size());
}

void WorkerTasksTest::autoSave_afterRun_writesEverySeriesFile() {
    auto frame = MakeFrame(40);
    SavingOptions options;
    options.AutoSave = true;
    options.ToMultipleFiles = true;
    options.TargetFolder = ToText(m_work->path());
    frame->SetSavingOptions(options);
    QSignalSpy saved(frame.get(), &CMainFrame::saveFinished);
    QSignalSpy finished(frame.get(), &CMainFrame::generationFinished);
    frame->ToolbarAction(Cmd::kGenerate)->trigger();
    // The run ends with its auto-save, a worker task of its own; the run
    // counts as finished only once its files are written.
    QVERIFY(finished.wait(5000));
    QCOMPARE(saved.count(), 1);
    QCOMPARE(FilesIn(m_work->path()), 40);
    QVERIFY(!frame->IsWorkerRunning());
    QCOMPARE(frame->Progress()->TaskStringId(), 0);
    QVERIFY(frame->ToolbarAction(Cmd::kGenerate)->isEnabled());
}

// A run without results (both variants of "{|}" are empty) writes and
// deletes nothing: the series of the run before stays, and the status bar
// says that nothing was saved.
void WorkerTasksTest::autoSave_afterEmptyRun_keepsTheFilesAndSaysSo() {
    SavingOptions options;
    options.AutoSave = true;
    options.ToMultipleFiles = true;
    options.TargetFolder = ToText(m_work->path());
    auto frame = MakeFrame(3);
    frame->SetSavingOptions(options);
    QSignalSpy finished(frame.get(), &CMainFrame::generationFinished);
    frame->ToolbarAction(Cmd::kGenerate)->trigger();
    QVERIFY(finished.wait(5000));
    QCOMPARE(FilesIn(m_work->path()), 3);

    CMainFrame empty{QString()};
    empty.SetSavingOptions(options);
    empty.Editor()->SetTemplateText(QStringLiteral("{|}"));
    empty.show();
    QSignalSpy emptyFinished(&empty, &CMainFrame::generationFinished);
    MessageBoxAnswerer answers({});
    empty.ToolbarAction(Cmd::kGenerate)->trigger();
    QVERIFY(emptyFinished.wait(5000));
    QCOMPARE(empty.Results()->rowCount(), 0);
    QCOMPARE(FilesIn(m_work->path()), 3);
    QCOMPARE(
        empty.NoticeText(),
        QStringLiteral("Результатов нет: сохранять нечего, прежние файлы оставлены как были."));
    QVERIFY(answers.Texts().isEmpty());
}

void WorkerTasksTest::stopDuringSave_keepsWrittenFilesAndSaysSo() {
    auto frame = MakeFrame(0);
    frame->Results()->AppendRows(Rows(300));
    frame->ShowPage(CMainFrame::ResultsPage);
    const QString folder = m_work->path();
    frame->SetFileChooser([folder](FileChoice) { return folder; });
    QSignalSpy saved(frame.get(), &CMainFrame::saveFinished);
    MessageBoxAnswerer answers({});

    frame->Action(Cmd::kSaveResultsToFiles)->trigger();
    // The save runs on a worker: the window is back at once, busy with a
    // task that Stop can end.
    QVERIFY(frame->IsWorkerRunning());
    QVERIFY(frame->ToolbarAction(Cmd::kStop)->isEnabled());
    frame->ToolbarAction(Cmd::kStop)->trigger();
    QVERIFY(saved.wait(5000));

    const int written = FilesIn(folder);
    QVERIFY(written >= 1);
    QVERIFY(written < 300);
    QVERIFY(answers.Texts().isEmpty()); // a stop is no failure
    QCOMPARE(frame->NoticeText(),
             QStringLiteral("Сохранение остановлено. Записано файлов: %1.").arg(written));
    QCOMPARE(frame->PaneText(CMainFrame::TaskPane), QString()); // a task or nothing
    QVERIFY(!frame->IsWorkerRunning());

    // The next save starts afresh, writes everything and clears the note.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    MessageBoxAnswerer more({QMessageBox::Ok});
    frame->Action(Cmd::kSaveResultsToFiles)->trigger();
    QVERIFY(saved.wait(20000));
    QCOMPARE(more.Texts(), QStringList{QStringLiteral("Результаты успешно сохранены")});
    QCOMPARE(FilesIn(folder), 300);
    QCOMPARE(frame->NoticeText(), QString());
}

void WorkerTasksTest::close_duringEachKindOfTask_endsTheWindow_data() {
    QTest::addColumn<QString>("task");
    QTest::newRow("generation") << QStringLiteral("generation");
    QTest::newRow("auto-save after a stopped run") << QStringLiteral("auto-save");
    QTest::newRow("save asked for") << QStringLiteral("save");
    QTest::newRow("shuffle") << QStringLiteral("shuffle");
}

void WorkerTasksTest::close_duringEachKindOfTask_endsTheWindow() {
    QFETCH(QString, task);
    auto frame = MakeFrame(1e6, 200us);
    const QString folder = m_work->path();
    if (task == QStringLiteral("auto-save")) {
        SavingOptions options;
        options.AutoSave = true;
        options.ToMultipleFiles = true;
        options.TargetFolder = ToText(folder);
        frame->SetSavingOptions(options);
    }
    if (task == QStringLiteral("generation") || task == QStringLiteral("auto-save")) {
        frame->ToolbarAction(Cmd::kGenerate)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(frame->Results()->rowCount() > 500, 5000);
    } else {
        frame->Results()->AppendRows(Rows(task == QStringLiteral("save") ? 3000 : 200000));
        frame->ShowPage(CMainFrame::ResultsPage);
        frame->SetFileChooser([folder](FileChoice) { return folder; });
        if (task == QStringLiteral("save"))
            frame->Action(Cmd::kSaveResultsToFiles)->trigger();
        else
            frame->ToolbarAction(Cmd::kShuffle)->trigger();
    }
    QVERIFY(frame->IsWorkerRunning());

    // Yes to ending a save into many files; No to every other question
    // (results, project); OK to any message.
    const bool manyFiles = task == QStringLiteral("save");
    MessageBoxAnswerer answers(
        {manyFiles ? QMessageBox::Yes : QMessageBox::No, QMessageBox::No, QMessageBox::No});
    QElapsedTimer clock;
    clock.start();
    // The auto-save may start and end between two looks at the status bar,
    // so every change of the task text is watched.
    bool sawSaving = false;
    QObject::connect(frame->Progress(), &TaskProgress::statusChanged, frame.get(), [&] {
        sawSaving = sawSaving || frame->Progress()->TaskText() == QStringLiteral("Сохранение...");
    });
    QVERIFY(!frame->close()); // the close waits for the task, answering meanwhile
    if (task == QStringLiteral("auto-save")) {
        // The stopped run saves its rows; closing again stops that save
        // (unless it has already ended and the window gone with it).
        QTRY_VERIFY_WITH_TIMEOUT(sawSaving, 5000);
        if (frame->isVisible())
            frame->close();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!frame->isVisible(), 10000);
    QVERIFY(clock.elapsed() < 10000);
    QVERIFY(!frame->IsWorkerRunning());
    if (!manyFiles)
        return;
    QCOMPARE(answers.Texts().value(0),
             QStringLiteral("Идёт сохранение результатов в разные файлы. Прервать его и закрыть "
                            "программу? Уже записанные файлы останутся."));
    // The next start tells how many files the ended save wrote, once.
    const int written = FilesIn(folder);
    QVERIFY(written < 3000);
    QCOMPARE(ReadInterruptedSaveFiles(), written);
    CMainFrame next{QString()};
    QCOMPARE(next.NoticeText(), QStringLiteral("При прошлом закрытии программы сохранение "
                                               "результатов в разные файлы было прервано. "
                                               "Записано файлов: %1.")
                                    .arg(written));
    QCOMPARE(ReadInterruptedSaveFiles(), -1);
}

void WorkerTasksTest::closeDuringSaveToFiles_noKeepsSaving() {
    auto frame = MakeFrame(0);
    frame->Results()->AppendRows(Rows(3000));
    frame->ShowPage(CMainFrame::ResultsPage);
    const QString folder = m_work->path();
    frame->SetFileChooser([folder](FileChoice) { return folder; });
    QSignalSpy saved(frame.get(), &CMainFrame::saveFinished);
    frame->Action(Cmd::kSaveResultsToFiles)->trigger();
    QVERIFY(frame->IsWorkerRunning());
    {
        MessageBoxAnswerer answers({QMessageBox::No});
        QVERIFY(!frame->close());
        QCOMPARE(answers.Texts().size(), 1);
    }
    QVERIFY(frame->isVisible());
    MessageBoxAnswerer done({QMessageBox::Ok});
    QVERIFY(saved.wait(30000));
    QCOMPARE(FilesIn(folder), 3000);
    QCOMPARE(ReadInterruptedSaveFiles(), -1);
}

QTEST_MAIN(WorkerTasksTest)
#include "worker_tasks_test.moc"
