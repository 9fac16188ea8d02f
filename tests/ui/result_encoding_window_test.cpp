// The encoding of result files in the window: "Кодировка файлов:" in the
// saving options, the one question before a Windows-1251 save would lose
// characters, and auto-save switching to UTF-8 with a note in the status bar.

#include "platform/cp1251.h"
#include "platform/text_file.h"
#include "results_frame_support.h"
#include "ui/kit/command_ids.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/result_list_model.h"
#include "ui/kit/settings_store.h"
#include "ui/kit/stored_settings.h"
#include "ui/kit/template_editor_seam.h"
#include "ui/main_window/main_frame.h"
#include "ui/main_window/saving_options_dlg.h"
#include "ui_test_support.h"

#include <QAction>
#include <QComboBox>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

namespace {

// The tests compare this with the full text of the message box, so a change of wording in the
// window must be made here too.
const QString kQuestion = QStringLiteral(
    "В результатах есть символы, которых нет в кодировке Windows-1251: они были бы записаны как "
    "«?». Сохранить результаты в UTF-8?");
const QString kSaved = QStringLiteral("Результаты успешно сохранены");

// Returns the bytes undecoded, so a comparison also shows which encoding was written and not only
// which characters.
std::string FileBytes(const QString& path) {
    std::string bytes;
    ReadFileBytes(ToPath(path), bytes);
    return bytes;
}

} // namespace

// Each window test builds its own frame, sets the saving options, triggers a save or a generation,
// and then waits for the message box or the finished signal before it reads a file. That order
// matters because the writing runs on a worker: a file read right after trigger() may not be there
// yet.
class ResultEncodingWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void savingOptions_showAndStoreTheEncoding();
    void saveByCommand_asksOnceWhenWindows1251WouldLoseText_data();
    void saveByCommand_asksOnceWhenWindows1251WouldLoseText();
    void saveByCommand_textsTheCodePageHoldsAreNotAskedAbout();
    void autoSave_writesUtf8AndSaysSo();

private:
    std::unique_ptr<CMainFrame> MakeFrame(const std::vector<Text>& texts);
    QString Path(const QString& name) const { return m_work.path() + QLatin1Char('/') + name; }
    // Kept as a member because QTemporaryDir deletes its folder when destroyed, and the folders
    // must last until the last test has run.
    std::unique_ptr<QTemporaryDir> m_folders;
    QTemporaryDir m_work;
};

// Qt Test runs this before the first init(), so the temporary folders are in place by the time
// init() clears the settings.
void ResultEncodingWindowTest::initTestCase() {
    m_folders = UseTemporaryUserFolders();
    SetSettingsRoot(QStringLiteral("Orvane"));
}

// Runs before each test and before each data row, so options stored by one test do not become the
// starting point of the next. The check of the default encoding depends on this.
void ResultEncodingWindowTest::init() {
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvane"),
              QStringLiteral("Verbosa"))
        .clear();
}

std::unique_ptr<CMainFrame> ResultEncodingWindowTest::MakeFrame(const std::vector<Text>& texts) {
    return ShowResultsFrame(texts);
}

void ResultEncodingWindowTest::savingOptions_showAndStoreTheEncoding() {
    QCOMPARE(ReadSavingOptions().Encoding, TextEncoding::Cp1251); // the default
    SavingOptions options;
    options.Encoding = TextEncoding::Utf8;
    CSavingOptionsDlg dialog(options);
    QCOMPARE(dialog.EncodingList()->currentIndex(), 1);
    QCOMPARE(dialog.EncodingList()->itemText(0), QStringLiteral("Windows-1251"));
    QCOMPARE(dialog.EncodingList()->itemText(1), QStringLiteral("UTF-8"));
    dialog.EncodingList()->setCurrentIndex(0);
    dialog.accept();
    QCOMPARE(dialog.Options().Encoding, TextEncoding::Cp1251);

    // The local options still hold UTF-8: the dialog's choice comes back through Options() and not
    // through the constructor argument.
    WriteSavingOptions(options);
    QCOMPARE(ReadSavingOptions().Encoding, TextEncoding::Utf8);
    // Windows-1251 is also the default, so it is written over a stored UTF-8; read from empty
    // settings it would prove nothing about the writing.
    options.Encoding = TextEncoding::Cp1251;
    WriteSavingOptions(options);
    QCOMPARE(ReadSavingOptions().Encoding, TextEncoding::Cp1251);
}

void ResultEncodingWindowTest::saveByCommand_asksOnceWhenWindows1251WouldLoseText_data() {
    // Names and types here must match the QFETCH lines of the test. The button travels as an int
    // and is cast back there.
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("answer");
    QTest::newRow("one file, UTF-8") << Cmd::kSaveResults << int(QMessageBox::Yes);
    QTest::newRow("one file, keep Windows-1251") << Cmd::kSaveResults << int(QMessageBox::No);
    QTest::newRow("one file, cancel") << Cmd::kSaveResults << int(QMessageBox::Cancel);
    QTest::newRow("many files, UTF-8") << Cmd::kSaveResultsToFiles << int(QMessageBox::Yes);
    QTest::newRow("many files, cancel") << Cmd::kSaveResultsToFiles << int(QMessageBox::Cancel);
}

void ResultEncodingWindowTest::saveByCommand_asksOnceWhenWindows1251WouldLoseText() {
    QFETCH(int, command);
    QFETCH(int, answer);
    // Only the first text has characters outside Windows-1251, and one such text is enough to
    // raise the question for the whole save.
    const std::vector<Text> texts{u"Καλημέρα 😀", u"Привет", u"ёж"};
    auto frame = MakeFrame(texts);
    SavingOptions options;
    options.Separator = u"";
    frame->SetSavingOptions(options);
    QTemporaryDir folder;
    // Takes the place of the file dialogs: saving to many files asks for a folder, saving to one
    // file asks for a file name. The folder is captured by reference, so the chooser may run only
    // while that variable lives.
    frame->SetFileChooser([&folder](FileChoice choice) {
        return choice == FileChoice::ResultsFolder ? folder.path()
                                                   : folder.path() + QStringLiteral("/all.txt");
    });

    // The answers are used in order: the first goes to the question, the Ok to the closing
    // message. After Cancel there is no second box and the Ok stays unused.
    MessageBoxAnswerer answers({QMessageBox::StandardButton(answer), QMessageBox::Ok});
    frame->Action(command)->trigger();

    const bool cancelled = answer == QMessageBox::Cancel;
    // Saves run on a worker; the message follows their end.
    const QStringList expected =
        cancelled ? QStringList{kQuestion} : QStringList{kQuestion, kSaved};
    // Comparing the whole list also proves that the question came once, even when three files are
    // written. Once the closing message is in the list the files are complete.
    QTRY_COMPARE(answers.Texts(), expected);
    const bool manyFiles = command == Cmd::kSaveResultsToFiles;
    const QString first = folder.path() + (manyFiles ? QStringLiteral("/result0000000.txt")
                                                     : QStringLiteral("/all.txt"));
    if (cancelled) {
        // Cancel has to stop the save before any file is created, so even an empty file here is a
        // failure.
        QVERIFY(QDir(folder.path()).isEmpty());
        return;
    }
    // With many files the first one holds the first text alone; a single file holds the three
    // texts joined in list order.
    const Text written = manyFiles ? Text(texts[0]) : texts[0] + texts[1] + texts[2];
    if (answer == QMessageBox::Yes) {
        QCOMPARE(FileBytes(first), TextToUtf8(written));
    } else {
        // The user chose to keep Windows-1251, knowing what it loses.
        QCOMPARE(FileBytes(first), EncodeCp1251(written));
    }
}

void ResultEncodingWindowTest::saveByCommand_textsTheCodePageHoldsAreNotAskedAbout() {
    auto frame = MakeFrame({u"Ёлка", u"Київ"});
    QTemporaryDir folder;
    frame->SetFileChooser(
        [&folder](FileChoice) { return folder.path() + QStringLiteral("/all.txt"); });
    {
        // Scoped so that it no longer answers the boxes of the second save.
        MessageBoxAnswerer answers({QMessageBox::Ok});
        frame->Action(Cmd::kSaveResults)->trigger();
        // A list with this one text means that no question was asked; a question would have added
        // its own text in front.
        QTRY_COMPARE(answers.Texts(), QStringList{kSaved});
    }
    // No options were set on this frame, so the default separator applies: two line breaks after
    // each text, the last one included.
    QCOMPARE(FileBytes(folder.path() + QStringLiteral("/all.txt")),
             EncodeCp1251(u"Ёлка\r\n\r\nКиїв\r\n\r\n"));

    // UTF-8 chosen in the options is written without a question.
    SavingOptions options;
    options.Encoding = TextEncoding::Utf8;
    frame->SetSavingOptions(options);
    // Windows-1251 has no β, so with that encoding the next save would ask. The lone closing
    // message below shows that UTF-8 goes straight to writing.
    frame->Results()->AppendRows({{3, 2, u"β"}});
    frame->UpdateCommandStates();
    // Triggering a disabled action does nothing, so without this check a wrong state would only
    // show as a timeout further down.
    QVERIFY(frame->Action(Cmd::kSaveResults)->isEnabled());
    MessageBoxAnswerer more({QMessageBox::Ok});
    frame->Action(Cmd::kSaveResults)->trigger();
    QTRY_COMPARE(more.Texts(), QStringList{kSaved});
    // Both saves use the same path, so this also checks that the second replaces the first file
    // and does not append to it.
    QCOMPARE(FileBytes(folder.path() + QStringLiteral("/all.txt")),
             TextToUtf8(u"Ёлка\r\n\r\nКиїв\r\n\r\nβ\r\n\r\n"));
}

void ResultEncodingWindowTest::autoSave_writesUtf8AndSaysSo() {
    CMainFrame frame({});
    frame.show();
    QTemporaryDir folder;
    SavingOptions options;
    options.AutoSave = true;
    options.TargetFolder = ToText(folder.path());
    options.Separator = u"";
    frame.SetSavingOptions(options);
    // The spy has to be connected before the command is triggered, or a quick run could finish
    // unseen.
    QSignalSpy finished(&frame, &CMainFrame::generationFinished);

    frame.Editor()->SetTemplateText(QStringLiteral("Ελλάδα {да|нет}"));
    frame.Action(Cmd::kGenerate)->trigger();
    QVERIFY(finished.wait(10000));
    QCOMPARE(frame.Results()->rowCount(), 2);
    Text saved;
    // ReadTextFile is not told the encoding, so it has to recognise the UTF-8 file by itself.
    QCOMPARE(ReadTextFile(ToPath(folder.path() + QStringLiteral("/Result.txt")), saved), kReadOk);
    QVERIFY(saved.find(u"Ελλάδα") != Text::npos);
    QCOMPARE(frame.NoticeText(),
             QStringLiteral("Результаты сохранены в UTF-8: в них есть символы, которых нет в "
                            "Windows-1251."));

    // A run whose texts fit Windows-1251 writes it and clears the note.
    frame.ShowPage(CMainFrame::TemplatePage);
    frame.Editor()->SetTemplateText(QStringLiteral("Привет {да|нет}"));
    frame.Action(Cmd::kGenerate)->trigger();
    // The wait needs a new signal, so the one recorded for the first run cannot satisfy it.
    QVERIFY(finished.wait(10000));
    // Six letters take six bytes in Windows-1251 but twelve in UTF-8, so the first six bytes tell
    // the two apart. They also show that the second run replaced the file, which used to begin
    // with the Greek text.
    QCOMPARE(FileBytes(folder.path() + QStringLiteral("/Result.txt")).substr(0, 6),
             EncodeCp1251(u"Привет"));
    QCOMPARE(frame.NoticeText(), QString());
}

QTEST_MAIN(ResultEncodingWindowTest)
#include "result_encoding_window_test.moc"
