// Projects from the main window: Save As, Save, New and Open with their
// questions and messages, the title, the command-line project, the last
// opened project, and the questions of closing.

#include "platform/text_file.h"
#include "project/project_paths.h"
#include "ui/kit/command_ids.h"
#include "ui/kit/numerical_combo_box.h"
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
#include <QComboBox>
#include <QFile>
#include <QSettings>
#include <QTest>

// Runs whole main windows against real files in a temporary folder, with the two things a user
// would do replaced: FileChoices answers the file choosers and a MessageBoxAnswerer answers the
// message boxes in order. A test triggers a command or closes the window, then checks the texts of
// the questions, the files on disk, the title and the project path. Settings live in temporary
// user folders set up once by initTestCase, and init empties them before every test, because a new
// window reopens the last project recorded there. An answerer must be in place before the step
// that asks.
class ProjectWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void saveAs_thenOpen_roundTrip();
    void save_untitledGoesToSaveAs();
    void open_badFile_keepsProject();
    void newProject_asksWhenModified();
    void commandLine_andLastProject_areOpened();
    void close_untitledUntouched_stillAsks();
    void close_resultsQuestion_onlyWithoutAutoSave();
    void close_yesSavesProject();
    void includes_besideTheProject_andDamagedFilesNamed();

private:
    // The work folder is shared by the whole run and is not emptied between tests, so a new test
    // should use file names of its own.
    QString Path(const QString& name) const { return m_work.path() + QLatin1Char('/') + name; }
    static void FileChoices(CMainFrame& frame, QStringList answers);
    // Held for the whole run, because a QTemporaryDir normally deletes its folder when it is
    // destroyed.
    std::unique_ptr<QTemporaryDir> m_folders;
    QTemporaryDir m_work;
};

void ProjectWindowTest::initTestCase() {
    // Comes first, so that no settings are read or written in the real user folders.
    m_folders = UseTemporaryUserFolders();
    SetSettingsRoot(QStringLiteral("Orvane"));
}

// Without this, a project recorded as last opened by one test would be loaded by CMainFrame({}) in
// the next one, which expects an untitled window. The organisation name must be the one passed to
// SetSettingsRoot, or the wrong settings would be cleared.
void ProjectWindowTest::init() {
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvane"),
              QStringLiteral("Verbosa"))
        .clear();
    QFile::remove(FromPath(DefaultsFilePath()));
}

// The file choosers answer with the given paths, one per question.
void ProjectWindowTest::FileChoices(CMainFrame& frame, QStringList answers) {
    // The chooser is called long after this function has returned, so it shares ownership of the
    // list. Copies of the callback then take from the same list as well.
    auto queue = std::make_shared<QStringList>(std::move(answers));
    // Once the answers run out the chooser returns an empty path, which the window takes as a
    // cancelled choice.
    frame.SetFileChooser(
        [queue](FileChoice) { return queue->isEmpty() ? QString() : queue->takeFirst(); });
}

void ProjectWindowTest::saveAs_thenOpen_roundTrip() {
    CMainFrame frame({});
    frame.show();
    frame.Editor()->SetTemplateText(QStringLiteral("{раз|два}\nтри"));
    frame.Strip()->CountBox()->SetText(QStringLiteral("25"));
    frame.Strip()->TypeBox()->setCurrentIndex(0);
    frame.Strip()->SkipSimilarCheck()->setChecked(true);
    // Given without an extension: the project is saved as proj.zor and the template text beside it
    // as proj.txt.
    FileChoices(frame, {Path(QStringLiteral("proj"))});
    {
        MessageBoxAnswerer answers({QMessageBox::Ok});
        frame.Action(Cmd::kSaveProjectAs)->trigger();
        QCOMPARE(answers.Texts(), QStringList{QStringLiteral("Проект сохранен успешно.")});
    }
    QVERIFY(QFile::exists(Path(QStringLiteral("proj.zor"))));
    Text saved;
    QCOMPARE(ReadTextFile(ToPath(Path(QStringLiteral("proj.txt"))), saved), kReadOk);
    // The line break set as \n is written to the file as \r\n; opening the project below turns it
    // back into \n.
    QVERIFY(saved == Text(u"{раз|два}\r\nтри"));
    QCOMPARE(frame.windowTitle(), QStringLiteral("proj - Verbosa 2.7"));
    QCOMPARE(frame.ProjectPath(), Path(QStringLiteral("proj.zor")));

    // Nothing changed since the save: New asks nothing and shows the defaults.
    {
        // An empty answer list goes with steps that must ask nothing; the check of Texts() is what
        // proves the silence.
        MessageBoxAnswerer answers({});
        frame.Action(Cmd::kNewProject)->trigger();
        QVERIFY(answers.Texts().isEmpty());
    }
    QCOMPARE(frame.Editor()->TemplateText(), QString());
    QCOMPARE(frame.windowTitle(), QStringLiteral("Без имени - Verbosa 2.7"));

    FileChoices(frame, {Path(QStringLiteral("proj.zor"))});
    {
        MessageBoxAnswerer answers({});
        frame.Action(Cmd::kOpenProject)->trigger();
        QVERIFY(answers.Texts().isEmpty());
    }
    QCOMPARE(frame.Editor()->TemplateText(), QStringLiteral("{раз|два}\nтри"));
    QCOMPARE(frame.Strip()->CountBox()->Text(), QStringLiteral("25"));
    QCOMPARE(frame.Strip()->TypeBox()->currentIndex(), 0);
    QVERIFY(frame.Strip()->SkipSimilarCheck()->isChecked());
    QCOMPARE(frame.windowTitle(), QStringLiteral("proj - Verbosa 2.7"));

    // Save writes to the project's file without a message.
    frame.Editor()->SetTemplateText(QStringLiteral("новый"));
    {
        MessageBoxAnswerer answers({});
        frame.Action(Cmd::kSaveProject)->trigger();
        QVERIFY(answers.Texts().isEmpty());
    }
    QCOMPARE(ReadTextFile(ToPath(Path(QStringLiteral("proj.txt"))), saved), kReadOk);
    QVERIFY(saved == Text(u"новый"));
}

void ProjectWindowTest::save_untitledGoesToSaveAs() {
    CMainFrame frame({});
    frame.show();
    FileChoices(frame, {Path(QStringLiteral("fromsave.zor"))});
    MessageBoxAnswerer answers({QMessageBox::Ok});
    // With no project file yet, Save needs a path from the chooser and then shows the success
    // message, unlike Save on a project that has a file.
    frame.Action(Cmd::kSaveProject)->trigger();
    QCOMPARE(answers.Texts(), QStringList{QStringLiteral("Проект сохранен успешно.")});
    QVERIFY(QFile::exists(Path(QStringLiteral("fromsave.zor"))));

    // A cancelled chooser changes nothing.
    CMainFrame other({});
    FileChoices(other, {});
    MessageBoxAnswerer none({});
    QVERIFY(!other.SaveProjectAs());
    QVERIFY(none.Texts().isEmpty());
    QCOMPARE(other.windowTitle(), QStringLiteral("Без имени - Verbosa 2.7"));
}

void ProjectWindowTest::open_badFile_keepsProject() {
    QFile bad(Path(QStringLiteral("bad.zor")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // The XML breaks off with both elements still open, so it cannot be parsed.
    bad.write("<ZORProject><TextPage>");
    bad.close();

    CMainFrame frame({});
    frame.show();
    frame.Editor()->SetTemplateText(QStringLiteral("мой текст"));
    FileChoices(frame, {Path(QStringLiteral("bad.zor"))});
    // The untitled text counts as a change: its save question comes first.
    MessageBoxAnswerer answers({QMessageBox::No, QMessageBox::Ok});
    frame.Action(Cmd::kOpenProject)->trigger();
    QCOMPARE(answers.Texts().size(), 2);
    QCOMPARE(answers.Texts()[1], QStringLiteral("Невозможно загрузить проект."));
    // A failed open must not touch the window: the old text and title stay, even though saving was
    // declined.
    QCOMPARE(frame.Editor()->TemplateText(), QStringLiteral("мой текст"));
    QCOMPARE(frame.windowTitle(), QStringLiteral("Без имени - Verbosa 2.7"));
}

void ProjectWindowTest::newProject_asksWhenModified() {
    CMainFrame frame({});
    frame.show();
    FileChoices(frame, {Path(QStringLiteral("asked.zor"))});
    {
        MessageBoxAnswerer answers({QMessageBox::Ok});
        QVERIFY(frame.SaveProjectAs());
    }
    // A change after the save is what makes New ask; the first test shows it asking nothing when
    // there is none.
    frame.Editor()->SetTemplateText(QStringLiteral("изменено"));
    {
        MessageBoxAnswerer answers({QMessageBox::No});
        frame.Action(Cmd::kNewProject)->trigger();
        // The question names the file without its folder.
        QCOMPARE(answers.Texts(),
                 QStringList{QStringLiteral("Сохранить изменения для asked.zor?")});
    }
    QCOMPARE(frame.Editor()->TemplateText(), QString());
    // The path of a window without a project is the word "Untitled", not an empty string.
    QCOMPARE(frame.ProjectPath(), QStringLiteral("Untitled"));

    // Yes saves to the project's file first.
    QVERIFY(frame.OpenProjectFile(Path(QStringLiteral("asked.zor"))));
    frame.Editor()->SetTemplateText(QStringLiteral("сохранится"));
    {
        MessageBoxAnswerer answers({QMessageBox::Yes});
        frame.NewProject();
        // One question and no success message, because saving to a known file is silent.
        QCOMPARE(answers.Texts().size(), 1);
    }
    Text saved;
    QCOMPARE(ReadTextFile(ToPath(Path(QStringLiteral("asked.txt"))), saved), kReadOk);
    QVERIFY(saved == Text(u"сохранится"));
}

void ProjectWindowTest::commandLine_andLastProject_areOpened() {
    {
        CMainFrame frame({});
        frame.Editor()->SetTemplateText(QStringLiteral("из командной строки"));
        FileChoices(frame, {Path(QStringLiteral("cmd.zor"))});
        MessageBoxAnswerer answers({QMessageBox::Ok});
        QVERIFY(frame.SaveProjectAs());
    }
    {
        // The path is quoted, as a path with spaces would be on a command line. The project is
        // loaded within the constructor, so it can be checked without running events.
        CMainFrame frame(QLatin1Char('"') + Path(QStringLiteral("cmd.zor")) + QLatin1Char('"'));
        QCOMPARE(frame.Editor()->TemplateText(), QStringLiteral("из командной строки"));
        QCOMPARE(frame.windowTitle(), QStringLiteral("cmd - Verbosa 2.7"));
    }
    // Stands in for an earlier session that ended with this project open.
    WriteLastOpenedProject(Path(QStringLiteral("cmd.zor")));
    {
        CMainFrame frame({});
        QCOMPARE(frame.ProjectPath(), Path(QStringLiteral("cmd.zor")));
    }
    // A missing last project falls back to the defaults silently.
    WriteLastOpenedProject(Path(QStringLiteral("gone.zor")));
    {
        MessageBoxAnswerer answers({});
        CMainFrame frame({});
        QCOMPARE(frame.ProjectPath(), QStringLiteral("Untitled"));
        // Start-up messages appear only once events run, as in the next block, so the wait gives
        // an unwanted one time to show up before the list is checked.
        QTest::qWait(50);
        QVERIFY(answers.Texts().isEmpty());
    }
    // A project named on the command line that cannot be opened is said,
    // once the window is up; the window starts from the defaults.
    {
        QFile broken(Path(QStringLiteral("broken.zor")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // Well-formed XML this time, but the template it names, b.txt, is not created by any test
        // here.
        broken.write("<ZORProject><TextForGenerationFileName>b.txt</TextForGenerationFileName>"
                     "</ZORProject>");
        broken.close();
        MessageBoxAnswerer answers({QMessageBox::Ok});
        CMainFrame frame(Path(QStringLiteral("broken.zor")));
        QCOMPARE(frame.ProjectPath(), QStringLiteral("Untitled"));
        // The message comes after the constructor has returned, so the check keeps running events
        // until it arrives.
        QTRY_COMPARE(answers.Texts().size(), qsizetype(1));
        QVERIFY2(answers.Texts()[0].contains(QStringLiteral("Невозможно загрузить проект.")),
                 qPrintable(answers.Texts()[0]));
    }
}

void ProjectWindowTest::close_untitledUntouched_stillAsks() {
    CMainFrame frame({});
    frame.show();
    // Closing asks about saving even an empty project that was never touched; No lets the window
    // close.
    MessageBoxAnswerer answers({QMessageBox::No});
    QVERIFY(frame.close());
    QCOMPARE(answers.Texts(),
             QStringList{QStringLiteral("Вы хотите сохранить проект перед выходом?")});
    // The last project and the defaults file are written on the way out.
    QCOMPARE(ReadLastOpenedProject(), QStringLiteral("Untitled"));
}

void ProjectWindowTest::close_resultsQuestion_onlyWithoutAutoSave() {
    std::vector<ResultRow> rows(2);
    rows[0] = {1, 1, u"a"};
    rows[1] = {2, 1, u"b"};
    {
        CMainFrame frame({});
        frame.show();
        // Passes a copy, so that rows stays whole for the blocks that follow.
        frame.Results()->AppendRows(std::vector<ResultRow>(rows));
        // Cancel at the results question stops the closing there: the question about the project
        // is never reached.
        MessageBoxAnswerer answers({QMessageBox::Cancel});
        QVERIFY(!frame.close());
        QCOMPARE(answers.Texts(),
                 QStringList{QStringLiteral("Сохранить результаты перед выходом?")});
    }
    {
        // Yes saves the results into the chosen file (on a worker) and goes
        // on closing once the save has ended.
        CMainFrame frame({});
        frame.show();
        frame.Results()->AppendRows(std::vector<ResultRow>(rows));
        FileChoices(frame, {Path(QStringLiteral("results"))});
        // In order: Yes to saving the results, Ok to the success message, No to saving the
        // project.
        MessageBoxAnswerer answers({QMessageBox::Yes, QMessageBox::Ok, QMessageBox::No});
        // The first close is refused because the save is still running; the window closes by
        // itself when the save has ended, which the next line waits for.
        QVERIFY(!frame.close());
        QTRY_VERIFY_WITH_TIMEOUT(!frame.isVisible(), 5000);
        QCOMPARE(answers.Texts().size(), 3);
        QCOMPARE(answers.Texts()[1], QStringLiteral("Результаты успешно сохранены"));
        Text saved;
        QCOMPARE(ReadTextFile(ToPath(Path(QStringLiteral("results.txt"))), saved), kReadOk);
        // Both results, the last one included, are followed by two line breaks. The file got its
        // .txt extension from the window.
        QVERIFY(saved == Text(u"a\r\n\r\nb\r\n\r\n"));
    }
    {
        CMainFrame frame({});
        frame.show();
        SavingOptions options;
        // With auto-save on, the results question is left out, so the only one left is about the
        // project.
        options.AutoSave = true;
        options.TargetFolder = ToText(m_work.path());
        frame.SetSavingOptions(options);
        frame.Results()->AppendRows(std::vector<ResultRow>(rows));
        MessageBoxAnswerer answers({QMessageBox::No});
        QVERIFY(frame.close());
        QCOMPARE(answers.Texts(),
                 QStringList{QStringLiteral("Вы хотите сохранить проект перед выходом?")});
    }
}

void ProjectWindowTest::close_yesSavesProject() {
    CMainFrame frame({});
    frame.show();
    frame.Editor()->SetTemplateText(QStringLiteral("при выходе"));
    FileChoices(frame, {Path(QStringLiteral("onexit"))});
    // Yes leads to the file chooser, since the project is untitled, and Ok closes the success
    // message.
    MessageBoxAnswerer answers({QMessageBox::Yes, QMessageBox::Ok});
    // Unlike the results, the project is saved before close() returns, so a single call is enough.
    QVERIFY(frame.close());
    QCOMPARE(answers.Texts()[1], QStringLiteral("Проект сохранен успешно."));
    QVERIFY(QFile::exists(Path(QStringLiteral("onexit.zor"))));
    // The last opened project is the file chosen during this very close, so it is recorded after
    // the save.
    QCOMPARE(ReadLastOpenedProject(), Path(QStringLiteral("onexit.zor")));
}

// The template of a saved project finds its includes beside the project
// file, whatever the working folder; a file whose bytes are not all UTF-8
// (an include when checking, the project's own template when opening) is
// named in a warning, and its text is still used.
void ProjectWindowTest::includes_besideTheProject_andDamagedFilesNamed() {
    const auto write = [this](const QString& name, const QByteArray& bytes) {
        QFile file(Path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(QStringLiteral("good.txt"), "{a|b}");
    // The byte FF never occurs in UTF-8, so the text is damaged right after a valid word.
    write(QStringLiteral("bad.txt"), "привет\xFF");
    CMainFrame frame({});
    frame.show();
    frame.Editor()->SetTemplateText(QStringLiteral("#include \"good.txt\"\n#include \"bad.txt\""));
    // Saving puts the project into the work folder, where the two includes lie; until then their
    // bare names have no project folder to start from.
    FileChoices(frame, {Path(QStringLiteral("inc"))});
    {
        MessageBoxAnswerer answers({QMessageBox::Ok});
        frame.Action(Cmd::kSaveProjectAs)->trigger();
    }
    {
        // Two boxes are expected: the warning that names bad.txt, then the result of the check.
        MessageBoxAnswerer answers({QMessageBox::Ok, QMessageBox::Ok});
        frame.ToolbarAction(Cmd::kCheckSyntax)->trigger();
        const QStringList texts = answers.Texts();
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts[0].contains(Path(QStringLiteral("bad.txt"))), qPrintable(texts[0]));
        // The damaged include does not make the syntax wrong. The spaces around the sentence are
        // part of the message.
        QCOMPARE(texts[1], QStringLiteral("     Синтаксис корректен.         "));
    }

    // Overwrites the template written by Save As, while inc.zor still points to it, so opening the
    // project meets the damaged byte.
    write(QStringLiteral("inc.txt"), "{один|два}\xFF");
    {
        MessageBoxAnswerer answers({QMessageBox::Ok});
        // Opening still succeeds; the damage only brings one warning, with the full path of the
        // template.
        QVERIFY(frame.OpenProjectFile(Path(QStringLiteral("inc.zor"))));
        const QStringList texts = answers.Texts();
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].contains(Path(QStringLiteral("inc.txt"))), qPrintable(texts[0]));
    }
    // The valid part of the text is kept, and the bad byte becomes U+FFFD, the Unicode replacement
    // character.
    QCOMPARE(frame.Editor()->TemplateText(), QStringLiteral("{один|два}\uFFFD"));
}

// Makes this source a test program of its own, so its temporary folders and settings root do not
// reach the other tests.
QTEST_MAIN(ProjectWindowTest)
#include "project_window_test.moc"
