// Help: F1, the Help menu item and the "Помощь" toolbar button ask the
// desktop to open the manual's contents page; a missing manual is reported;
// the site and mail items are shown only when their address is configured.

#include "ui/kit/command_ids.h"
#include "ui/kit/settings_store.h"
#include "ui/main_window/main_frame.h"
#include "ui_test_support.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QUrl>

// Stands in for the desktop's browser: records what it was asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    // Cleared by init(), so the size counts only what the current test or data row opened.
    QList<QUrl> urls;

public slots:
    // Must stay a slot: QDesktopServices finds it through the meta-object by the name given to
    // setUrlHandler().
    void Open(const QUrl& url) { urls.append(url); }
};

class HelpTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void everyHelpCommand_opensTheManualIndex_data();
    void everyHelpCommand_opensTheManualIndex();
    void missingManual_isReportedAndNothingOpens();
    void siteAndMailItems_areShownOnlyWithAnAddress();

private:
    std::unique_ptr<QTemporaryDir> m_folders;
    UrlRecorder m_browser;
};

void HelpTest::initTestCase() {
    // Kept in a member because a QTemporaryDir removes its folder when destroyed, and the frames
    // of all tests need it.
    m_folders = UseTemporaryUserFolders();
    SetSettingsRoot(QStringLiteral("Orvane"));
    // Handlers are chosen by URL scheme, so this one catches file URLs only; a web or mail address
    // would not reach the recorder.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_browser, "Open");
}

// Runs before each test and each data row, which undoes the data folder that
// missingManual_isReportedAndNothingOpens() sets.
void HelpTest::init() {
    qputenv("VERBOSA_DATA_DIR", VERBOSA_SOURCE_DATA_DIR);
    m_browser.urls.clear();
}

void HelpTest::cleanupTestCase() {
    // The handler refers to m_browser, so it is taken off while that object still exists.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    qunsetenv("VERBOSA_DATA_DIR");
}

void HelpTest::everyHelpCommand_opensTheManualIndex_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("F1") << QStringLiteral("F1");
    QTest::newRow("menu item") << QStringLiteral("menu");
    QTest::newRow("toolbar button") << QStringLiteral("toolbar");
}

void HelpTest::everyHelpCommand_opensTheManualIndex() {
    QFETCH(QString, how);
    CMainFrame frame({});
    frame.show();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));

    QCOMPARE(frame.Action(Cmd::kHelp)->text(), QStringLiteral("&Помощь\tF1"));
    // In place before the command, with no answers given, so that a message about the manual would
    // show up in Texts() below.
    MessageBoxAnswerer noBoxExpected({});
    // The key goes through shortcut handling, which needs an active window; hence the wait above.
    // The other two ways trigger their actions directly.
    if (how == QStringLiteral("F1"))
        QTest::keyClick(&frame, Qt::Key_F1);
    else if (how == QStringLiteral("menu"))
        frame.Action(Cmd::kHelp)->trigger();
    else
        frame.ToolbarAction(Cmd::kToolbarHelp)->trigger();

    const QString index =
        QStringLiteral(VERBOSA_SOURCE_DATA_DIR) + QStringLiteral("/manual/index.html");
    QVERIFY2(noBoxExpected.Texts().isEmpty(), qPrintable(noBoxExpected.Texts().join(u'\n')));
    QCOMPARE(m_browser.urls.size(), 1);
    QCOMPARE(m_browser.urls.front(), QUrl::fromLocalFile(index));
    // The comparison above would also pass for a path that leads nowhere, so the file itself is
    // looked up.
    QVERIFY(QFileInfo::exists(m_browser.urls.front().toLocalFile()));
}

void HelpTest::missingManual_isReportedAndNothingOpens() {
    QTemporaryDir emptyData;
    // Set before the frame is built. The folder exists but holds no manual, and it outlives the
    // frame because it is declared first.
    qputenv("VERBOSA_DATA_DIR", QFile::encodeName(emptyData.path()));
    CMainFrame frame({});
    frame.show();

    MessageBoxAnswerer answerer({QMessageBox::Ok});
    frame.Action(Cmd::kHelp)->trigger();
    // Waits, since the box may come up only after trigger() has returned.
    QTRY_COMPARE(answerer.Texts().size(), 1);
    QVERIFY(answerer.Texts().front().startsWith(QStringLiteral("Файл справки не найден: ")));
    QVERIFY(answerer.Texts().front().contains(emptyData.path()));
    QVERIFY(m_browser.urls.isEmpty());
}

void HelpTest::siteAndMailItems_areShownOnlyWithAnAddress() {
    CMainFrame frame({});
    frame.show();
    frame.UpdateCommandStates();

    // The items sit in the Help menu whatever the build; whether they show
    // follows the build's addresses.
    const QList<QAction*> menus = frame.menuBar()->actions();
    // Help is taken to be the last menu of the bar; a menu added after it would make the two
    // checks below look in the wrong place.
    QMenu* help = menus.back()->menu();
    QVERIFY(help->actions().contains(frame.Action(Cmd::kWebSite)));
    QVERIFY(help->actions().contains(frame.Action(Cmd::kSupportMail)));
    // Both addresses are string literals fixed at build time, so one build tests either the shown
    // or the hidden state of an item, not both.
    const bool siteConfigured = !QStringLiteral(VERBOSA_SITE_URL).isEmpty();
    const bool mailConfigured = !QStringLiteral(VERBOSA_SUPPORT_MAIL).isEmpty();
    QCOMPARE(frame.Action(Cmd::kWebSite)->isVisible(), siteConfigured);
    QCOMPARE(frame.Action(Cmd::kSupportMail)->isVisible(), mailConfigured);
    // A configured item is usable; an unconfigured one is hidden, not greyed.
    if (siteConfigured)
        QVERIFY(frame.Action(Cmd::kWebSite)->isEnabled());
    if (mailConfigured)
        QVERIFY(frame.Action(Cmd::kSupportMail)->isEnabled());
    QVERIFY(frame.Action(Cmd::kHelp)->isVisible());
    QVERIFY(frame.Action(Cmd::kAbout)->isVisible());
}

QTEST_MAIN(HelpTest)
#include "help_test.moc"
