/*
 * Lets the user collect words of a template in a list, edit the synonyms of each and turn them
 * into groups in one step. A read-only editor shows the text, a pane below it holds the list, the
 * synonym box and the options, and m_mode keeps the occurrences and the list behind both. Commands
 * change m_mode and then call Refresh, which rebuilds highlights and list from it. Text typed in
 * the synonym box reaches m_mode only through StoreEditedSynonyms, so it has to run before the box
 * is refilled. Apply produces the result text and accepts the dialog.
 */
#include "ui/synonyms/synonyms_mode_dlg.h"

#include "platform/cp1251.h"
#include "ui/editor/template_formats.h"
#include "ui/kit/dialog_look.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/ui_strings.h"
#include "ui/synonyms/synonym_highlight.h"
#include "ui/synonyms/synonyms_strings.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 10;
constexpr QSize kMinimumSize(850, 550);

} // namespace

// ---- CSynonymsModeRichEditCtrl ----

CSynonymsModeRichEditCtrl::CSynonymsModeRichEditCtrl(QWidget* parent) : CZORRichEditCtrl(parent) {
    // The occurrences refer to positions in this text, so typing here would shift the words away
    // from them.
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void CSynonymsModeRichEditCtrl::SetHandlers(Handler run, EnabledRule enabled) {
    m_run = std::move(run);
    m_enabled = std::move(enabled);
}

void CSynonymsModeRichEditCtrl::FillContextMenu(QMenu& menu) {
    using namespace SynonymStrings;
    // Inside this class the plain names mean the command numbers, as members are found before
    // names from the using directive. The qualified names are the caption strings.
    const std::pair<int, int> items[] = {{kAddToList, SynonymStrings::kAddToList},
                                         {kRemoveFromList, SynonymStrings::kRemoveFromList},
                                         {kAddAllFound, SynonymStrings::kAddAllFound},
                                         {kRemoveAll, SynonymStrings::kRemoveAll},
                                         {kCopySelection, SynonymStrings::kCopy}};
    for (const auto& [command, text] : items) {
        QAction* action = menu.addAction(UiString(text));
        action->setData(command);
        // Without a rule the items stay disabled.
        action->setEnabled(m_enabled && m_enabled(command));
        connect(action, &QAction::triggered, this, [this, command = command] {
            if (m_run)
                m_run(command);
        });
    }
}

void CSynonymsModeRichEditCtrl::keyPressEvent(QKeyEvent* event) {
    const int command = event->key() == Qt::Key_F3   ? kAddToList
                        : event->key() == Qt::Key_F4 ? kRemoveFromList
                                                     : 0;
    // Plain F3 and F4 are consumed even when their command is disabled. With a modifier such as
    // Shift they go on to the base editor.
    if (command != 0 && event->modifiers() == Qt::NoModifier) {
        if (m_run && m_enabled && m_enabled(command))
            m_run(command);
        return;
    }
    CZORRichEditCtrl::keyPressEvent(event);
}

void CSynonymsModeRichEditCtrl::contextMenuEvent(QContextMenuEvent* event) {
    // A right click outside the selection first moves the caret there.
    const int clicked = cursorForPosition(event->pos()).position();
    const QTextCursor cursor = textCursor();
    // The menu key leaves the caret alone. The end of a selection counts as outside it: with 5 to
    // 9 selected, a click at 9 moves the caret. This has to precede FillContextMenu, whose enabled
    // states depend on the word at the caret.
    if (event->reason() == QContextMenuEvent::Mouse &&
        (!cursor.hasSelection() || clicked < cursor.selectionStart() ||
         clicked >= cursor.selectionEnd())) {
        QTextCursor moved(document());
        moved.setPosition(clicked);
        setTextCursor(moved);
    }
    QMenu menu(this);
    FillContextMenu(menu);
    menu.exec(event->globalPos());
}

// ---- CSynonymsPaneDlg ----

int& CSynonymsPaneDlg::RememberedChoice() {
    // Lives as long as the program, so the next dialog opens with the choice last applied.
    static int choice = static_cast<int>(GroupOutput::InText);
    return choice;
}

CSynonymsPaneDlg::CSynonymsPaneDlg(QWidget* parent) : QWidget(parent) {
    using namespace SynonymStrings;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(this);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_synonyms = new QPlainTextEdit(this);
    // Each box under its caption; the two share the width the options
    // leave.
    const auto addCaptioned = [this, layout](int caption, QWidget* box) {
        auto* column = new QVBoxLayout;
        QLabel* label = MakePlainLabel(UiString(caption), this);
        label->setBuddy(box);
        column->addWidget(label);
        column->addWidget(box, 1);
        layout->addLayout(column, 1);
    };
    addCaptioned(kListCaption, m_list);
    addCaptioned(kSynonymsCaption, m_synonyms);

    auto* options = new QGroupBox(UiString(kOptions), this);
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(MakePlainLabel(UiString(kAddAs), options));
    m_addAs = new QComboBox(options);
    // The order of the two items must match the values of GroupOutput, because Apply casts the
    // index to it and the remembered choice is set as an index.
    m_addAs->addItem(UiString(kAsVariables));
    m_addAs->addItem(UiString(kIntoText));
    m_addAs->setCurrentIndex(RememberedChoice());
    optionsLayout->addWidget(m_addAs);
    optionsLayout->addStretch();
    m_apply = new QPushButton(UiString(kApply), options);
    m_cancel = new QPushButton(UiString(kCancel), options);
    optionsLayout->addWidget(m_apply);
    optionsLayout->addWidget(m_cancel);
    layout->addWidget(options);
    // LayOut reads this height to divide the window between editor and pane.
    setFixedHeight(200);
}

// ---- CSynonymsModeDlg ----

CSynonymsModeDlg::CSynonymsModeDlg(SynonymStore& store, const QString& templateText,
                                   std::string recentPath, QWidget* parent)
    : QDialog(parent), m_store(store), m_recentPath(std::move(recentPath)) {
    setWindowTitle(UiString(SynonymStrings::kGroupModeTitle));
    setSizeGripEnabled(true);
    setMinimumSize(kMinimumSize);
    resize(kMinimumSize);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    m_editor = new CSynonymsModeRichEditCtrl(this);
    m_editor->setFont(EditorFont());
    m_editor->SetPlainTextAll(templateText);
    m_editor->SetHandlers([this](int command) { RunCommand(command); },
                          [this](int command) { return IsCommandEnabled(command); });
    m_pane = new CSynonymsPaneDlg(this);

    // The text is read back from the editor, not taken from templateText, so that the positions
    // found are positions in the editor's document.
    m_mode.Open(m_store, ToText(m_editor->PlainText()));
    Refresh(-1);

    connect(m_pane->List(), &QListWidget::currentRowChanged, this,
            &CSynonymsModeDlg::OnListSelection);
    connect(m_pane->List(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QListWidgetItem* item = m_pane->List()->itemAt(at);
        if (!item)
            return;
        const int row = m_pane->List()->row(item);
        // Selecting the row first shows its synonyms and marks its word in the text before the
        // menu asks about removal.
        m_pane->List()->setCurrentRow(row);
        QMenu menu(this);
        QAction* remove = menu.addAction(UiString(SynonymStrings::kRemove));
        if (menu.exec(m_pane->List()->viewport()->mapToGlobal(at)) == remove)
            RemoveListEntry(row);
    });
    // Lets eventFilter save the typed synonyms when the box loses the focus.
    m_pane->SynonymsEdit()->installEventFilter(this);
    connect(m_pane->ApplyButton(), &QPushButton::clicked, this, &CSynonymsModeDlg::Apply);
    connect(m_pane->CancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    LayOut();
    QApplication::restoreOverrideCursor();
}

CurrentWord CSynonymsModeDlg::CurrentWordAt() const {
    const QTextCursor cursor = m_editor->textCursor();
    return FindCurrentWord(ToText(m_editor->PlainText()), cursor.selectionStart(),
                           cursor.selectionEnd());
}

// Adding and removing go by the word at the caret or selection together with its position, so two
// places with the same word are told apart. Commands without a case of their own are enabled at
// all times.
bool CSynonymsModeDlg::IsCommandEnabled(int command) const {
    using C = CSynonymsModeRichEditCtrl;
    switch (command) {
    case C::kAddToList: {
        const CurrentWord current = CurrentWordAt();
        return m_mode.CanList(current.word, current.start);
    }
    case C::kRemoveFromList: {
        const CurrentWord current = CurrentWordAt();
        return m_mode.IsListed(current.word, current.start);
    }
    case C::kCopySelection:
        return m_editor->textCursor().hasSelection();
    default:
        return true;
    }
}

void CSynonymsModeDlg::RunCommand(int command) {
    using C = CSynonymsModeRichEditCtrl;
    // Checked here as well, so the rule holds however the command was started.
    if (!IsCommandEnabled(command))
        return;
    const CurrentWord current = CurrentWordAt();
    switch (command) {
    case C::kAddToList:
        // Saved first, because Refresh empties or refills the synonym box and typed text would be
        // lost.
        StoreEditedSynonyms();
        // ListOccurrence returns the index of the row to select.
        Refresh(m_mode.ListOccurrence(current.word, current.start, true));
        break;
    case C::kRemoveFromList:
        m_mode.ListOccurrence(current.word, current.start, false);
        Refresh(-1);
        break;
    case C::kAddAllFound:
        StoreEditedSynonyms();
        m_mode.AddAllFound();
        Refresh(m_pane->List()->currentRow());
        break;
    case C::kRemoveAll:
        m_mode.RemoveAll();
        Refresh(-1);
        break;
    case C::kCopySelection:
        m_editor->copy();
        break;
    default:
        break;
    }
}

// Rebuilds what is seen from m_mode and selects the given row; -1 selects none.
void CSynonymsModeDlg::Refresh(int selectIndex) {
    m_editor->SetWordHighlights(SynonymHighlights(m_editor->document(), m_mode.Occurrences()));
    QListWidget* list = m_pane->List();
    // Clearing and filling the list would otherwise call OnListSelection at each change of row. It
    // is called once below instead, when the list is complete.
    const QSignalBlocker blocker(list);
    list->clear();
    for (const SynonymOccurrence* o : m_mode.List())
        list->addItem(ToQString(DecodeCp1251(o->word)));
    // The old index may now belong to another entry, so it must not be used to store the box's
    // text.
    m_shownEntry = -1;
    if (selectIndex >= 0 && selectIndex < list->count())
        list->setCurrentRow(selectIndex);
    OnListSelection();
    m_pane->ApplyButton()->setEnabled(list->count() > 0);
}

// Rows match the indexes of m_mode.List(). Without a valid row the box is cleared and m_shownEntry
// becomes -1, which keeps StoreEditedSynonyms from saving anything.
void CSynonymsModeDlg::OnListSelection() {
    const int row = m_pane->List()->currentRow();
    if (row < 0 || row >= static_cast<int>(m_mode.List().size())) {
        m_shownEntry = -1;
        m_pane->SynonymsEdit()->clear();
        return;
    }
    const SynonymOccurrence& o = *m_mode.List()[static_cast<size_t>(row)];
    QString lines;
    for (const auto& synonym : OccurrenceAlternatives(o))
        lines += ToQString(DecodeCp1251(synonym)) + QLatin1Char('\n');
    m_pane->SynonymsEdit()->setPlainText(lines);
    m_shownEntry = row;
    QTextCursor cursor(m_editor->document());
    cursor.setPosition(o.start);
    cursor.setPosition(o.End(), QTextCursor::KeepAnchor);
    // Selecting the word also makes it the current word, so F4 acts on the entry chosen in the
    // list.
    m_editor->setTextCursor(cursor);
}

void CSynonymsModeDlg::StoreEditedSynonyms() {
    if (m_shownEntry < 0)
        return;
    std::vector<Text> lines;
    // The box is filled with a line break after each synonym, so two untouched synonyms arrive
    // here as three lines, the last one empty.
    for (const QString& line : m_pane->SynonymsEdit()->toPlainText().split(QLatin1Char('\n')))
        lines.push_back(ToText(line));
    m_mode.SetSynonyms(m_shownEntry, lines);
}

void CSynonymsModeDlg::RemoveListEntry(int index) {
    if (index < 0 || index >= static_cast<int>(m_mode.List().size()))
        return;
    const SynonymOccurrence* o = m_mode.List()[static_cast<size_t>(index)];
    m_mode.ListOccurrenceBytes(o->word, o->start, false);
    const int remaining = static_cast<int>(m_mode.List().size());
    // Selects the entry before the removed one: taking index 2 out of four leaves three and
    // selects 1. After index 0 the new first entry is selected, and an emptied list selects
    // nothing.
    Refresh(remaining == 0 ? -1 : std::min(index == 0 ? 0 : index - 1, remaining - 1));
}

bool CSynonymsModeDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pane->SynonymsEdit() && event->type() == QEvent::FocusOut)
        StoreEditedSynonyms();
    // The event is passed on, so the box still handles the loss of focus itself.
    return QDialog::eventFilter(watched, event);
}

void CSynonymsModeDlg::Apply() {
    if (m_mode.List().empty())
        return;
    // Takes in the last edits before the groups are built, whether or not the box has lost the
    // focus.
    StoreEditedSynonyms();
    const int choice = m_pane->AddAs()->currentIndex();
    CSynonymsPaneDlg::RememberedChoice() = choice;
    // The result must be taken before m_mode is cleared below. The recent list is saved after this
    // call, which is handed the store.
    m_result = ToQString(m_mode.Apply(m_store, static_cast<GroupOutput>(choice)));
    // A list that cannot be written keeps the groups in memory only.
    m_store.SaveRecentList(m_recentPath);
    m_mode.Clear();
    accept();
}

void CSynonymsModeDlg::LayOut() {
    // The pane spans the width under the editor.
    const int paneHeight = m_pane->height();
    // At 850 by 550 with a pane 200 high, the pane starts at 340 and is 830 wide. The editor gets
    // 550 - 200 - 30 = 320 from 10 down to 330, which leaves one margin between them.
    m_pane->setGeometry(kMargin, height() - paneHeight - kMargin, width() - 2 * kMargin,
                        paneHeight);
    m_editor->setGeometry(kMargin, kMargin, width() - 2 * kMargin,
                          std::max(0, height() - paneHeight - 3 * kMargin));
}

void CSynonymsModeDlg::resizeEvent(QResizeEvent* event) {
    // Qt holds back the resize event of a hidden widget until it is shown, so the constructor's
    // resize() does not reach LayOut before the editor and pane exist.
    QDialog::resizeEvent(event);
    LayOut();
}

void CSynonymsModeDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shown once per dialog and only from here, as the editor's place on the screen is settled
    // when the window appears.
    if (m_showHint && !m_hintShown) {
        m_hintShown = true;
        m_showHint(m_editor->mapToGlobal(m_editor->rect().center()));
    }
}
