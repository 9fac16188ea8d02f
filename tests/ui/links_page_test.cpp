// The links page on its own: the six commands with their dialogs, messages
// and selection rules, the frequency display and the columns, the active
// list, the context menu, reading and writing link files, and show and store
// towards the settings record, the typed lines kept exactly.

#include "platform/text_file.h"
#include "records/generation_settings.h"
#include "ui/kit/number_edit.h"
#include "ui/kit/qt_text.h"
#include "ui/links/actions_links_dlg.h"
#include "ui/links/add_edit_link_dlg.h"
#include "ui/links/add_edit_multiple_links_dlg.h"
#include "ui/links/input_links_page.h"
#include "ui/links/link_list_model.h"
#include "ui/links/options_link_list_dlg.h"
#include "ui/links/options_links_dlg.h"
#include "ui_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These texts are compared whole, so new wording in the page has to be repeated here.
const QString kAskDelete = QStringLiteral("Вы действительно хотите удалить эту ссылку?");
const QString kAskDeleteAll = QStringLiteral("Вы действительно хотите удалить все ссылки?");
const QString kNoSelection = QStringLiteral("Нет выбранных ссылок. Сначала выберите ссылку.");
const QString kAlreadyEmpty = QStringLiteral("Список ссылок уже пуст.");

// Replaces LinkLines as a whole, so there are two groups even when the second is left out; the
// other settings keep their defaults.
GenerationSettings WithLines(std::vector<Text> group1, std::vector<Text> group2 = {}) {
    GenerationSettings settings;
    settings.LinkLines = {std::move(group1), std::move(group2)};
    return settings;
}

// Fills the link dialog when it opens and presses "Ok" (or "Отмена"),
// recording what it showed.
struct LinkDialogVisit {
    // Taken before the answer is typed in, so these are the values the page gave the dialog, not
    // the test's own.
    QString caption, url, anchors, coefficient;
    bool coefficientShown = false;
    int anchorsHeight = 0;
};

// Has to be called before the command that opens the dialog, as it only arms a handler for the
// next one. The handler writes through "seen", which must therefore still exist when the dialog
// opens.
void AnswerLinkDialog(LinkDialogVisit* seen, const QString& url, const QString& anchors,
                      const QString& coefficient, bool ok = true) {
    OnNextDialog<CAddEditLinkDlg>([=](CAddEditLinkDlg* dialog) {
        seen->caption = dialog->windowTitle();
        seen->url = dialog->UrlEdit()->text();
        seen->anchors = dialog->AnchorsEdit()->toPlainText();
        seen->coefficient = dialog->CoefficientEdit()->text();
        // isHidden() tells whether the field itself was hidden, whatever the state of the windows
        // around it.
        seen->coefficientShown = !dialog->CoefficientEdit()->isHidden();
        seen->anchorsHeight = dialog->AnchorsEdit()->height();
        // A null string leaves the field as the dialog opened it; an empty but non-null one would
        // clear it. Tests pass QString() to accept existing values unchanged.
        if (!url.isNull())
            dialog->UrlEdit()->setText(url);
        if (!anchors.isNull())
            dialog->AnchorsEdit()->setPlainText(anchors);
        if (!coefficient.isNull())
            dialog->CoefficientEdit()->setText(coefficient);
        (ok ? dialog->OkButton() : dialog->CancelButton())->click();
    });
}

// The counterpart for the dialog with many lines, armed before the command in the same way. Here
// the text is always replaced, so QString() empties the box instead of keeping it.
void AnswerLinksDialog(QString* caption, QString* shown, const QString& text, bool ok = true) {
    OnNextDialog<CAddEditMultipleLinksDlg>([=](CAddEditMultipleLinksDlg* dialog) {
        *caption = dialog->windowTitle();
        *shown = dialog->Edit()->toPlainText();
        dialog->Edit()->setPlainText(text);
        (ok ? dialog->OkButton() : dialog->CancelButton())->click();
    });
}

} // namespace

class LinksPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void add_frequencyOff_hiddenFieldGivesOne();
    void add_frequencyOn_takesTypedCoefficient_cancelAddsNothing();
    void addSeveral_movesTrailingDigits_selectsLast();
    void edit_keepsHiddenCoefficient_lowerCasesAnchors();
    void edit_lineWithoutCoefficient_staysAsTyped();
    void doubleClick_editsHitRowOnly();
    void editAll_replacesRows_cancelKeeps();
    void withoutSelection_editAndDeleteWarn();
    void delete_selectsNextOrPrevious();
    void deleteAll_asksAndWarnsWhenEmpty();
    void frequency_sharesWithLocaleSeparator();
    void frequencyClick_showsAndHidesColumns();
    void activeList_followsClicksAndContextMenu();
    void contextMenu_runsCommands();
    void commands_returnFocusToActiveList();
    void showStore_keepsTypedLines_data();
    void showStore_keepsTypedLines();
    void showStore_options();
    void strips_readNumbersAndSpin();
    void files_loadAppends_saveRoundTrips();
    void files_faultsAreReported();
    void firstRowSelected_whenShown();

private:
    // Usable only between init() and cleanup(), like Model(); m_page is null outside a test.
    CInputLinksPage& Page() { return *m_page; }
    CLinkListModel& Model(int group = 0) { return *m_page->Model(group); }
    // The display texts of one column from top to bottom: 0 is the link, 1 the coefficient, 2 the
    // frequency.
    QStringList Column(int group, int column);
    // The lines as the page would save them, which can differ from what Column() shows: a line
    // without a coefficient shows "1" but is stored without it.
    std::vector<Text> Stored(int group);

    std::unique_ptr<QWidget> m_window;
    // Owned by m_window as its child widget, so it is never deleted on its own.
    CInputLinksPage* m_page = nullptr;
    // One folder for the whole run, not one per test, so files of different tests need different
    // names.
    QTemporaryDir m_work;
};

void LinksPageTest::initTestCase() {
    // Gives the decimal comma that the frequency texts such as "25,0%" are compared with.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

// Each test and each data row gets a new window and page, so no rows, selection or check box state
// carries over.
void LinksPageTest::init() {
    m_window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_window.get());
    m_page = new CInputLinksPage(m_window.get());
    layout->addWidget(m_page);
    m_window->resize(900, 640);
    m_window->show();
    // Tests measure columns and click at positions inside the lists, which needs a window that is
    // laid out and on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void LinksPageTest::cleanup() {
    // Deletes the page along with the window; the pointer is cleared so that it does not dangle
    // until the next init().
    m_window.reset();
    m_page = nullptr;
}

QStringList LinksPageTest::Column(int group, int column) {
    QStringList texts;
    const CLinkListModel& model = Model(group);
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, column).data().toString());
    return texts;
}

// Goes through StoreLinks() into a new record on each call, so nothing from an earlier call can be
// mistaken for a result.
std::vector<Text> LinksPageTest::Stored(int group) {
    GenerationSettings settings;
    Page().StoreLinks(settings);
    return settings.LinkLines[size_t(group)];
}

void LinksPageTest::add_frequencyOff_hiddenFieldGivesOne() {
    LinkDialogVisit seen;
    // The anchors come one to a line. Spaces around them and empty lines are dropped and the rest
    // is joined with "; ", so these four lines give two anchors.
    AnswerLinkDialog(&seen, QStringLiteral("/tea.html"),
                     QStringLiteral("Green Tea\n  чёрный чай  \n\n"), QString());
    Page().RunCommand(LinksCommand::Add);

    QCOMPARE(seen.caption, QStringLiteral("Добавить ссылку"));
    QCOMPARE(seen.url, QString());
    QCOMPARE(seen.anchors, QString());
    QVERIFY(!seen.coefficientShown);
    QVERIFY(Page().LinkDialog()->CoefficientLabel()->isHidden());
    QCOMPARE(Column(0, 0), QStringList{QStringLiteral("/tea.html [Green Tea; чёрный чай]")});
    // The "1" is only the display of a missing coefficient: the stored line below ends at the
    // bracket.
    QCOMPARE(Column(0, 1), QStringList{QStringLiteral("1")});
    QCOMPARE(Page().SelectedRow(0), 0);
    QCOMPARE(Stored(0), std::vector<Text>{u"/tea.html [Green Tea; чёрный чай]"});

    // With the field shown the anchors box is 36 pixels shorter.
    Page().GroupStrip(0)->FrequencyCheck()->click();
    LinkDialogVisit shown;
    AnswerLinkDialog(&shown, QStringLiteral("/b"), QStringLiteral("b"), QString(), false);
    Page().RunCommand(LinksCommand::Add);
    QVERIFY(shown.coefficientShown);
    QCOMPARE(seen.anchorsHeight - shown.anchorsHeight, 36);
}

void LinksPageTest::add_frequencyOn_takesTypedCoefficient_cancelAddsNothing() {
    // The field for the coefficient is offered only while the group's frequency box is checked.
    Page().GroupStrip(0)->FrequencyCheck()->click();
    LinkDialogVisit seen;
    AnswerLinkDialog(&seen, QStringLiteral("/a"), QStringLiteral("x"), QStringLiteral("5"));
    Page().RunCommand(LinksCommand::Add);
    QVERIFY(seen.coefficientShown);
    QCOMPARE(Column(0, 0), QStringList{QStringLiteral("/a [x]")});
    QCOMPARE(Column(0, 1), QStringList{QStringLiteral("5")});
    // The coefficient follows the closing bracket directly, with no space between them.
    QCOMPARE(Stored(0), std::vector<Text>{u"/a [x]5"});

    // All three fields are filled before "Отмена" is pressed, so the checks below show that typed
    // values are thrown away.
    AnswerLinkDialog(&seen, QStringLiteral("/b"), QStringLiteral("y"), QStringLiteral("2"), false);
    Page().RunCommand(LinksCommand::Add);
    QCOMPARE(Model().Count(), 1);
    // "Отмена" clears what the dialog holds.
    QVERIFY(Page().LinkDialog()->Url().empty());
    QVERIFY(Page().LinkDialog()->Anchors().empty());
    QVERIFY(Page().LinkDialog()->Coefficient().empty());
}

void LinksPageTest::addSeveral_movesTrailingDigits_selectsLast() {
    Page().ShowLinks(WithLines({u"/first [a]"}));
    QString caption, shown;
    // The cases in turn: digits after a bare URL, an empty line, spaces around a line, a line
    // without digits, and one of 5001 characters.
    AnswerLinksDialog(&caption, &shown,
                      QStringLiteral("/page2\n\n   /a [x]3  \n/b [y]\n") +
                          QString(5000, QLatin1Char('z')) + QStringLiteral("9"));
    Page().RunCommand(LinksCommand::AddSeveral);
    QCOMPARE(caption, QStringLiteral("Добавить несколько ссылок"));
    QCOMPARE(shown, QString());
    // The row that was there plus four new ones; the empty line adds none.
    QCOMPARE(Model().Count(), 5);
    // Leaves out the old row 0 and the long row 4, which is checked on its own.
    QCOMPARE(Column(0, 0).mid(1, 3), (QStringList{QStringLiteral("/page"), QStringLiteral("/a [x]"),
                                                  QStringLiteral("/b [y]")}));
    // "/page2" gives "/page" and 2, "/a [x]3" gives 3, and "/b [y]" has no digits, so it shows 1.
    QCOMPARE(Column(0, 1).mid(1, 3),
             (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
    // At most 4095 characters of a line are read, so its "9" is cut off.
    QCOMPARE(Column(0, 0)[4], QString(4095, QLatin1Char('z')));
    // The last of the added rows is selected, not the first.
    QCOMPARE(Page().SelectedRow(0), 4);

    AnswerLinksDialog(&caption, &shown, QStringLiteral("/c [z]"), false);
    Page().RunCommand(LinksCommand::AddSeveral);
    QCOMPARE(Model().Count(), 5);
}

void LinksPageTest::edit_keepsHiddenCoefficient_lowerCasesAnchors() {
    // The second row has capital letters in both alphabets and a coefficient that stays hidden, as
    // the frequency box is off.
    Page().ShowLinks(WithLines({u"/x [a]", u"/t [Green; ЧАЙ]7"}));
    Page().SelectRow(0, 1);
    LinkDialogVisit seen;
    // With three null strings the dialog is accepted just as it opened, so any change to the row
    // comes from the dialog itself.
    AnswerLinkDialog(&seen, QString(), QString(), QString());
    Page().RunCommand(LinksCommand::Edit);
    QCOMPARE(seen.caption, QStringLiteral("Редактировать ссылку"));
    QCOMPARE(seen.url, QStringLiteral("/t"));
    // Each anchor gets its own line break, the last one too. The letters are already lower case
    // here, before "Ok" is pressed.
    QCOMPARE(seen.anchors, QStringLiteral("green\nчай\n"));
    QCOMPARE(seen.coefficient, QStringLiteral("7"));
    QVERIFY(!seen.coefficientShown);
    QCOMPARE(Column(0, 0)[1], QStringLiteral("/t [green; чай]"));
    QCOMPARE(Column(0, 1)[1], QStringLiteral("7"));
    // The 7 survives although its field was never shown, and the row that was not selected is left
    // alone.
    QCOMPARE(Stored(0), (std::vector<Text>{u"/x [a]", u"/t [green; чай]7"}));

    // A coefficient changed in the dialog is stored.
    Page().GroupStrip(0)->FrequencyCheck()->click();
    AnswerLinkDialog(&seen, QString(), QString(), QStringLiteral("12"));
    Page().RunCommand(LinksCommand::Edit);
    QVERIFY(seen.coefficientShown);
    QCOMPARE(Stored(0), (std::vector<Text>{u"/x [a]", u"/t [green; чай]12"}));
}

void LinksPageTest::edit_lineWithoutCoefficient_staysAsTyped() {
    // An open bracket that is never closed, and a URL with no anchors at all.
    Page().ShowLinks(WithLines({u"/t [green tea", u"/page"}));
    QCOMPARE(Column(0, 1), (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    // The dialog reads the line itself, not the line with the shown "1".
    Page().SelectRow(0, 0);
    LinkDialogVisit seen;
    // Cancelled, so that the last check can tell whether merely opening the dialog changes a line.
    AnswerLinkDialog(&seen, QString(), QString(), QString(), false);
    Page().RunCommand(LinksCommand::Edit);
    QCOMPARE(seen.url, QStringLiteral("/t"));
    // Without a closing bracket the anchors run to the end of the line.
    QCOMPARE(seen.anchors, QStringLiteral("green tea\n"));
    QCOMPARE(seen.coefficient, QString());
    // Neither a "]" nor the shown "1" has been added.
    QCOMPARE(Stored(0), (std::vector<Text>{u"/t [green tea", u"/page"}));
}

void LinksPageTest::doubleClick_editsHitRowOnly() {
    Page().ShowLinks(WithLines({}, {u"/a [one]", u"/b [two]"}));
    // The second list is used because the first one is active at the start; the double click has
    // to switch lists before it edits.
    QTableView* list = Page().List(1);
    LinkDialogVisit seen;
    AnswerLinkDialog(&seen, QStringLiteral("/b2"), QString(), QString());
    // visualRect() answers in viewport coordinates, which is why the mouse events go to the
    // viewport and not to the list.
    const QRect cell = list->visualRect(Model(1).index(1, 0));
    // A double click is a press and release followed by the double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(Page().ActiveList(), 1);
    QCOMPARE(seen.url, QStringLiteral("/b"));
    // Only the URL was typed; the null anchors kept "two" from the old line.
    QCOMPARE(Column(1, 0)[1], QStringLiteral("/b2 [two]"));

    // Below the last row: the first list becomes active, nothing opens.
    QTableView* first = Page().List(0);
    // Catches the message that an edit without a selected row would bring. No dialog handler is
    // armed either.
    MessageBoxAnswerer none({});
    const QPoint below(10, first->viewport()->height() - 5);
    QTest::mouseClick(first->viewport(), Qt::LeftButton, {}, below);
    QTest::mouseDClick(first->viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(Page().ActiveList(), 0);
    QCOMPARE(Model(0).Count(), 0);
    QVERIFY(none.Texts().isEmpty());
}

void LinksPageTest::editAll_replacesRows_cancelKeeps() {
    // The last line holds nothing but spaces, yet it counts as a row of its own.
    Page().ShowLinks(WithLines({u"/a [x]3", u"/t [green tea", u"  "}));
    QString caption, shown;
    // The box is emptied before "Отмена", so the three rows that remain show that the typed text
    // was ignored.
    AnswerLinksDialog(&caption, &shown, QString(), false);
    Page().RunCommand(LinksCommand::EditAll);
    QCOMPARE(caption, QStringLiteral("Редактировать все ссылки"));
    // One line break after each row. The row of spaces comes out as an empty line, hence the two
    // breaks at the end.
    QCOMPARE(shown, QStringLiteral("/a [x]3\n/t [green tea\n\n"));
    QCOMPARE(Model().Count(), 3);

    AnswerLinksDialog(&caption, &shown, QStringLiteral("/n [new]\n/m [more]4\n"));
    Page().RunCommand(LinksCommand::EditAll);
    // The old rows are gone, and the line break at the end of the text makes no third row.
    QCOMPARE(Column(0, 0), (QStringList{QStringLiteral("/n [new]"), QStringLiteral("/m [more]")}));
    QCOMPARE(Page().SelectedRow(0), 1);
    QCOMPARE(Stored(0), (std::vector<Text>{u"/n [new]", u"/m [more]4"}));
}

void LinksPageTest::withoutSelection_editAndDeleteWarn() {
    Page().ShowLinks(WithLines({u"/a [x]"}));
    // Row -1 takes the selection away while the list still has a link, so the warning is about the
    // selection and not about an empty list.
    Page().SelectRow(0, -1);
    // One answer for each of the two warnings; neither command gets as far as a dialog or a
    // question.
    MessageBoxAnswerer answers({QMessageBox::Ok, QMessageBox::Ok});
    Page().RunCommand(LinksCommand::Edit);
    Page().RunCommand(LinksCommand::Delete);
    QCOMPARE(answers.Texts(), (QStringList{kNoSelection, kNoSelection}));
    QCOMPARE(Model().Count(), 1);
}

void LinksPageTest::delete_selectsNextOrPrevious() {
    Page().ShowLinks(WithLines({u"/a [a]", u"/b [b]", u"/c [c]"}));
    {
        Page().SelectRow(0, 1);
        // Lives only in this block, so that it is gone before the next answerer takes over.
        MessageBoxAnswerer answers({QMessageBox::No});
        Page().RunCommand(LinksCommand::Delete);
        QCOMPARE(answers.Texts(), QStringList{kAskDelete});
        QCOMPARE(Model().Count(), 3);
    }
    // Row 1 is still selected after the refused deletion, so the first "Yes" removes "/b".
    MessageBoxAnswerer answers({QMessageBox::Yes, QMessageBox::Yes, QMessageBox::Yes});
    Page().RunCommand(LinksCommand::Delete); // "/b": "/c" takes its place
    QCOMPARE(Column(0, 0), (QStringList{QStringLiteral("/a [a]"), QStringLiteral("/c [c]")}));
    QCOMPARE(Page().SelectedRow(0), 1);
    Page().RunCommand(LinksCommand::Delete); // the last row: the one before
    QCOMPARE(Page().SelectedRow(0), 0);
    Page().RunCommand(LinksCommand::Delete); // the only row: nothing left
    QCOMPARE(Model().Count(), 0);
    // -1 stands for no selected row.
    QCOMPARE(Page().SelectedRow(0), -1);
    QCOMPARE(answers.Texts(), (QStringList{kAskDelete, kAskDelete, kAskDelete}));
}

void LinksPageTest::deleteAll_asksAndWarnsWhenEmpty() {
    Page().ShowLinks(WithLines({u"/a [a]", u"/b [b]"}));
    // Used in this order: the question refused, the question accepted, and "Ok" for the warning
    // that takes the question's place once the list is empty.
    MessageBoxAnswerer answers({QMessageBox::No, QMessageBox::Yes, QMessageBox::Ok});
    Page().RunCommand(LinksCommand::DeleteAll);
    QCOMPARE(Model().Count(), 2);
    Page().RunCommand(LinksCommand::DeleteAll);
    QCOMPARE(Model().Count(), 0);
    Page().RunCommand(LinksCommand::DeleteAll);
    QCOMPARE(answers.Texts(), (QStringList{kAskDeleteAll, kAskDeleteAll, kAlreadyEmpty}));
}

void LinksPageTest::frequency_sharesWithLocaleSeparator() {
    GenerationSettings settings = WithLines({u"/a [a]", u"/b [b]1", u"/c [c]2"}, {u"/z [z]0"});
    // Switches the frequency display on for the group; while it is off, the third column has no
    // text.
    settings.LinkGroups[0].FrequencyOptions = 1;
    settings.LinkGroups[1].FrequencyOptions = 1;
    Page().ShowLinks(settings);
    // A link without a coefficient counts as 1, so the sum is 1 + 1 + 2 = 4 and the shares are
    // 1/4, 1/4 and 2/4.
    QCOMPARE(Column(0, 2), (QStringList{QStringLiteral("25,0%"), QStringLiteral("25,0%"),
                                        QStringLiteral("50,0%")}));
    // Coefficients adding up to 0: every link is chosen equally often.
    QCOMPARE(Column(1, 2), QStringList{QStringLiteral("100,0%")});

    // The display follows a change of the list.
    QString caption, shown;
    AnswerLinksDialog(&caption, &shown, QStringLiteral("/d [d]4"));
    Page().RunCommand(LinksCommand::AddSeveral);
    // The new link brings the sum to 8: 1/8, 1/8, 2/8 and 4/8. The older rows have to be worked
    // out again too, not just the added one.
    QCOMPARE(Column(0, 2), (QStringList{QStringLiteral("12,5%"), QStringLiteral("12,5%"),
                                        QStringLiteral("25,0%"), QStringLiteral("50,0%")}));
}

void LinksPageTest::frequencyClick_showsAndHidesColumns() {
    Page().ShowLinks(WithLines({u"/a [a]3"}));
    QTableView* list = Page().List(0);
    // Measured while the link column is alone; the same width is later shared among three columns.
    const int width = list->viewport()->width();
    QVERIFY(list->isColumnHidden(1) && list->isColumnHidden(2));
    QCOMPARE(list->columnWidth(0), width);
    // The model itself gives no text while the display is off, apart from the column being hidden.
    QCOMPARE(Model().index(0, 2).data().toString(), QString());

    Page().GroupStrip(0)->FrequencyCheck()->click();
    QVERIFY(!list->isColumnHidden(1) && !list->isColumnHidden(2));
    // The number columns are as wide as their headers (64 at least); the
    // text takes the rest.
    const int numbers = list->columnWidth(1) + list->columnWidth(2);
    QCOMPARE(list->columnWidth(0), width - numbers);
    for (int column : {1, 2}) {
        QVERIFY(list->columnWidth(column) >= 64);
        const QString header = Model().headerData(column, Qt::Horizontal).toString();
        // Strictly less, so that some room is left beside the header text.
        QVERIFY2(list->horizontalHeader()->fontMetrics().horizontalAdvance(header) <
                     list->columnWidth(column),
                 qPrintable(header));
    }
    QCOMPARE(Model().index(0, 2).data().toString(), QStringLiteral("100,0%"));
    QVERIFY(Page().List(1)->isColumnHidden(1)); // the other group keeps its own

    // Column widths follow the list's size.
    m_window->resize(1100, 640);
    // Waits, because the new window size reaches the list through later layout and resize events.
    QTRY_COMPARE(list->columnWidth(0), list->viewport()->width() - numbers);

    Page().GroupStrip(0)->FrequencyCheck()->click();
    QVERIFY(list->isColumnHidden(1) && list->isColumnHidden(2));
    QCOMPARE(list->columnWidth(0), list->viewport()->width());

    const QHeaderView* header = list->horizontalHeader();
    QCOMPARE(Model().headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Формат:   URL [анкор1; анкор2; ...]"));
    QCOMPARE(Model().headerData(1, Qt::Horizontal).toString(), QStringLiteral("Коэффициент"));
    QCOMPARE(Model().headerData(2, Qt::Horizontal).toString(), QStringLiteral("Частота"));
    QVERIFY(!header->sectionsClickable());
}

void LinksPageTest::activeList_followsClicksAndContextMenu() {
    QCOMPARE(Page().ActiveList(), 0);
    // The list is still empty, so a click on its blank area is enough to make it active.
    QTest::mouseClick(Page().List(1)->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(Page().ActiveList(), 1);

    // Commands act on the active list only.
    QString caption, shown;
    AnswerLinksDialog(&caption, &shown, QStringLiteral("/two [x]"));
    Page().RunCommand(LinksCommand::AddSeveral);
    QCOMPARE(Model(0).Count(), 0);
    QCOMPARE(Model(1).Count(), 1);

    QWidget* viewport = Page().List(0)->viewport();
    // Carries the global position as well, as a real event does, since a menu is placed in screen
    // coordinates.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                viewport->mapToGlobal(QPoint(5, 5)));
    // sendEvent() comes back while the menu is open, so the page has to show the menu without
    // blocking; with exec() the test would stop here.
    QApplication::sendEvent(viewport, &menuEvent);
    QCOMPARE(Page().ActiveList(), 0);
    // An open popup would catch the mouse and keyboard input that follows.
    Page().ContextMenu()->close();
}

void LinksPageTest::contextMenu_runsCommands() {
    QMenu* menu = Page().ContextMenu();
    QCOMPARE(menu->title(), QStringLiteral("Редактирование ссылок"));
    QStringList texts;
    QList<QAction*> commands;
    for (QAction* action : menu->actions()) {
        // With the separators left out, a position in this list equals the number of the
        // LinksCommand. The trigger below relies on that, so the menu and the enum must keep the
        // same order.
        if (!action->isSeparator()) {
            texts.append(action->text());
            commands.append(action);
        }
    }
    QCOMPARE(texts,
             (QStringList{QStringLiteral("&Добавить ..."), QStringLiteral("Д&обавить несколько..."),
                          QStringLiteral("&Редактировать ..."),
                          QStringLiteral("Ред&актировать все ..."), QStringLiteral("&Удалить"),
                          QStringLiteral("Удалить вс&е"), QStringLiteral("&Загрузить из файла..."),
                          QStringLiteral("&Сохранить в файл...")}));
    {
        MessageBoxAnswerer answers({QMessageBox::Ok});
        commands[int(LinksCommand::DeleteAll)]->trigger();
        // Waits, since the command may run only after trigger() has returned.
        QTRY_COMPARE(answers.Texts(), QStringList{kAlreadyEmpty});
    }

    // The button column sends the same commands.
    MessageBoxAnswerer again({QMessageBox::Ok});
    // The list is empty here as well, but editing complains about the missing selection, not about
    // the empty list.
    Page().Actions()->Button(LinksCommand::Edit)->click();
    QCOMPARE(again.Texts(), QStringList{kNoSelection});
}

void LinksPageTest::commands_returnFocusToActiveList() {
    QTest::mouseClick(Page().List(1)->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    // Puts the focus outside the lists first; otherwise it could have stayed on the list from the
    // click above and the test would show nothing.
    Page().GlobalStrip()->MinDistanceEdit()->setFocus();
    MessageBoxAnswerer answers({QMessageBox::Ok});
    Page().Actions()->Button(LinksCommand::DeleteAll)->click();
    // Asks the window, not the application, for the focus widget, so the answer does not depend on
    // the window being active. The cast gives both sides the same type for the comparison.
    QTRY_COMPARE(m_window->focusWidget(), static_cast<QWidget*>(Page().List(1)));
}

// Qt Test pairs this with the test of the same name without "_data". Each row gives the typed
// line, the two parts shown in columns 0 and 1, and the line that is stored.
void LinksPageTest::showStore_keepsTypedLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("coefficient");
    QTest::addColumn<QString>("stored");
    // Takes plain literals and converts them from UTF-8, as some rows hold Cyrillic text.
    auto row = [](const char* name, const char* line, const char* text, const char* coefficient,
                  const char* stored) {
        QTest::newRow(name) << QString::fromUtf8(line) << QString::fromUtf8(text)
                            << QString::fromUtf8(coefficient) << QString::fromUtf8(stored);
    };
    row("coefficient", "/tea [green tea; black tea]5", "/tea [green tea; black tea]", "5",
        "/tea [green tea; black tea]5");
    row("none", "/tea [tea]", "/tea [tea]", "1", "/tea [tea]");
    // Shows the same as the row before, but the typed "1" is stored: the page has to remember
    // whether a coefficient was there.
    row("explicit one", "/tea [tea]1", "/tea [tea]", "1", "/tea [tea]1");
    row("anchor unclosed", "/t [green tea", "/t [green tea", "1", "/t [green tea");
    row("bare url", "/page", "/page", "1", "/page");
    // Digits at the end of a URL are split off like any others, and storing joins them on again,
    // so "/page2" comes back whole.
    row("url digits", "/page2", "/page", "2", "/page2");
    // Only digits belong to the coefficient; the minus stays at the end of the text.
    row("sign", "/t [tea]-5", "/t [tea]-", "5", "/t [tea]-5");
    // The spaces are kept for display and cut only on storing.
    row("spaces", "  /t [чай]  ", "  /t [чай]  ", "1", "/t [чай]");
    // Nothing is left for the link text, yet the line is not lost.
    row("only digits", "42", "", "42", "42");
}

void LinksPageTest::showStore_keepsTypedLines() {
    QFETCH(QString, line);
    QFETCH(QString, text);
    QFETCH(QString, coefficient);
    QFETCH(QString, stored);
    // The line goes into the second group, with the first left empty, so a mix-up of the groups
    // would show.
    Page().ShowLinks(WithLines({}, {ToText(line)}));
    QCOMPARE(Column(1, 0), QStringList{text});
    QCOMPARE(Column(1, 1), QStringList{coefficient});
    QCOMPARE(Stored(1), std::vector<Text>{ToText(stored)});
    // Shown and stored again, nothing moves.
    GenerationSettings settings;
    Page().StoreLinks(settings);
    Page().ShowLinks(settings);
    // For the row with spaces this second pass starts from the trimmed line, so it proves that the
    // stored form is stable.
    QCOMPARE(Stored(1), std::vector<Text>{ToText(stored)});
}

void LinksPageTest::showStore_options() {
    GenerationSettings settings = WithLines({u"/a [a]"}, {u"/b [b]"});
    // The values are given by position, so a change in the order of the LinkGroupOptions fields
    // changes what these records mean.
    settings.LinkGroups[0] = {7, 0, 1, 0, 1, 1, 250, 1};
    settings.LinkGroups[1] = {12, 1, 0, 1, 0, 0, 3, 0}; // global fields differ
    Page().ShowLinks(settings);
    QCOMPARE(Page().GroupStrip(0)->TotalLinksEdit()->text(), QStringLiteral("7"));
    QCOMPARE(Page().GroupStrip(0)->MethodBox()->currentText(), QStringLiteral("По порядку"));
    QCOMPARE(Page().GroupStrip(1)->MethodBox()->currentText(), QStringLiteral("Случайно"));
    QCOMPARE(Page().GlobalStrip()->MinDistanceEdit()->text(), QStringLiteral("250"));

    GenerationSettings stored;
    // Emptied so that StoreLinks() has to bring the number of records to two itself.
    stored.LinkGroups.clear();
    Page().StoreLinks(stored);
    QCOMPARE(stored.LinkGroups.size(), size_t(2));
    QCOMPARE(stored.LinkLines.size(), size_t(2));
    // The global fields come from group 1's record, in both groups.
    const LinkGroupOptions first{7, 0, 1, 0, 1, 1, 250, 1};
    // The first two values and the last are the second group's own, 12, 1 and 0. The five between
    // them, 1, 0, 1, 1 and 250, replace its 0, 1, 0, 0 and 3.
    const LinkGroupOptions second{12, 1, 1, 0, 1, 1, 250, 0};
    QVERIFY(stored.LinkGroups[0] == first);
    QVERIFY(stored.LinkGroups[1] == second);

    // A record with no line lists and one options record shows defaults.
    GenerationSettings sparse;
    // The second group has no record to read from, so its strip has to fall back on the default of
    // 3 links.
    sparse.LinkGroups.resize(1);
    sparse.LinkLines.clear();
    Page().ShowLinks(sparse);
    QCOMPARE(Model(0).Count(), 0);
    QCOMPARE(Page().GroupStrip(1)->TotalLinksEdit()->text(), QStringLiteral("3"));
}

void LinksPageTest::strips_readNumbersAndSpin() {
    COptionsLinkListDlg* strip = Page().GroupStrip(0);
    LinkGroupOptions options;
    // setText() does not go through the checks made on typing, so text that no user could type
    // gets into the field. Reading it gives 3, not -4.
    strip->TotalLinksEdit()->setText(QStringLiteral(" -4 "));
    strip->ReadOptions(options);
    QCOMPARE(options.TotalLinks, 3);
    strip->TotalLinksEdit()->setText(QString());
    strip->ReadOptions(options);
    // An empty field reads as 0, unlike the text above. The record held 3 before, so the 0 was
    // really written.
    QCOMPARE(options.TotalLinks, 0);

    // The buttons stop at both ends of 0 to 99: 98 goes to 99 and stays there, and 0 does not
    // become -1.
    strip->TotalLinksEdit()->setText(QStringLiteral("98"));
    strip->SpinUp()->click();
    QCOMPARE(strip->TotalLinksEdit()->text(), QStringLiteral("99"));
    strip->SpinUp()->click();
    QCOMPARE(strip->TotalLinksEdit()->text(), QStringLiteral("99"));
    strip->TotalLinksEdit()->setText(QStringLiteral("0"));
    strip->SpinDown()->click();
    QCOMPARE(strip->TotalLinksEdit()->text(), QStringLiteral("0"));

    // Typing keeps at most two digits here and three in the distance field.
    strip->TotalLinksEdit()->clear();
    // Sent as key presses, because the limits on typing do not apply to setText().
    QTest::keyClicks(strip->TotalLinksEdit(), QStringLiteral("1234"));
    QCOMPARE(strip->TotalLinksEdit()->text(), QStringLiteral("12"));
    CNumberEdit* distance = Page().GlobalStrip()->MinDistanceEdit();
    distance->clear();
    // The letter is refused without ending the input: 1, 2 and 3 are taken, and 4 and 5 no longer
    // fit.
    QTest::keyClicks(distance, QStringLiteral("12a345"));
    QCOMPARE(distance->text(), QStringLiteral("123"));
    Page().GlobalStrip()->ReadOptions(options);
    QCOMPARE(options.MinSymbolsBetweenLinks, 123);
}

void LinksPageTest::files_loadAppends_saveRoundTrips() {
    const QString utf8Path = m_work.filePath(QStringLiteral("links-utf8.txt"));
    const QString cp1251Path = m_work.filePath(QStringLiteral("links-1251.txt"));
    // Has an empty line, Windows line ends and spaces around a link, none of which may turn up in
    // the rows.
    QVERIFY(WriteTextFile(ToPath(utf8Path), u"/one [один]2\r\n\r\n  /two [два]  \n", true,
                          TextEncoding::Utf8));
    // The chooser hands over nothing but a name, so the page has to recognise the encoding of each
    // file by itself.
    QVERIFY(WriteTextFile(ToPath(cp1251Path), u"/three [три]\n", true, TextEncoding::Cp1251));

    Page().ShowLinks(WithLines({u"/zero [ноль"}));
    // Shared with the chooser, which holds its own copy of the pointer; assigning to *answers
    // later gives it new names without setting it again.
    auto answers = std::make_shared<QStringList>(QStringList{utf8Path, cp1251Path});
    std::vector<bool> saving;
    // "saving" is captured by reference, so file commands may run only while this test's locals
    // exist.
    Page().SetFileChooser([answers, &saving](bool forSaving) {
        saving.push_back(forSaving);
        // An empty string stands for a cancelled file dialog, which is what the third load gets.
        return answers->isEmpty() ? QString() : answers->takeFirst();
    });
    Page().RunCommand(LinksCommand::LoadFromFile);
    Page().RunCommand(LinksCommand::LoadFromFile);
    Page().RunCommand(LinksCommand::LoadFromFile); // cancelled
    // The old row stays first and the files follow in the order they were loaded; the cancelled
    // load adds nothing.
    QCOMPARE(Stored(0),
             (std::vector<Text>{u"/zero [ноль", u"/one [один]2", u"/two [два]", u"/three [три]"}));
    QCOMPARE(Page().SelectedRow(0), 3);

    // Saving writes the stored lines; a character Windows-1251 lacks makes
    // the file UTF-8, so that nothing turns into "?".
    const QString saved = m_work.filePath(QStringLiteral("saved.txt"));
    *answers = {saved};
    Page().RunCommand(LinksCommand::SaveToFile);
    QCOMPARE(saving.back(), true);
    std::string bytes;
    QCOMPARE(ReadFileBytes(ToPath(saved), bytes), kReadOk);
    // Compared as bytes because reading the file as text would hide its encoding and line ends.
    // The unclosed bracket and the 2 are written as they were typed.
    QCOMPARE(QByteArray::fromStdString(bytes),
             QByteArray("/zero [\xed\xee\xeb\xfc\r\n/one [\xee\xe4\xe8\xed]2\r\n/two "
                        "[\xe4\xe2\xe0]\r\n/three [\xf2\xf0\xe8]\r\n"));

    // A name typed without an extension gets ".txt".
    *answers = {m_work.filePath(QStringLiteral("typed"))};
    Page().RunCommand(LinksCommand::SaveToFile);
    QVERIFY(QFileInfo(m_work.filePath(QStringLiteral("typed.txt"))).isFile());
    // The name without the extension must not be left behind as a second file.
    QVERIFY(!QFileInfo::exists(m_work.filePath(QStringLiteral("typed"))));

    // Neither character exists in Windows-1251, so this save has to switch to UTF-8. It also
    // writes over the earlier file, which has to be replaced completely.
    Page().ShowLinks(WithLines({u"/中 [茶]"}));
    *answers = {saved, saved};
    Page().RunCommand(LinksCommand::SaveToFile);
    // Empties the list, so that the link checked below can only have come from the file.
    Page().ShowLinks(WithLines({}));
    Page().RunCommand(LinksCommand::LoadFromFile);
    QCOMPARE(Stored(0), std::vector<Text>{u"/中 [茶]"});
}

void LinksPageTest::files_faultsAreReported() {
    const QString missing = m_work.filePath(QStringLiteral("missing.txt"));
    // A folder named as the file would be cannot be written over.
    const QString folder = m_work.filePath(QStringLiteral("folder.txt"));
    QVERIFY(QDir().mkpath(folder));
    Page().ShowLinks(WithLines({u"/a [a]"}));
    // One name for each of the two commands; this chooser has no case for an empty list, so a
    // third call must not happen.
    auto answers = std::make_shared<QStringList>(QStringList{missing, folder});
    Page().SetFileChooser([answers](bool) { return answers->takeFirst(); });
    MessageBoxAnswerer messages({QMessageBox::Ok, QMessageBox::Ok});
    Page().RunCommand(LinksCommand::LoadFromFile);
    Page().RunCommand(LinksCommand::SaveToFile);
    QCOMPARE(messages.Texts(),
             (QStringList{QStringLiteral("Не удалось прочитать файл ссылок %1.").arg(missing),
                          QStringLiteral("Не удалось записать файл ссылок %1.").arg(folder)}));
    // The failed load leaves the rows as they were.
    QCOMPARE(Model().Count(), 1);
    QVERIFY(QFileInfo(folder).isDir());
}

void LinksPageTest::firstRowSelected_whenShown() {
    Page().ShowLinks(WithLines({u"/a [a]", u"/b [b]"}, {u"/c [c]"}));
    // The second row, so that a kept selection can be told from the first row being selected anew.
    Page().SelectRow(0, 1);
    Page().PageShown();
    QCOMPARE(Page().SelectedRow(0), 1); // a selection stays
    // The second list had no selection, so PageShown() gave it the first row; both lists are seen
    // to, not just the active one.
    QCOMPARE(Page().SelectedRow(1), 0);
    Page().ShowLinks(WithLines({}, {}));
    Page().PageShown();
    // With no rows there is nothing to select, and the selection stays at -1.
    QCOMPARE(Page().SelectedRow(0), -1);
}

// Creates the QApplication the widgets need and runs the private slots. The .moc include belongs
// after the class, because the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(LinksPageTest)
#include "links_page_test.moc"
