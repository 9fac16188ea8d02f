// The links page inside the main window: a project saved from the window and
// opened again shows the same link rows, coefficients and options; the page
// selects its first rows when it is shown; Generate puts the links into the
// results, and warns first when a link group would make every text fail.

#include "project/project_paths.h"
#include "scripted_variant_source.h"
#include "ui/kit/command_ids.h"
#include "ui/kit/number_edit.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/result_list_model.h"
#include "ui/kit/settings_store.h"
#include "ui/kit/template_editor_seam.h"
#include "ui/links/add_edit_multiple_links_dlg.h"
#include "ui/links/input_links_page.h"
#include "ui/links/link_list_model.h"
#include "ui/links/options_link_list_dlg.h"
#include "ui/links/options_links_dlg.h"
#include "ui/main_window/main_frame.h"
#include "ui/main_window/options_strip.h"
#include "ui_test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

// Each test builds its own window with MakeFrame, switches link insertion on through the options
// strip, fills the lists with TypeLinks and works the window by its widgets and commands. The
// outcome is read back from the page's models and strips, the frame's settings and the result
// rows, while a scripted source stands in for real text variants. The temporary folders are shared
// by the whole class, so init() empties the stored settings and removes the defaults file before
// each test. Message box answers, dialog handlers and signal spies have to be in place before the
// command that needs them is triggered.
class LinksWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void savedProject_reopensWithSameLinks();
    void generate_putsLinksIntoResults();
    void generate_warnsWhenAGroupRejectsEveryText();

private:
    std::unique_ptr<CMainFrame> MakeFrame();
    // The frame's links view must be a CInputLinksPage, since the cast result is dereferenced
    // directly.
    static CInputLinksPage& LinksPage(CMainFrame& frame) {
        return *dynamic_cast<CInputLinksPage*>(frame.LinksView());
    }
    static void TypeLinks(CInputLinksPage& page, int group, const QString& text);
    static QStringList Column(CInputLinksPage& page, int group, int column);
    QString Path(const QString& name) const { return m_work.path() + QLatin1Char('/') + name; }

    // Holds the redirected user folders for the whole run; a QTemporaryDir deletes its directory
    // when destroyed, so this must live as long as the tests do.
    std::unique_ptr<QTemporaryDir> m_folders;
    QTemporaryDir m_work;
};

void LinksWindowTest::initTestCase() {
    // QtTest calls this once, before the first init(), so the settings and defaults cleared there
    // are already the temporary ones. The returned object has to be stored, not dropped.
    m_folders = UseTemporaryUserFolders();
    SetSettingsRoot(QStringLiteral("Orvane"));
}

void LinksWindowTest::init() {
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvane"),
              QStringLiteral("Verbosa"))
        .clear();
    // remove() merely returns false when there is no such file, so a test that left no defaults
    // behind needs no special case.
    QFile::remove(FromPath(DefaultsFilePath()));
}

std::unique_ptr<CMainFrame> LinksWindowTest::MakeFrame() {
    auto frame = std::make_unique<CMainFrame>(QString());
    // The factory returns a new source on each call, so one window can generate several times. The
    // 3 is what the generation tests count on when they expect three rows.
    frame->SetVariantSourceFactory([] { return std::make_unique<ScriptedVariantSource>(3); });
    frame->show();
    return frame;
}

// Types link lines into a list through "Добавить несколько...".
void LinksWindowTest::TypeLinks(CInputLinksPage& page, int group, const QString& text) {
    // AddSeveral carries no group number, so the click comes first to make this list the one the
    // command works on.
    QTest::mouseClick(page.List(group)->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    // The handler is armed before RunCommand because the dialog opens inside that call. It
    // captures the text by value and so does not depend on the caller's string.
    OnNextDialog<CAddEditMultipleLinksDlg>([text](CAddEditMultipleLinksDlg* dialog) {
        dialog->Edit()->setPlainText(text);
        dialog->OkButton()->click();
    });
    page.RunCommand(LinksCommand::AddSeveral);
}

// Reads what the list displays, since data() without a role means the display role. Numbers
// therefore come back as strings, and an empty list gives an empty result.
QStringList LinksWindowTest::Column(CInputLinksPage& page, int group, int column) {
    QStringList texts;
    const CLinkListModel* model = page.Model(group);
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->index(row, column).data().toString());
    return texts;
}

void LinksWindowTest::savedProject_reopensWithSameLinks() {
    auto frame = MakeFrame();
    frame->Strip()->InsertLinksCheck()->click();
    QCOMPARE(frame->CurrentPage(), CMainFrame::LinksPage);
    CInputLinksPage& page = LinksPage(*frame);
    // The four lines cover the forms a link can take: anchor with a coefficient, an unclosed
    // bracket, a bare address ending in a digit, and an anchor without a coefficient.
    TypeLinks(page, 0, QStringLiteral("/tea [Зелёный чай]5\n/t [green tea\n/page2\n/x [y]"));
    TypeLinks(page, 1, QStringLiteral("http://b.example/ [b; c]"));
    page.GroupStrip(0)->FrequencyCheck()->click();
    page.GroupStrip(0)->TotalLinksEdit()->setText(QStringLiteral("5"));
    page.GroupStrip(1)->MethodBox()->setCurrentIndex(0);
    page.GlobalStrip()->MinDistanceEdit()->setText(QStringLiteral("40"));
    page.GlobalStrip()->SkipIncompleteCheck()->setChecked(true);
    page.GlobalStrip()->IdenticalAnchorsCheck()->setChecked(true);

    // Used twice with the same path, so the second call writes over the first file. Exactly one
    // message box, the success message, is expected each time.
    const auto save = [&] {
        frame->SetFileChooser([this](FileChoice) { return Path(QStringLiteral("links.zor")); });
        MessageBoxAnswerer answers({QMessageBox::Ok});
        frame->Action(Cmd::kSaveProjectAs)->trigger();
        QCOMPARE(answers.Texts(), QStringList{QStringLiteral("Проект сохранен успешно.")});
    };
    save();
    // This has to be a copy: New project and Open project replace the frame's settings before the
    // comparisons further down.
    const GenerationSettings saved = frame->Settings();
    QCOMPARE(saved.LinkLines.size(), size_t(2));
    // The settings keep the lines as typed; splitting off the coefficient shows up only in the
    // list columns checked later.
    QVERIFY(saved.LinkLines[0] ==
            (std::vector<Text>{u"/tea [Зелёный чай]5", u"/t [green tea", u"/page2", u"/x [y]"}));

    // A new project empties the page; opening the file brings it all back.
    frame->Action(Cmd::kNewProject)->trigger();
    // The page reference was taken before New project, so these checks also rely on the frame
    // keeping the same page object.
    QCOMPARE(page.Model(0)->Count(), 0);
    QVERIFY(!frame->IsLinksTabShown());
    frame->SetFileChooser([this](FileChoice) { return Path(QStringLiteral("links.zor")); });
    {
        // An empty answer list means that no message box is expected while the file opens.
        MessageBoxAnswerer none({});
        frame->Action(Cmd::kOpenProject)->trigger();
        QVERIFY(none.Texts().isEmpty());
    }
    QVERIFY(frame->IsLinksTabShown());
    // The page's file dialogs open in the project's folder.
    QCOMPARE(page.FileFolder(), QFileInfo(Path(QStringLiteral("links.zor"))).absolutePath());
    // Digits at the end become the coefficient and the rest stays in the first column: "/tea
    // [Зелёный чай]5" gives 5 and "/page2" gives "/page" with 2. Without such digits the
    // coefficient is 1, and the unclosed bracket of "/t [green tea" is shown unchanged.
    QCOMPARE(Column(page, 0, 0),
             (QStringList{QStringLiteral("/tea [Зелёный чай]"), QStringLiteral("/t [green tea"),
                          QStringLiteral("/page"), QStringLiteral("/x [y]")}));
    QCOMPARE(Column(page, 0, 1), (QStringList{QStringLiteral("5"), QStringLiteral("1"),
                                              QStringLiteral("2"), QStringLiteral("1")}));
    QCOMPARE(Column(page, 1, 0), QStringList{QStringLiteral("http://b.example/ [b; c]")});
    QVERIFY(page.GroupStrip(0)->FrequencyCheck()->isChecked());
    // Checks that the loaded frequency option reached the list itself, not just the check box.
    QVERIFY(!page.List(0)->isColumnHidden(2));
    QCOMPARE(page.GroupStrip(0)->TotalLinksEdit()->text(), QStringLiteral("5"));
    QCOMPARE(page.GroupStrip(1)->MethodBox()->currentText(), QStringLiteral("По порядку"));
    QCOMPARE(page.GlobalStrip()->MinDistanceEdit()->text(), QStringLiteral("40"));
    QVERIFY(page.GlobalStrip()->SkipIncompleteCheck()->isChecked());
    QVERIFY(page.GlobalStrip()->IdenticalAnchorsCheck()->isChecked());
    // This box was left alone above, so it must stay off; loading the flag of identical anchors
    // into it would show here.
    QVERIFY(!page.GlobalStrip()->IdenticalUrlsCheck()->isChecked());
    QVERIFY(frame->Settings().LinkLines == saved.LinkLines);
    QVERIFY(frame->Settings().LinkGroups == saved.LinkGroups);
    // Opened untouched, the project is not modified.
    QCOMPARE(frame->windowTitle(), QStringLiteral("links - Verbosa 2.7"));

    // Showing the page selects the first row of each list.
    frame->ShowPage(CMainFrame::TemplatePage);
    frame->ShowPage(CMainFrame::LinksPage);
    QCOMPARE(page.SelectedRow(0), 0);
    QCOMPARE(page.SelectedRow(1), 0);
    // The frame's own focusWidget() is asked because it reports the focused child even when the
    // window is not active. The cast gives both sides the same type, as QCOMPARE requires.
    QCOMPARE(frame->focusWidget(), static_cast<QWidget*>(page.List(page.ActiveList())));

    // Saved again unchanged, the file holds the same lines.
    save();
    QVERIFY(frame->Settings().LinkLines == saved.LinkLines);
}

void LinksWindowTest::generate_putsLinksIntoResults() {
    auto frame = MakeFrame();
    frame->Editor()->SetTemplateText(QStringLiteral("{a|b}"));
    frame->Strip()->InsertLinksCheck()->click();
    CInputLinksPage& page = LinksPage(*frame);
    TypeLinks(page, 0, QStringLiteral("/v.html [вариант]"));
    // Generation ends asynchronously, so the spy is created before the trigger and the rows are
    // read only after the signal.
    QSignalSpy finished(frame.get(), &CMainFrame::generationFinished);
    frame->ToolbarAction(Cmd::kGenerate)->trigger();
    QVERIFY(finished.wait(10000));
    const auto& rows = frame->Results()->Rows();
    QCOMPARE(rows.size(), size_t(3));
    // The anchor was typed as "вариант" but the link encloses "Вариант": the match ignores case
    // and the text keeps its own capital letter.
    QVERIFY(rows[0].Content == Text(u"<a href=\"/v.html\">Вариант</a> 1"));
}

void LinksWindowTest::generate_warnsWhenAGroupRejectsEveryText() {
    auto frame = MakeFrame();
    frame->Editor()->SetTemplateText(QStringLiteral("Вариант {a|b}"));
    frame->Strip()->InsertLinksCheck()->click();
    CInputLinksPage& page = LinksPage(*frame);
    TypeLinks(page, 0, QStringLiteral("/v.html [вариант]"));
    // Only the first group gets a total here. The second keeps its default, which must be above 0
    // for the warning to appear; the message counts groups from 1, so "группе 2" is GroupStrip(1).
    page.GroupStrip(0)->TotalLinksEdit()->setText(QStringLiteral("1"));
    page.GlobalStrip()->SkipIncompleteCheck()->setChecked(true);
    const QString warning = QStringLiteral(
        "В группе 2 нет ни одной ссылки, а \"Всего ссылок\" больше 0 и включено \"Удалять "
        "тексты с неполным количеством ссылок\": ни один текст не будет принят. Всё равно "
        "начать генерацию?");
    {
        // Answering No must leave the window on the links page with no worker started.
        MessageBoxAnswerer answers({QMessageBox::No});
        frame->ToolbarAction(Cmd::kGenerate)->trigger();
        QCOMPARE(answers.Texts(), QStringList{warning});
        QCOMPARE(frame->CurrentPage(), CMainFrame::LinksPage);
        QVERIFY(!frame->IsWorkerRunning());
    }
    // Created after the refused attempt, this spy serves both of the runs that follow.
    QSignalSpy finished(frame.get(), &CMainFrame::generationFinished);
    {
        MessageBoxAnswerer answers({QMessageBox::Yes});
        // Answering Yes lets the run go through to its end, but the empty group can never reach
        // its total, so all texts are dropped and no rows remain.
        frame->ToolbarAction(Cmd::kGenerate)->trigger();
        QCOMPARE(answers.Texts(), QStringList{warning});
        QVERIFY(finished.wait(10000));
        QCOMPARE(frame->Results()->rowCount(), 0);
    }
    // With "Всего ссылок" 0 in the empty group nothing is asked.
    frame->ShowPage(CMainFrame::LinksPage);
    // A total of 0 takes the empty group out of the check. The first group needs one link and each
    // scripted text can hold it, so all three rows are accepted.
    page.GroupStrip(1)->TotalLinksEdit()->setText(QStringLiteral("0"));
    MessageBoxAnswerer none({});
    frame->ToolbarAction(Cmd::kGenerate)->trigger();
    QVERIFY(finished.wait(10000));
    QVERIFY(none.Texts().isEmpty());
    QCOMPARE(frame->Results()->rowCount(), 3);

    // An anchor that no variant of the template can hold is warned about too.
    frame->ShowPage(CMainFrame::TemplatePage);
    // The earlier template contained the word "Вариант"; this one can produce only "a" or "b".
    // Group 2 still has a total of 0, so the anchor warning is the one expected.
    frame->Editor()->SetTemplateText(QStringLiteral("{a|b}"));
    MessageBoxAnswerer anchors({QMessageBox::No});
    frame->ToolbarAction(Cmd::kGenerate)->trigger();
    QCOMPARE(anchors.Texts(),
             QStringList{QStringLiteral(
                 "Ни один анкор группы 1 не встречается в шаблоне, а \"Всего ссылок\" больше 0 "
                 "и включено \"Удалять тексты с неполным количеством ссылок\": скорее всего, "
                 "ни один текст не будет принят. Всё равно начать генерацию?")});
    QVERIFY(!frame->IsWorkerRunning());
}

// The class with Q_OBJECT is defined in a .cpp file, so its generated .moc has to be included
// after it.
QTEST_MAIN(LinksWindowTest)
#include "links_window_test.moc"
