// The folder check window: the options it shows and stores, the enabling of
// the two numbers, the messages before a run, a whole run with its progress,
// Stop, and closing while a check runs.

#include "platform/cp1251.h"
#include "ui/kit/settings_store.h"
#include "ui/kit/stored_settings.h"
#include "ui/tools/text_remover_dlg.h"
#include "ui_test_support.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// QVERIFY leaves only this helper when the open fails: the test is marked as failed, but the
// caller goes on. The data is flushed when the QFile goes out of scope, so the file is complete
// once the helper returns.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Names come sorted and without subfolders, so a test can compare the result with a fixed list.
QStringList Listing(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// A folder of `count` distinct texts long enough to keep a check busy.
void FillFolder(const QString& folder, int count) {
    // Every word carries the number of its file, so file 2 begins "w2x0 w2x1" and shares no word
    // with any other file. None of these texts can therefore count as a copy of another.
    for (int i = 0; i < count; ++i) {
        QByteArray text;
        for (int word = 0; word < 200; ++word)
            text += "w" + QByteArray::number(i) + "x" + QByteArray::number(word) + ' ';
        // The number is padded to five digits, as in f00007.txt, which makes name order the same
        // as number order.
        WriteFile(folder + QStringLiteral("/f%1.txt").arg(i, 5, 10, QLatin1Char('0')), text);
    }
}

} // namespace

// Runs the folder check dialog against real files in temporary folders. A test fills a source
// folder, types both paths into the dialog, clicks its start button and then waits for
// checkFinished. Message boxes are answered by a MessageBoxAnswerer that has to exist before the
// click that raises them, and its recorded texts are compared afterwards. The tests share one
// working directory, so each uses folder names of its own. The options struct belongs to the test,
// and the dialog writes the chosen options back into it.
class FolderCheckWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void opening_showsStoredOptionsAndEnablesNumbersForShingles();
    void start_storesPositiveNumbersAndTheMethod();
    void start_refusesBadFolders_data();
    void start_refusesBadFolders();
    void start_asksBeforeWritingIntoAFolderWithFiles();
    void run_copiesTheFirstOfEqualTextsAndShowsProgress();
    void run_reportsFilesItCouldNotRead();
    void stop_endsTheRunAndRestoresIdle();
    void close_whileRunning_stopsAndWaits();

private:
    // An existing folder is returned as it is, with its files, because mkpath succeeds on a path
    // that is already there. A name with a slash creates a nested folder.
    QString MakeFolder(const QString& name) {
        const QString path = m_work.path() + QLatin1Char('/') + name;
        QDir().mkpath(path);
        return path;
    }
    // Keeps the temporary user folders alive for the whole run; QTemporaryDir deletes its
    // directory when it is destroyed.
    std::unique_ptr<QTemporaryDir> m_folders;
    QTemporaryDir m_work;
};

// Qt Test calls this once before the first test, so the settings location is in place before a
// dialog is built.
void FolderCheckWindowTest::initTestCase() {
    m_folders = UseTemporaryUserFolders();
    SetSettingsRoot(QStringLiteral("Orvane"));
}

void FolderCheckWindowTest::opening_showsStoredOptionsAndEnablesNumbersForShingles() {
    // The numbers 9 and 35 differ, so a dialog that swapped the two fields would be noticed.
    SimilarityOptions settings{RemoveMethod::ExactMatches, 9, 35};
    CTextRemoverDlg dialog(settings);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Проверка текстов на уникальность"));
    QVERIFY(dialog.SourceEdit()->text().isEmpty());
    QVERIFY(dialog.DestinationEdit()->text().isEmpty());
    QVERIFY(dialog.StatusLabel()->text().isEmpty());
    // isHidden() reads the bar's own hidden flag. isVisible() would prove nothing here, since it
    // is false for every child of a dialog that has not been shown.
    QVERIFY(dialog.ProgressBar()->isHidden());
    QCOMPARE(dialog.StartButton()->text(), QStringLiteral("Старт"));
    QVERIFY(dialog.StartButton()->isDefault());
    QCOMPARE(dialog.CloseButton()->text(), QStringLiteral("Закрыть"));
    QVERIFY(dialog.ExactButton()->isChecked());
    QCOMPARE(dialog.ShingleLengthEdit()->text(), QStringLiteral("9"));
    QCOMPARE(dialog.PercentEdit()->text(), QStringLiteral("35"));
    QVERIFY(!dialog.ShingleLengthEdit()->isEnabled());
    QVERIFY(!dialog.PercentEdit()->isEnabled());
    // setChecked() emits toggled() but not clicked(), so the enabling has to follow the state of
    // the button and not only mouse clicks.
    dialog.ShinglesButton()->setChecked(true);
    QVERIFY(dialog.ShingleLengthEdit()->isEnabled());
    QVERIFY(dialog.PercentEdit()->isEnabled());
    dialog.ExactButton()->setChecked(true);
    QVERIFY(!dialog.PercentEdit()->isEnabled());

    // A dialog opened with shingles already chosen must enable the fields at once, without waiting
    // for a change of method.
    SimilarityOptions shingles{RemoveMethod::Shingles, 7, 20};
    CTextRemoverDlg second(shingles);
    QVERIFY(second.ShinglesButton()->isChecked());
    QVERIFY(second.ShingleLengthEdit()->isEnabled());
}

void FolderCheckWindowTest::start_storesPositiveNumbersAndTheMethod() {
    SimilarityOptions settings{RemoveMethod::ExactMatches, 7, 20};
    CTextRemoverDlg dialog(settings);
    dialog.ShinglesButton()->setChecked(true);
    // Zero is not a positive number, so the stored length stays 7, while the valid 45 replaces the
    // stored 20. Each field is judged on its own.
    dialog.ShingleLengthEdit()->setText(QStringLiteral("0"));
    dialog.PercentEdit()->setText(QStringLiteral("45"));
    // The folders are empty: the check refuses to start, the options stay stored.
    MessageBoxAnswerer answers({QMessageBox::Ok});
    // The message box is answered inside this click, so the options can be checked as soon as it
    // returns.
    dialog.StartButton()->click();
    QCOMPARE(settings.RemoveOption, RemoveMethod::Shingles);
    QCOMPARE(settings.ShingleLength, 7);
    QCOMPARE(settings.AllowedPercentOfSimilarity, 45);
    QVERIFY(!dialog.IsRunning());
}

// Each row has exactly one thing wrong, so its message can come from that check alone. The folders
// are made here because Qt Test calls this function before the rows run.
void FolderCheckWindowTest::start_refusesBadFolders_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("message");
    const QString a = MakeFolder(QStringLiteral("a"));
    const QString b = MakeFolder(QStringLiteral("b"));
    QTest::newRow("no source") << QString() << b << QStringLiteral("Некорректная исходная папка");
    QTest::newRow("missing source")
        << a + QStringLiteral("/nope") << b << QStringLiteral("Некорректная исходная папка");
    QTest::newRow("missing destination")
        << a << b + QStringLiteral("/nope") << QStringLiteral("Некорректная папка назначения.");
    // "a" and "a/" are different strings for one folder, so comparing the typed texts alone would
    // let this pair through.
    QTest::newRow("same folder, one with a trailing separator")
        << a << a + QLatin1Char('/')
        << QStringLiteral("Ошибка: исходная папка совпадает с папкой назначения.");
}

void FolderCheckWindowTest::start_refusesBadFolders() {
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(QString, message);
    SimilarityOptions settings;
    CTextRemoverDlg dialog(settings);
    dialog.SourceEdit()->setText(source);
    dialog.DestinationEdit()->setText(destination);
    MessageBoxAnswerer answers({QMessageBox::Ok});
    dialog.StartButton()->click();
    // Comparing the whole list also proves that one box appeared and no second message followed
    // it.
    QCOMPARE(answers.Texts(), QStringList{message});
    QVERIFY(!dialog.IsRunning());
    QCOMPARE(dialog.StartButton()->text(), QStringLiteral("Старт"));
}

void FolderCheckWindowTest::start_asksBeforeWritingIntoAFolderWithFiles() {
    const QString source = MakeFolder(QStringLiteral("ask-src"));
    const QString destination = MakeFolder(QStringLiteral("ask-dst"));
    // Both folders hold a file of the same name with different contents, so the text found in the
    // destination tells whether the run wrote there.
    WriteFile(source + QStringLiteral("/one.txt"), "text");
    WriteFile(destination + QStringLiteral("/one.txt"), "old");
    SimilarityOptions settings;
    CTextRemoverDlg dialog(settings);
    dialog.SourceEdit()->setText(source);
    dialog.DestinationEdit()->setText(destination);
    {
        // The inner scope ends this answerer before the one that says Yes is created for the
        // second click.
        MessageBoxAnswerer answers({QMessageBox::No});
        dialog.StartButton()->click();
        QCOMPARE(answers.Texts(),
                 QStringList{QStringLiteral("Папка назначения не пуста. Существующие файлы будут "
                                            "перезаписаны. Хотите продолжить?")});
    }
    QVERIFY(!dialog.IsRunning());
    // After No the old contents must still be there: the question comes before anything is
    // written.
    QFile old(destination + QStringLiteral("/one.txt"));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));

    // The spy is connected before the click so that the end of the run cannot be missed.
    QSignalSpy finished(&dialog, &CTextRemoverDlg::checkFinished);
    MessageBoxAnswerer yes({QMessageBox::Yes});
    dialog.StartButton()->click();
    QVERIFY(finished.wait(10000));
    // The first read left the file at its end. Closing and opening it again starts from the
    // beginning and reads what the run wrote.
    old.close();
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("text"));
}

void FolderCheckWindowTest::run_copiesTheFirstOfEqualTextsAndShowsProgress() {
    const QString source = MakeFolder(QStringLiteral("equal-src"));
    const QString destination = MakeFolder(QStringLiteral("equal-dst"));
    const QByteArray text = QByteArray::fromStdString(EncodeCp1251(u"Один и тот же текст"));
    // The files are written in the order c, a, b, so finding a.txt as the survivor shows that
    // "first" means first by name and not by creation.
    for (const char* name : {"c.txt", "a.txt", "b.txt"})
        WriteFile(source + QLatin1Char('/') + QLatin1String(name), text);
    MakeFolder(QStringLiteral("equal-src/sub")); // neither counted nor entered

    SimilarityOptions settings;
    CTextRemoverDlg dialog(settings);
    dialog.SourceEdit()->setText(source);
    dialog.DestinationEdit()->setText(destination);
    QSignalSpy progress(&dialog, &CTextRemoverDlg::progressShown);
    QSignalSpy finished(&dialog, &CTextRemoverDlg::checkFinished);
    dialog.show();
    dialog.StartButton()->click();
    // Three short files may be finished before click() returns, so each of these checks also
    // accepts a run that is already over. The same guard stands before wait(), which waits for a
    // further signal and would time out if the only one had already come.
    QVERIFY(dialog.IsRunning() || finished.count() == 1);
    QVERIFY(finished.count() == 1 || dialog.StartButton()->text() == QStringLiteral("Стоп"));
    QVERIFY(finished.count() == 1 || dialog.ProgressBar()->isVisible());
    QVERIFY(finished.count() == 1 || finished.wait(10000));

    QCOMPARE(Listing(destination), QStringList{QStringLiteral("a.txt")});
    QVERIFY(!progress.isEmpty());
    // Both numbers end at 3: the two equal texts that were not copied still count as processed,
    // and the subfolder does not count.
    QCOMPARE(progress.last().at(0).toLongLong(), 3);
    QCOMPARE(progress.last().at(1).toLongLong(), 3);
    QVERIFY(!dialog.IsRunning());
    QCOMPARE(dialog.StartButton()->text(), QStringLiteral("Старт"));
    QVERIFY(dialog.StatusLabel()->text().isEmpty());
    QVERIFY(dialog.ProgressBar()->isHidden());
    // The bar goes back to zero as well as being hidden, so the next run does not open with a full
    // bar.
    QCOMPARE(dialog.ProgressBar()->value(), 0);
}

void FolderCheckWindowTest::run_reportsFilesItCouldNotRead() {
    const QString source = MakeFolder(QStringLiteral("unreadable-src"));
    const QString destination = MakeFolder(QStringLiteral("unreadable-dst"));
    WriteFile(source + QStringLiteral("/a.txt"), "первый");
    WriteFile(source + QStringLiteral("/b.txt"), "второй");
    // Leaves the owner write permission only, so opening the file for reading should fail.
    QFile::setPermissions(source + QStringLiteral("/b.txt"), QFileDevice::WriteOwner);
    QFile probe(source + QStringLiteral("/b.txt"));
    // Some accounts, such as root, can read a file whatever its permission bits say. The case
    // cannot be set up for them, so the test is skipped and not failed.
    if (probe.open(QIODevice::ReadOnly))
        QSKIP("this user reads files without read permission");

    SimilarityOptions settings;
    CTextRemoverDlg dialog(settings);
    dialog.SourceEdit()->setText(source);
    dialog.DestinationEdit()->setText(destination);
    QSignalSpy finished(&dialog, &CTextRemoverDlg::checkFinished);
    // Has to live until the end of the run, because the message about unread files can come after
    // click() has returned.
    MessageBoxAnswerer answers({QMessageBox::Ok});
    dialog.StartButton()->click();
    QVERIFY(finished.count() == 1 || finished.wait(10000));
    QCOMPARE(answers.Texts(),
             QStringList{QStringLiteral("Не удалось прочитать файлов: 1 (они пропущены).")});
    // One unreadable file does not end the run: the readable one is still copied.
    QCOMPARE(Listing(destination), QStringList{QStringLiteral("a.txt")});
}

void FolderCheckWindowTest::stop_endsTheRunAndRestoresIdle() {
    const QString source = MakeFolder(QStringLiteral("stop-src"));
    const QString destination = MakeFolder(QStringLiteral("stop-dst"));
    // Three thousand files keep the check busy long enough for the running state to be observed
    // after the click and for Stop to arrive in the middle.
    FillFolder(source, 3000);
    SimilarityOptions settings{RemoveMethod::Shingles, 3, 20};
    CTextRemoverDlg dialog(settings);
    dialog.SourceEdit()->setText(source);
    dialog.DestinationEdit()->setText(destination);
    QSignalSpy finished(&dialog, &CTextRemoverDlg::checkFinished);
    dialog.show();
    dialog.StartButton()->click();
    QVERIFY(dialog.IsRunning());
    QCOMPARE(dialog.StartButton()->text(), QStringLiteral("Стоп"));
    // Runs the event loop until the first status text arrives, so Stop hits a run that is really
    // under way.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.StatusLabel()->text().isEmpty(), 10000);

    dialog.StartButton()->click(); // "Стоп" waits for the file in hand
    // Nothing runs the event loop between the click and these checks, so the stop has to finish
    // within the click: the run has ended, checkFinished has been emitted once and the idle look
    // is back.
    QVERIFY(!dialog.IsRunning());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(dialog.StartButton()->text(), QStringLiteral("Старт"));
    QVERIFY(dialog.StatusLabel()->text().isEmpty());
    QVERIFY(dialog.ProgressBar()->isHidden());
    // All the texts are distinct, so a full run would have copied all 3000; fewer means that Stop
    // cut it short.
    QVERIFY(Listing(destination).size() < 3000);
    // What the stopped run still had queued changes nothing afterwards.
    QTest::qWait(50);
    QVERIFY(dialog.StatusLabel()->text().isEmpty());
    // Still one: events delivered during the pause must not report the end a second time.
    QCOMPARE(finished.count(), 1);
    QVERIFY(dialog.isVisible());
}

void FolderCheckWindowTest::close_whileRunning_stopsAndWaits() {
    const QString source = MakeFolder(QStringLiteral("close-src"));
    const QString destination = MakeFolder(QStringLiteral("close-dst"));
    FillFolder(source, 3000);
    // The Close button, Escape and closing the window are three separate paths, and each has to
    // stop the run before the dialog goes away.
    for (const auto& close : std::initializer_list<std::function<void(CTextRemoverDlg&)>>{
             [](CTextRemoverDlg& d) { d.CloseButton()->click(); },
             [](CTextRemoverDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); },
             [](CTextRemoverDlg& d) { d.close(); },
         }) {
        // The round before may have copied files here. A destination with files would bring up the
        // overwrite question, which nothing in this test answers.
        QDir(destination).removeRecursively();
        QDir().mkpath(destination);
        SimilarityOptions settings{RemoveMethod::Shingles, 3, 20};
        CTextRemoverDlg dialog(settings);
        dialog.SourceEdit()->setText(source);
        dialog.DestinationEdit()->setText(destination);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.StartButton()->click();
        QVERIFY(dialog.IsRunning());
        close(dialog);
        // Checked straight after the close, with no waiting: the close itself must not return
        // before the run has ended.
        QVERIFY(!dialog.IsRunning());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
}

QTEST_MAIN(FolderCheckWindowTest)
#include "folder_check_window_test.moc"
