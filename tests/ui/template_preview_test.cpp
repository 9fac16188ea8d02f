// The live preview of the template page: the count and a sample after the
// typing stops, the fault message and its selection, another sample on
// request, the debounce and the dropping of outdated results.

#include "generation/template_preview.h"
#include "ui/editor/template_preview_pane.h"
#include "ui/kit/settings_store.h"
#include "ui/kit/template_editor_seam.h"
#include "ui/main_window/main_frame.h"
#include "ui/main_window/options_strip.h"
#include "ui_test_support.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

// Tests the preview in three layers: the computation called directly, the pane fed by a snapshot
// callback, and the pane inside a real main frame. The pane does its work after control returns to
// the event loop, so those tests wait for previewShown before they read the labels. Counters on
// the pane tell how many computations were started and how many results were thrown away. The
// redirected user folders from initTestCase serve all the tests.
class TemplatePreviewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void compute_countsAndDrawsWithTheSettings();
    void compute_faultCarriesTheCheckersMessageAndPlace();
    void compute_givesUpWhenCancelled();
    void pane_refreshesOnceTypingStops();
    void pane_dropsResultsThatAreNoLongerNewest();
    void pane_anotherSampleDrawsAgain();
    void window_showsPreviewAndSelectsTheFaultOnRequest();

private:
    // Stands in for what the window would hand the pane: only the template is filled in, the other
    // fields keep their defaults.
    static CTemplatePreviewPane::Snapshot Snapshot(const QString& text) {
        CTemplatePreviewPane::Snapshot snapshot;
        // QString::utf16() yields unsigned shorts, hence the cast. Passing the length keeps the
        // copy independent of a terminator.
        snapshot.TemplateText =
            Text(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
        return snapshot;
    }
    // Destroying a QTemporaryDir deletes its folder, so this has to outlive the tests that use the
    // settings paths inside it.
    std::unique_ptr<QTemporaryDir> m_folders;
};

void TemplatePreviewTest::initTestCase() {
    m_folders = UseTemporaryUserFolders();
    SetSettingsRoot(QStringLiteral("Orvane"));
}

void TemplatePreviewTest::compute_countsAndDrawsWithTheSettings() {
    const StopToken running; // never asks to stop
    GenerationSettings settings;
    settings.EnableAutoCorrection = true;
    TemplatePreview preview = ComputeTemplatePreview(u"{раз|два} [a|b]", settings, running);
    QVERIFY(preview.Check.Passed());
    // Two choices from the braces times two results from the brackets: 2 × 2 = 4.
    QCOMPARE(preview.Count, 4.0);
    // The first letter is made upper case by the autocorrection.
    const QString sample = QString::fromStdU16String(preview.Sample);
    QVERIFY(sample.startsWith(QStringLiteral("Раз ")) || sample.startsWith(QStringLiteral("Два ")));

    settings.EnableAutoCorrection = false;
    preview = ComputeTemplatePreview(u"{раз|два}", settings, running);
    // With autocorrection off the drawn word must come back exactly as typed. The draw is random,
    // so either one is accepted.
    QVERIFY(preview.Sample == Text(u"раз") || preview.Sample == Text(u"два"));

    // Links from the link lists, as a run would put them.
    settings.InsertLinks = true;
    settings.LinkLines = {{u"http://x.ru/ [раз; два]"}, {}};
    preview = ComputeTemplatePreview(u"{раз|два} и всё", settings, running);
    QVERIFY(!preview.LinksRejected);
    QVERIFY(QString::fromStdU16String(preview.Sample).contains(QStringLiteral("<a href=")));

    QCOMPARE(PreviewCountText(1234567), Text(u"1 234 567"));
    // 1e12 is above 10^10, so a bound is shown instead of thirteen digits.
    QCOMPARE(PreviewCountText(1e12), Text(u"> 10^10"));
}

void TemplatePreviewTest::compute_faultCarriesTheCheckersMessageAndPlace() {
    const StopToken running; // never asks to stop
    const TemplatePreview preview =
        ComputeTemplatePreview(u"ab {c|d", GenerationSettings(), running);
    QVERIFY(!preview.Check.Passed());
    QCOMPARE(QString::fromStdU16String(preview.Check.message),
             QStringLiteral(" Незакрытая скобка { в позиции 4"));
    // The selection counts from 0 and the message from 1: in "ab {c|d" the brace has index 3 and
    // is reported as position 4.
    QCOMPARE(preview.Check.selectionStart, 3);
    QVERIFY(preview.Sample.empty());
}

void TemplatePreviewTest::compute_givesUpWhenCancelled() {
    const std::atomic<bool> keepRunning{false}; // a stop was requested
    const TemplatePreview preview =
        ComputeTemplatePreview(u"{a|b}", GenerationSettings(), keepRunning);
    // The template itself is valid, so the empty sample below can only come from the stop request.
    QVERIFY(preview.Cancelled);
    QVERIFY(preview.Sample.empty());
}

void TemplatePreviewTest::pane_refreshesOnceTypingStops() {
    int reads = 0;
    QString text;
    // The callback captures by reference, so reads and text are declared first and outlive the
    // pane.
    CTemplatePreviewPane pane([&] {
        ++reads;
        return Snapshot(text);
    });
    QSignalSpy shown(&pane, &CTemplatePreviewPane::previewShown);
    QElapsedTimer clock;
    clock.start();
    // Keys every 100 ms: nothing is read or computed while they come.
    for (int i = 0; i < 6; ++i) {
        text += QStringLiteral("a");
        pane.ScheduleRefresh();
        // qWait keeps the event loop turning, so a refresh that came due between two keys could
        // really run and would be counted. The pane's delay must therefore be clearly longer than
        // 100 ms.
        QTest::qWait(100);
    }
    QCOMPARE(reads, 0);
    QCOMPARE(pane.ComputationsStarted(), 0);
    text = QStringLiteral("{x|y|z}");
    pane.ScheduleRefresh();
    QVERIFY(shown.wait(5000));
    // Seven calls to ScheduleRefresh, six in the loop and one here, end in a single read.
    QCOMPARE(reads, 1);
    QCOMPARE(pane.ComputationsStarted(), 1);
    QCOMPARE(pane.CountLabel()->text(), QStringLiteral("Вариантов: 3"));
    const QString sample = pane.SampleEdit()->toPlainText();
    // contains() alone would also accept an empty sample or "xy", so the length is checked too.
    // Case is ignored because autocorrection may raise the letter.
    QVERIFY2(QStringLiteral("xyz").contains(sample, Qt::CaseInsensitive) && sample.size() == 1,
             qPrintable(sample));
}

void TemplatePreviewTest::pane_dropsResultsThatAreNoLongerNewest() {
    QString text = QStringLiteral("{a|b}");
    CTemplatePreviewPane pane([&] { return Snapshot(text); });
    QSignalSpy shown(&pane, &CTemplatePreviewPane::previewShown);
    pane.RefreshNow();
    QVERIFY(pane.IsComputing());
    // An edit while the computation runs outdates it; its result is dropped.
    text = QStringLiteral("{1|2|3|4}");
    pane.ScheduleRefresh();
    // All three conditions are needed: once the old result is dropped nothing is computing, yet
    // the scheduled refresh may still be waiting for its delay.
    QTRY_VERIFY_WITH_TIMEOUT(!pane.IsComputing() && !pane.IsRefreshPending() && shown.count() > 0,
                             5000);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(pane.ResultsDropped(), 1);
    // Two computations started: one dropped, one shown. The count of 4 below proves that the later
    // template won.
    QCOMPARE(pane.ComputationsStarted(), 2);
    QCOMPARE(pane.CountLabel()->text(), QStringLiteral("Вариантов: 4"));
}

void TemplatePreviewTest::pane_anotherSampleDrawsAgain() {
    QString text = QStringLiteral("{1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20}");
    CTemplatePreviewPane pane([&] { return Snapshot(text); });
    QSignalSpy shown(&pane, &CTemplatePreviewPane::previewShown);
    QCOMPARE(pane.AnotherSampleButton()->text(), QStringLiteral("Другой пример"));
    QSet<QString> samples;
    for (int i = 0; i < 8; ++i) {
        pane.AnotherSampleButton()->click();
        // wait() only notices a signal emitted after it begins, so the sample has to arrive
        // through the event loop and not inside click().
        QVERIFY(shown.wait(5000));
        samples.insert(pane.SampleEdit()->toPlainText());
    }
    QCOMPARE(shown.count(), 8);
    // The samples are not compared with each other, since random draws may repeat.
    QVERIFY(!samples.contains(QString()));
}

void TemplatePreviewTest::window_showsPreviewAndSelectsTheFaultOnRequest() {
    CMainFrame frame({});
    // isVisible() on the fault label is true only when its parents are shown as well.
    frame.show();
    CTemplatePreviewPane* pane = frame.Preview();
    QVERIFY(pane != nullptr);
    QSignalSpy shown(pane, &CTemplatePreviewPane::previewShown);
    QTextEdit* editor = frame.Editor()->EditorWidget();
    frame.Editor()->SetTemplateText(QString());
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("ab {c|d"));
    QVERIFY(shown.wait(5000));
    QVERIFY(pane->FaultLabel()->isVisible());
    QVERIFY(pane->FaultLabel()->text().contains(QStringLiteral("Незакрытая скобка { в позиции 4")));
    // Typing is never interrupted: the caret stays where it was.
    QCOMPARE(frame.Editor()->CaretPosition(), 7);
    QVERIFY(!editor->textCursor().hasSelection());
    // Emitting the signal takes the place of a mouse click on the link in the label.
    emit pane->FaultLabel()->linkActivated(QStringLiteral("#fault"));
    QCOMPARE(editor->textCursor().selectionStart(), 3);
    // The range 3 to 4 covers the unclosed brace alone.
    QCOMPARE(editor->textCursor().selectionEnd(), 4);

    // Drops the selection first; otherwise the typed "}" would replace the selected "{" instead of
    // closing it.
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, QStringLiteral("}"));
    QVERIFY(shown.wait(5000));
    QVERIFY(!pane->FaultLabel()->isVisible());
    QCOMPARE(pane->CountLabel()->text(), QStringLiteral("Вариантов: 2"));
}

QTEST_MAIN(TemplatePreviewTest)
#include "template_preview_test.moc"
