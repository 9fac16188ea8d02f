// The results page and the result viewer: header sorting, copying, the
// context menu and keys, cell colours, and the viewer's buttons, caption,
// text menu and stored place.

#include "ui/kit/command_ids.h"
#include "ui/kit/result_list_model.h"
#include "ui/kit/settings_store.h"
#include "ui/kit/stored_settings.h"
#include "ui/results/colored_list_ctrl.h"
#include "ui/results/output_data_page.h"
#include "ui/results/output_string_dialog.h"
#include "ui/results/result_cell_delegate.h"
#include "ui_test_support.h"

#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

namespace {

// A model holding the given texts as rows 1, 2, 3, …
void Fill(ResultListModel& model, const std::vector<QString>& texts) {
    std::vector<ResultRow> rows;
    for (const QString& text : texts) {
        ResultRow row;
        // The size is taken before the row is added, so the first row gets number 1.
        row.Number = int(rows.size()) + 1;
        row.Content = text.toStdU16String();
        // Counted in UTF-16 units with line breaks included: "b\r\nc" has length 4.
        row.Length = int(row.Content.size());
        rows.push_back(std::move(row));
    }
    // Clearing first lets a test call Fill again on a model that a page already shows.
    model.Clear();
    model.AppendRows(std::move(rows));
}

// Reads one number column from top to bottom, so the returned sequence shows the current sort
// order.
QList<int> Column(const ResultListModel& model, int column) {
    QList<int> values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.data(model.index(row, column)).toInt();
    return values;
}

// Replaces the selection; the rows are positions in the list as it is sorted now, not the numbers
// in the first column.
void SelectRows(COutputDataPage& page, std::initializer_list<int> rows) {
    page.Selection()->clearSelection();
    for (int row : rows)
        page.Selection()->select(page.List()->model()->index(row, 0),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

// Works on the page and the viewer without a main window. A page with no command handlers carries
// out select and copy itself; once SetCommandHandlers is called, its menu and keys pass command
// ids to the handler. Page and viewer hold a pointer to the model, so each test declares the model
// first and it is destroyed last.
class ResultsPageTest : public QObject {
    Q_OBJECT

private slots:
    // There is no init() in this class, so settings written by one test are still stored when the
    // next one runs.
    void initTestCase() {
        m_folders = UseTemporaryUserFolders();
        SetSettingsRoot(QStringLiteral("Orvane"));
    }

    void headerSortAlternatesOverBothHeaders() {
        ResultListModel model;
        Fill(model, {"ccc", "a", "bbbb", "dd"});
        COutputDataPage page(&model);
        QHeaderView* header = page.List()->horizontalHeader();
        // The signal is emitted directly, which exercises the page's sorting without having to hit
        // a header section with the mouse.
        emit header->sectionClicked(ResultListModel::LengthColumn); // ascending
        QCOMPARE(Column(model, ResultListModel::LengthColumn), (QList<int>{1, 2, 3, 4}));
        emit header->sectionClicked(ResultListModel::LengthColumn); // descending
        QCOMPARE(Column(model, ResultListModel::LengthColumn), (QList<int>{4, 3, 2, 1}));
        // The direction belongs to the page and not to a column: this is the third sorting click,
        // so it is ascending although the number header was not clicked before.
        emit header->sectionClicked(ResultListModel::NumberColumn); // ascending again
        QCOMPARE(Column(model, ResultListModel::NumberColumn), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        emit header->sectionClicked(ResultListModel::TextColumn); // nothing
        QCOMPARE(Column(model, ResultListModel::NumberColumn), (QList<int>{1, 2, 3, 4}));
        // The click on the text header did not count. This is the fourth sorting click and
        // therefore descending; had the text click counted, the order would be 1, 2, 3, 4.
        emit header->sectionClicked(ResultListModel::NumberColumn);
        QCOMPARE(Column(model, ResultListModel::NumberColumn), (QList<int>{4, 3, 2, 1}));
        // A new list starts again with an ascending sort.
        Fill(model, {"x", "yy"});
        emit header->sectionClicked(ResultListModel::NumberColumn);
        QCOMPARE(Column(model, ResultListModel::NumberColumn), (QList<int>{1, 2}));
    }

    void sortingKeepsTheSelectionAndIsRefusedWhileAWorkerRuns() {
        ResultListModel model;
        Fill(model, {"ccc", "a", "bb"});
        COutputDataPage page(&model);
        bool listMayChange = false;
        // The second handler tells whether a command is available. The page asks it about
        // kSelectAll to learn whether the list may be reordered now.
        page.SetCommandHandlers([](int) {},
                                [&](int id) { return id == Cmd::kSelectAll && listMayChange; });
        page.SortByHeader(ResultListModel::LengthColumn);
        // The sort was refused: by length the order would be 2, 3, 1.
        QCOMPARE(Column(model, ResultListModel::NumberColumn), (QList<int>{1, 2, 3}));
        listMayChange = true;
        SelectRows(page, {0}); // "ccc"
        page.SortByHeader(ResultListModel::LengthColumn);
        // Lengths 1, 2, 3 belong to numbers 2, 3, 1. The refused attempt did not use up the
        // ascending turn, or this sort would give 1, 3, 2.
        QCOMPARE(Column(model, ResultListModel::NumberColumn), (QList<int>{2, 3, 1}));
        // The selection stays with the text and not with the position: "ccc" moved from row 0 to
        // row 2.
        QCOMPARE(page.SelectedRows(), std::vector<int>{2});
    }

    void copyPutsTheSelectedTextsInListOrder() {
        ResultListModel model;
        Fill(model, {"a", "b\r\nc", "d"});
        COutputDataPage page(&model);
        page.show();
        // A known text makes it visible whether the copy with no selection touches the clipboard.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        page.RunListCommand(Cmd::kCopySelected); // nothing selected: clipboard kept
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        SelectRows(page, {2, 0});
        page.RunListCommand(Cmd::kCopySelected);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("a\r\n\r\nd\r\n\r\n"));
        // Ctrl+A then Ctrl+C on the list.
        page.FocusList();
        // No handlers are set on this page, so the keys act on the list directly.
        QTest::keyClick(page.List(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(page.SelectedRows(), (std::vector<int>{0, 1, 2}));
        QTest::keyClick(page.List(), Qt::Key_C, Qt::ControlModifier);
        // The line break inside the second text is kept as it is; only the two breaks after each
        // text are added.
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("a\r\n\r\nb\r\nc\r\n\r\nd\r\n\r\n"));
    }

    void menuAndKeysGoToTheWindow() {
        ResultListModel model;
        Fill(model, {"a", "b"});
        COutputDataPage page(&model);
        QList<int> ran;
        // The first handler records the ids it is given, and the second reports one command as
        // unavailable to show how the menu treats it.
        page.SetCommandHandlers([&](int id) { ran << id; },
                                [](int id) { return id != Cmd::kSaveResultsToFiles; });
        QMenu menu;
        page.FillContextMenu(menu);
        QStringList texts;
        for (QAction* action : menu.actions())
            texts << action->text();
        // The part after the tab is what the menu shows as the key hint, so it belongs to the
        // action's text and is compared with it.
        QCOMPARE(texts, (QStringList{"&Копировать выделенные\tCtrl+C", "Выделить все\tCtrl+A",
                                     "&Сохранить выделенные\tCtrl+S", "&Сохранить все",
                                     "&Сохранить выделенные в разные файлы\tCtrl+D",
                                     "Сохранить все в разные файлы"}));
        QVERIFY(!menu.actions().last()->isEnabled());
        // Six entries are triggered but five ids arrive, since a disabled action ignores
        // trigger().
        for (QAction* action : menu.actions())
            action->trigger();
        QCOMPARE(ran, (QList<int>{Cmd::kCopySelected, Cmd::kSelectAll, Cmd::kSaveSelected,
                                  Cmd::kSaveResults, Cmd::kSaveSelectedToFiles}));
        ran.clear();
        // Ctrl+Insert is a second key for copying, which is why kCopySelected appears twice in the
        // expected list.
        for (Qt::Key key : {Qt::Key_A, Qt::Key_C, Qt::Key_S, Qt::Key_D, Qt::Key_Insert})
            QTest::keyClick(page.List(), key, Qt::ControlModifier);
        QCOMPARE(ran, (QList<int>{Cmd::kSelectAll, Cmd::kCopySelected, Cmd::kSaveSelected,
                                  Cmd::kSaveSelectedToFiles, Cmd::kCopySelected}));
    }

    void cellColours() {
        // The arguments are row and column. The label columns have one colour whatever the row, so
        // each is tried on a different row.
        QCOMPARE(CResultCellDelegate::Background(0, 0), QColor(212, 229, 237));
        QCOMPARE(CResultCellDelegate::Background(3, 1), QColor(212, 229, 237));
        QCOMPARE(CResultCellDelegate::Background(1, 2), QColor(212, 229, 237));
        // The key of a data table's row labels the row as the numbers do.
        QCOMPARE(CResultCellDelegate::Background(1, ResultListModel::KeyColumn),
                 QColor(212, 229, 237));
        // Only the text column is striped: even rows are white and odd rows are tinted.
        QCOMPARE(CResultCellDelegate::Background(0, ResultListModel::TextColumn),
                 QColor(Qt::white));
        QCOMPARE(CResultCellDelegate::Background(1, ResultListModel::TextColumn),
                 QColor(233, 242, 246));
        QCOMPARE(CResultCellDelegate::Background(2, ResultListModel::TextColumn),
                 QColor(Qt::white));
    }

    void columnsAndWidths() {
        ResultListModel model;
        Fill(model, {"a"});
        COutputDataPage page(&model);
        page.resize(500, 300);
        page.show();
        // The column widths are checked only once the window is on screen and its layout has been
        // applied.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        CColoredListCtrl* list = page.List();
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("#"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Длина"));
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Уник., %"));
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Ключ"));
        QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Текст"));
        // The number columns fit seven digits in the list's own font; the text
        // column takes the rest, so the list never scrolls sideways.
        const int sevenDigits = list->fontMetrics().horizontalAdvance(QStringLiteral("9999999"));
        // The limit is measured with the list's own font and not given in pixels, so the test
        // holds for other fonts and screen scales.
        QVERIFY(list->columnWidth(0) >= sevenDigits);
        QVERIFY(list->columnWidth(1) >= sevenDigits);
        QVERIFY(list->columnWidth(2) >= sevenDigits);
        // The key column shows for runs from a data table only.
        QVERIFY(list->isColumnHidden(3));
        QVERIFY(list->columnWidth(4) > 0);
        // A maximum of 0 means that the columns fit the visible width and there is nothing to
        // scroll to.
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    }

    void viewerButtonsFollowTheRow() {
        ResultListModel model;
        Fill(model, {"первый", "второй\r\nстрока", "третий"});
        COutputStringDialog viewer(&model, 0);
        // The trailing space is part of the caption and has to stay for the comparison to hold.
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Вариант #1 (длина 6) "));
        QCOMPARE(viewer.TextField()->toPlainText(), QStringLiteral("первый"));
        QVERIFY(!viewer.PreviousButton()->isEnabled());
        QVERIFY(viewer.NextButton()->isEnabled());
        QCOMPARE(viewer.NextButton()->text(), QStringLiteral("Следующий"));
        QCOMPARE(viewer.PreviousButton()->text(), QStringLiteral("Предыдущий"));
        viewer.NextButton()->click();
        QCOMPARE(viewer.Row(), 1);
        // The length counts the stored text: 6 letters, 2 characters of line break and 6 letters
        // make 14. The text field shows that break as a single \n, so its own text is one
        // character shorter.
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Вариант #2 (длина 14) "));
        QCOMPARE(viewer.TextField()->toPlainText(), QStringLiteral("второй\nстрока"));
        // After a change of row the cursor is back at the start, so a long text is shown from its
        // beginning.
        QCOMPARE(viewer.TextField()->textCursor().position(), 0);
        QVERIFY(viewer.PreviousButton()->isEnabled());
        viewer.NextButton()->click();
        QCOMPARE(viewer.Row(), 2);
        QVERIFY(!viewer.NextButton()->isEnabled());
        // Two steps back lead from row 2 to row 0, where the button has to switch itself off
        // again.
        viewer.PreviousButton()->click();
        viewer.PreviousButton()->click();
        QCOMPARE(viewer.Row(), 0);
        QVERIFY(!viewer.PreviousButton()->isEnabled());

        // Rows that arrive while the viewer is open enable "Следующий".
        ResultListModel one;
        Fill(one, {"только"});
        COutputStringDialog single(&one, 0);
        QVERIFY(!single.NextButton()->isEnabled());
        QVERIFY(!single.PreviousButton()->isEnabled());
        std::vector<ResultRow> more(1);
        more[0].Number = 2;
        more[0].Content = u"ещё";
        more[0].Length = 3;
        // Nothing is called on the viewer here, so it has to follow the model's own change and
        // enable the button.
        one.AppendRows(std::move(more));
        QVERIFY(single.NextButton()->isEnabled());
    }

    void viewerLayoutAndEditsStayInTheViewer() {
        ResultListModel model;
        Fill(model, {"текст"});
        COutputStringDialog viewer(&model, 0);
        viewer.show();
        viewer.resize(500, 300);
        // For a window of 500 by 300 this gives a field of 478 by 259: margins of 11 at the left,
        // right and bottom, and 30 at the top for the buttons.
        QCOMPARE(viewer.TextField()->geometry(), QRect(11, 30, 500 - 22, 300 - 41));
        QCOMPARE(viewer.NextButton()->pos(), QPoint(15, 1));
        // QRect::right() is x + width - 1, so 1 is added to reach the true edge and then 4 for the
        // gap between the buttons.
        QCOMPARE(viewer.PreviousButton()->x(), viewer.NextButton()->geometry().right() + 1 + 4);
        viewer.TextField()->setPlainText(QStringLiteral("другое"));
        // The field can be edited, but the change stays in the viewer and the stored result keeps
        // its text.
        QCOMPARE(model.Rows()[0].Content, std::u16string(u"текст"));
    }

    void viewerRemembersItsPlace() {
        ResultListModel model;
        Fill(model, {"a"});
        // This also overwrites a place that an earlier test may have stored, so the viewer below
        // has to fall back to its default size.
        WriteSettingBinary(kGuiSection, QStringLiteral("Size And Position of Output String Dialog"),
                           QByteArray(8, '\0')); // wrong length: ignored
        {
            COutputStringDialog viewer(&model, 0);
            QCOMPARE(viewer.size(), COutputStringDialog::kResourceSize);
            viewer.setGeometry(QRect(40, 50, 300, 200));
            // The viewer is closed and destroyed before the setting is read, so its place must be
            // stored by the end of this block.
            viewer.reject();
        }
        QCOMPARE(ReadOutputStringDialogRect(), std::optional<QRect>(QRect(40, 50, 300, 200)));
        COutputStringDialog again(&model, 0);
        // The viewer is not shown, so the stored place has to be applied while it is being
        // constructed.
        QCOMPARE(again.geometry(), QRect(40, 50, 300, 200));
    }

    void doubleClickOpensTheViewerOnThatRow() {
        ResultListModel model;
        Fill(model, {"a", "b", "c"});
        COutputDataPage page(&model);
        page.resize(400, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // No row has the value -1, so it still stands at the end if the viewer did not open.
        int openedOn = -1;
        connect(&page, &COutputDataPage::viewerOpened, this, [&](COutputStringDialog* viewer) {
            openedOn = viewer->Row();
            // The closing is queued and runs from the event loop, after the signal has been
            // handled. A viewer that waits for the user would otherwise hold up the test. With the
            // viewer as context, the call is dropped if the viewer is already gone.
            QTimer::singleShot(0, viewer, &QDialog::reject);
        });
        CColoredListCtrl* list = page.List();
        // visualRect gives viewport coordinates, so the clicks have to go to the viewport and not
        // to the list itself.
        const QRect cell = list->visualRect(model.index(1, ResultListModel::TextColumn));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(openedOn, 1);
    }

private:
    // Deletes the temporary folders when destroyed, so it has to outlive the last test.
    std::unique_ptr<QTemporaryDir> m_folders;
};

QTEST_MAIN(ResultsPageTest)
#include "results_page_test.moc"
