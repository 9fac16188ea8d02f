// How the window and its dialogs fit their texts: the result list's number
// columns hold seven digits and a click never scrolls the list sideways;
// at the window's minimum size and in every dialog each text is whole;
// program texts are plain text, not markup; dialogs have a dialog's frame;
// a template fault is shown on the template page; the one-time tip stays
// while the user types.

#include "output/saving_options.h"
#include "postprocess/autocorrection_options.h"
#include "records/generation_settings.h"
#include "ui/kit/balloon_tip.h"
#include "ui/kit/command_ids.h"
#include "ui/kit/message_box.h"
#include "ui/kit/result_list_model.h"
#include "ui/kit/results_page_seam.h"
#include "ui/kit/settings_store.h"
#include "ui/kit/template_editor_seam.h"
#include "ui/links/input_links_page.h"
#include "ui/links/options_link_list_dlg.h"
#include "ui/main_window/about_dlg.h"
#include "ui/main_window/deleting_options_dlg.h"
#include "ui/main_window/main_frame.h"
#include "ui/main_window/options_strip.h"
#include "ui/main_window/saving_options_dlg.h"
#include "ui/main_window/string_handling_options.h"
#include "ui/results/colored_list_ctrl.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

// Shows the real main window and its dialogs and measures the laid-out widgets against their size
// hints, viewports and text formats. User folders are redirected once for the run, and the stored
// settings are cleared before each test. The window tests each build their own frame through one
// helper. Two collectors walk a widget tree and return the offending texts, so an empty list means
// a pass and a failure can name the culprits. Both need a tree that is already built, and the one
// for cut texts also needs a shown window.
class WindowFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void numberColumns_holdSevenDigits();
    void click_neverScrollsSideways();
    void minimumSize_everyStripTextWhole();
    void minimumSize_pagesGiveTheirListsRoom();
    void statusPanes_neverOverlap();
    void dialogs_everyTextWhole_plainText_dialogFrame();
    void templateFault_showsTemplatePage();
    void hint_staysWhileTyping_closesOnClick();

private:
    std::unique_ptr<CMainFrame> MakeFrame();
    static CColoredListCtrl* List(CMainFrame& frame);
    // Names the texts of `root` that are cut (drawn smaller than they need).
    static QStringList CutTexts(QWidget* root);
    // Names the labels of `root` that would read markup.
    static QStringList MarkupLabels(QWidget* root);
    // QTemporaryDir removes its folder when destroyed, so this member keeps the folder in place
    // until the test object itself goes.
    std::unique_ptr<QTemporaryDir> m_folders;
};

void WindowFitTest::initTestCase() {
    m_folders = UseTemporaryUserFolders();
    SetSettingsRoot(QStringLiteral("Orvane"));
}

void WindowFitTest::init() {
    // Qt Test calls init before each test function and after initTestCase, so the folders are
    // already redirected here. Clearing drops whatever an earlier test's window stored under this
    // organization and application name.
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvane"),
              QStringLiteral("Verbosa"))
        .clear();
}

std::unique_ptr<CMainFrame> WindowFitTest::MakeFrame() {
    auto frame = std::make_unique<CMainFrame>(QString());
    frame->resize(850, 550);
    frame->show();
    // Sizes mean little before the window is on screen. QVERIFY returns without a value and cannot
    // be used in a function that returns a pointer, so a timeout only warns and the test goes on.
    if (!QTest::qWaitForWindowExposed(frame.get()))
        qWarning("window not shown");
    return frame;
}

CColoredListCtrl* WindowFitTest::List(CMainFrame& frame) {
    return frame.ResultsView()->PageWidget()->findChild<CColoredListCtrl*>();
}

QStringList WindowFitTest::CutTexts(QWidget* root) {
    QStringList cut;
    auto check = [&cut](QWidget* widget, const QString& text) {
        // Texts the user cannot see are skipped. This also means that a root whose window is not
        // shown gives an empty list, so callers must show it first or the check proves nothing.
        if (!widget->window()->isVisible() || !widget->isVisibleTo(widget->window()) ||
            text.isEmpty())
            return;
        // The size hint is the room the widget asks for with its present text and font. A label
        // that needs 120×17 but got 110×17 is reported as "text (110×17 of 120×17)"; being short
        // in one direction is enough.
        const QSize need = widget->sizeHint();
        if (widget->width() < need.width() || widget->height() < need.height())
            cut << QStringLiteral("%1 (%2×%3 of %4×%5)")
                       .arg(text)
                       .arg(widget->width())
                       .arg(widget->height())
                       .arg(need.width())
                       .arg(need.height());
    };
    // Wrapping labels are left out because their size hint is only a preferred shape: they can be
    // narrower than it and still show the whole text on more lines.
    for (QLabel* label : root->findChildren<QLabel*>())
        if (!label->wordWrap())
            check(label, label->text());
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
        check(button, button->text());
    return cut;
}

QStringList WindowFitTest::MarkupLabels(QWidget* root) {
    QStringList markup;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        // A link is the one label meant as markup.
        if (label->openExternalLinks() || label->text().isEmpty())
            continue;
        // Qt::AutoText, the default of QLabel, is reported too, even when the present text has no
        // tags, because Qt would turn to rich text as soon as the text looked like markup.
        if (label->textFormat() != Qt::PlainText)
            markup << label->text();
    }
    return markup;
}

void WindowFitTest::numberColumns_holdSevenDigits() {
    auto frame = MakeFrame();
    frame->Results()->AppendRows({{9999999, 9999999, u"текст"}, {1, 1, u"x"}});
    frame->ShowPage(CMainFrame::ResultsPage);
    CColoredListCtrl* list = List(*frame);
    QVERIFY(list);
    // The call goes through the base class because sizeHintForColumn is public there, while Qt's
    // own table and tree views redeclare it as protected.
    const QAbstractItemView* view = list;
    for (int column : {int(ResultListModel::NumberColumn), int(ResultListModel::LengthColumn)}) {
        QVERIFY2(view->sizeHintForColumn(column) <= list->columnWidth(column),
                 qPrintable(QStringLiteral("column %1: %2 needed, %3 given")
                                .arg(column)
                                .arg(view->sizeHintForColumn(column))
                                .arg(list->columnWidth(column))));
        const QModelIndex cell = frame->Results()->index(0, column);
        // Elides the text as a cell would, with six pixels taken off the cell's width. Text that
        // fits comes back unchanged; in a column too narrow it would end in an ellipsis and differ
        // from "9999999".
        const QString shown = list->fontMetrics().elidedText(cell.data().toString(), Qt::ElideRight,
                                                             list->visualRect(cell).width() - 6);
        QCOMPARE(shown, QStringLiteral("9999999"));
    }
}

void WindowFitTest::click_neverScrollsSideways() {
    auto frame = MakeFrame();
    std::vector<ResultRow> rows;
    // Each text is 3000 letters long, far wider than the window, so a text column sized to its
    // contents would give the list something to scroll to.
    for (int i = 0; i < 50; ++i)
        rows.push_back({i + 1, 3000, Text(3000, u'ж')});
    frame->Results()->AppendRows(std::move(rows));
    frame->ShowPage(CMainFrame::ResultsPage);
    CColoredListCtrl* list = List(*frame);
    QApplication::processEvents();

    // The text column ends at the list's right edge: there is nothing to
    // scroll to.
    QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
    const QModelIndex text = frame->Results()->index(3, ResultListModel::TextColumn);
    // Item views take mouse events on their viewport, and visualRect is in viewport coordinates.
    // The click makes a text cell current; Right and End then try to move the view sideways from
    // there.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(text).center());
    QTest::keyClick(list, Qt::Key_Right);
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(list->horizontalScrollBar()->value(), 0);
    QCOMPARE(list->columnViewportPosition(ResultListModel::NumberColumn), 0);
    QVERIFY(list->columnViewportPosition(ResultListModel::TextColumn) +
                list->columnWidth(ResultListModel::TextColumn) <=
            list->viewport()->width());
}

void WindowFitTest::minimumSize_everyStripTextWhole() {
    auto frame = MakeFrame();
    // A widget cannot be resized below its minimum, so if the layout came to need more than
    // 850×550 the frame would stay larger and this line would fail.
    QCOMPARE(frame->size(), QSize(850, 550));
    QApplication::processEvents();
    QCOMPARE(CutTexts(frame->Strip()), QStringList());
    QCOMPARE(MarkupLabels(frame->Strip()), QStringList());
    QCOMPARE(MarkupLabels(frame->statusBar()), QStringList());
    // Wide enough, the two groups stand side by side again.
    frame->resize(1400, 700);
    QApplication::processEvents();
    QCOMPARE(CutTexts(frame->Strip()), QStringList());
    // The two check boxes may have different parents, so their origins are mapped to the strip
    // before comparing. Equal y values mean they stand in one row.
    QCOMPARE(frame->Strip()->SkipSimilarCheck()->mapTo(frame->Strip(), QPoint()).y(),
             frame->Strip()->AutoCorrectionCheck()->mapTo(frame->Strip(), QPoint()).y());
}

void WindowFitTest::minimumSize_pagesGiveTheirListsRoom() {
    auto frame = MakeFrame();
    QApplication::processEvents();
    // The template page: the editor shows ten lines or more.
    QTextEdit* editor = frame->Editor()->EditorWidget();
    // Integer division drops a partly visible line: a viewport 205 pixels high with a spacing of
    // 20 counts as 10 lines.
    const int lines = editor->viewport()->height() / editor->fontMetrics().lineSpacing();
    QVERIFY2(lines >= 10, qPrintable(QStringLiteral("%1 lines").arg(lines)));

    // The links page: four rows a list, every label whole, and the number
    // columns as wide as their headers.
    frame->Strip()->InsertLinksCheck()->click();
    frame->ShowPage(CMainFrame::LinksPage);
    auto* page = dynamic_cast<CInputLinksPage*>(frame->LinksView());
    QVERIFY(page);
    // The click changes the page, so events are processed before anything on it is measured.
    page->GroupStrip(0)->FrequencyCheck()->click();
    QApplication::processEvents();
    QVERIFY2(CutTexts(page).isEmpty(), qPrintable(CutTexts(page).join(u", ")));
    for (int group = 0; group < 2; ++group) {
        QTableView* list = page->List(group);
        const int rows = list->viewport()->height() / list->verticalHeader()->defaultSectionSize();
        QVERIFY2(rows >= 4, qPrintable(QStringLiteral("group %1: %2 rows").arg(group).arg(rows)));
    }
    QTableView* list = page->List(0);
    for (int column = 1; column < 3; ++column) {
        const QString header = list->model()->headerData(column, Qt::Horizontal).toString();
        // The comparison is strict: a header text 60 pixels wide needs a column of at least 61.
        QVERIFY2(list->horizontalHeader()->fontMetrics().horizontalAdvance(header) <
                     list->columnWidth(column),
                 qPrintable(header));
    }
}

void WindowFitTest::statusPanes_neverOverlap() {
    auto frame = MakeFrame();
    frame->Results()->AppendRows({{1, 1, u"x"}});
    frame->ShowPage(CMainFrame::ResultsPage);
    // The longest texts the panes hold on the results page during a run
    // with skip-similar on, at the smallest width.
    QList<QLabel*> panes = frame->statusBar()->findChildren<QLabel*>();
    // The notice label is taken out so that the other panes can be reached by index. The count
    // check guards those indices: a label added to the status bar fails here before a text lands
    // in the wrong pane.
    panes.removeAll(frame->NoticeLabel());
    QCOMPARE(panes.size(), 4);
    panes[1]->setText(QStringLiteral("Max возможных вариантов:   > 10^10"));
    panes[2]->setText(QStringLiteral("Сгенерировано вариантов:   1 999 999 / 9 999 999"));
    panes[3]->setText(QStringLiteral("Удаление..."));
    // Resizing to the size the window already has does nothing, so the width goes to 851 and back
    // to have the panes laid out at 850 with the new texts.
    frame->resize(851, 550);
    frame->resize(850, 550);
    QApplication::processEvents();
    for (QLabel* a : panes) {
        QVERIFY2(a->width() >= a->sizeHint().width(), qPrintable(a->text()));
        for (QLabel* b : panes)
            if (a != b && a->isVisible() && b->isVisible() && !a->text().isEmpty() &&
                !b->text().isEmpty())
                QVERIFY(!a->geometry().intersects(b->geometry()));
    }
}

void WindowFitTest::dialogs_everyTextWhole_plainText_dialogFrame() {
    GenerationSettings settings;
    AutoCorrectionOptions rules;
    SavingOptions saving;
    // A long path puts the folder field under strain, and its leading slash is how the field is
    // found among the line edits further down.
    saving.TargetFolder = u"/home/пользователь/Документы/Результаты генерации/проект";
    std::vector<std::unique_ptr<QDialog>> dialogs;
    dialogs.push_back(std::make_unique<CAboutDlg>(QStringLiteral("https://example.org")));
    dialogs.push_back(std::make_unique<CAboutDlg>(QString()));
    dialogs.push_back(std::make_unique<CSavingOptionsDlg>(saving));
    dialogs.push_back(std::make_unique<CDeletingOptionsDlg>(settings.DeletingSimilarVersionsOptions,
                                                            CDeletingOptionsDlg::Mode::Options));
    dialogs.push_back(std::make_unique<CStringHandlingOptions>(rules));
    for (const auto& dialog : dialogs) {
        // The dialog must be shown before CutTexts runs, since widgets of a hidden window are
        // skipped.
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QString name = dialog->windowTitle();
        QVERIFY2(CutTexts(dialog.get()).isEmpty(),
                 qPrintable(name + QStringLiteral(": ") + CutTexts(dialog.get()).join(u", ")));
        QVERIFY2(MarkupLabels(dialog.get()).isEmpty(), qPrintable(name));
        const Qt::WindowFlags flags = dialog->windowFlags();
        QVERIFY2(!(flags & Qt::WindowMinimizeButtonHint), qPrintable(name));
        QVERIFY2(!(flags & Qt::WindowMaximizeButtonHint), qPrintable(name));
        QVERIFY2(flags & Qt::WindowCloseButtonHint, qPrintable(name));
        dialog->hide();
    }

    // The saving options show "<br>" as it is, and the folder field takes
    // the dialog's width.
    auto* savingDialog = static_cast<CSavingOptionsDlg*>(dialogs[2].get());
    savingDialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(savingDialog));
    bool noteShown = false;
    for (QLabel* label : savingDialog->findChildren<QLabel*>())
        noteShown |= label->text() == QStringLiteral("<br> - символ переноса строки");
    QVERIFY(noteShown);
    QLineEdit* folder = nullptr;
    for (QLineEdit* edit : savingDialog->findChildren<QLineEdit*>())
        if (edit->text().startsWith(u'/'))
            folder = edit;
    QVERIFY(folder);
    QVERIFY(folder->width() > savingDialog->width() * 2 / 3);

    // Message boxes too: plain text, a dialog's frame.
    Qt::TextFormat format = Qt::AutoText;
    Qt::WindowFlags boxFlags;
    // The handler is set up before ShowWarning because the box waits for an answer. It copies the
    // format and flags while the box exists, then accepts it so the call can return. The format
    // starts as AutoText, so a handler that never ran fails the comparison.
    OnNextDialog<QMessageBox>([&](QMessageBox* box) {
        format = box->textFormat();
        boxFlags = box->windowFlags();
        box->accept();
    });
    ShowWarning(nullptr, QStringLiteral("<br> - символ переноса строки"));
    QCOMPARE(format, Qt::PlainText);
    QVERIFY(!(boxFlags & Qt::WindowMinMaxButtonsHint));
}

void WindowFitTest::templateFault_showsTemplatePage() {
    auto frame = MakeFrame();
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame.get()));
    // Leaving the template page first makes the later page check meaningful: only the fault can
    // bring the window back to it.
    frame->Action(Cmd::kInsertLinks)->trigger();
    QCOMPARE(frame->CurrentPage(), CMainFrame::LinksPage);
    frame->Editor()->SetTemplateText(QStringLiteral("abc {de"));
    MessageBoxAnswerer answers({QMessageBox::Ok});
    frame->ToolbarAction(Cmd::kGenerate)->trigger();
    QCOMPARE(answers.Texts().size(), 1);
    QCOMPARE(frame->CurrentPage(), CMainFrame::TemplatePage);
    QTextEdit* editor = frame->Editor()->EditorWidget();
    QVERIFY(editor->textCursor().hasSelection());
    // Focus may arrive only after further events, so the check is retried. The cast gives both
    // sides the same type, which QCOMPARE needs.
    QTRY_COMPARE(frame->focusWidget(), static_cast<QWidget*>(editor));
    QVERIFY(!frame->IsWorkerRunning());
}

void WindowFitTest::hint_staysWhileTyping_closesOnClick() {
    auto frame = MakeFrame();
    QTextEdit* editor = frame->Editor()->EditorWidget();
    CBalloonTip* tip =
        CBalloonTip::ShowAt(frame.get(), editor->mapToGlobal(QPoint(20, 20)), QStringLiteral("x"));
    // QPointer turns null when the tip is deleted, so the test can look at it whether closing
    // hides the tip or destroys it.
    QPointer<CBalloonTip> watched(tip);
    QTest::keyClicks(editor, QStringLiteral("abc"));
    // Runs the event loop for a moment so that a close merely queued by the typing would take
    // effect before the checks.
    QTest::qWait(50);
    QVERIFY(watched);
    QVERIFY(watched->isVisible());
    QTest::mouseClick(watched.data(), Qt::LeftButton);
    QTRY_VERIFY(!watched || !watched->isVisible());
}

// Supplies main with a QApplication and runs the private slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(WindowFitTest)
#include "window_fit_test.moc"
