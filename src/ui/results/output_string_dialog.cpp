// The viewer lays out its controls by hand, as the list's viewer always
// has: the two buttons side by side at the top left, sized to their text,
// and the text field filling the rest with fixed margins.

#include "ui/results/output_string_dialog.h"

#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "ui/editor/template_formats.h"
#include "ui/kit/dialog_look.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/result_list_model.h"
#include "ui/kit/stored_settings.h"
#include "ui/kit/ui_strings.h"
#include "ui/results/results_strings.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>

namespace {

// The viewer's text field: copies exactly the characters shown, as plain
// text.
class CPlainCopyTextEdit final : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

protected:
    // selectedText() marks paragraph ends with U+2029 instead of a line feed, so each is turned
    // into "\n". Only plain text is put into the data, without the formatted versions that
    // QTextEdit would add.
    QMimeData* createMimeDataFromSelection() const override {
        auto* mime = new QMimeData;
        QString text = textCursor().selectedText();
        text.replace(QChar::ParagraphSeparator, u'\n');
        mime->setText(text);
        return mime;
    }
};

} // namespace

COutputStringDialog::COutputStringDialog(const ResultListModel* model, int row, QWidget* parent)
    : QDialog(parent), m_model(model) {
    UseDialogFrame(this);
    setModal(true);
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_next = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight),
                             UiString(ResultsStrings::kNextButton), this);
    m_previous = new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft),
                                 UiString(ResultsStrings::kPreviousButton), this);
    // Buttons in a dialog are auto-default unless told otherwise, and Enter could then step to
    // another row.
    m_next->setAutoDefault(false);
    m_previous->setAutoDefault(false);
    m_next->resize(m_next->sizeHint());
    m_previous->resize(m_previous->sizeHint());
    m_next->move(15, 1);
    // right() is x + width - 1, so the 1 gives the true edge and the 4 is the gap: a first button
    // 100 wide ends at 114 and the second starts at 119.
    m_previous->move(m_next->geometry().right() + 1 + 4, 1);

    m_text = new CPlainCopyTextEdit(this);
    m_text->setAcceptRichText(false);
    m_text->setFont(EditorFont());
    m_text->setContextMenuPolicy(Qt::CustomContextMenu);

    connect(m_next, &QPushButton::clicked, this, &COutputStringDialog::ShowNext);
    connect(m_previous, &QPushButton::clicked, this, &COutputStringDialog::ShowPrevious);
    connect(m_text, &QWidget::customContextMenuRequested, this, &COutputStringDialog::ShowTextMenu);
    // Rows may still arrive from a running generation.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &COutputStringDialog::UpdateButtons);
    // After a reset m_row no longer stands for the result on show, so the viewer closes.
    connect(m_model, &QAbstractItemModel::modelReset, this, &QDialog::reject);

    // The controls must exist by now, because resizeEvent() places m_text. This size stays unless
    // RestorePlace() finds a usable rectangle.
    resize(kResourceSize);
    RestorePlace();
    ShowRow(row);
}

void COutputStringDialog::RestorePlace() {
    const std::optional<QRect> stored = ReadOutputStringDialogRect();
    if (!stored || stored->isEmpty())
        return;
    // A place on a screen that is gone is not used.
    for (const QScreen* screen : QGuiApplication::screens()) {
        // Any overlap with one screen is enough, so a place partly off the screen is still
        // restored.
        if (screen->availableGeometry().intersects(*stored)) {
            setGeometry(*stored);
            return;
        }
    }
}

void COutputStringDialog::done(int result) {
    // The geometry is saved before the base class hides the dialog, whichever result it closes
    // with.
    WriteOutputStringDialogRect(geometry());
    QDialog::done(result);
}

void COutputStringDialog::ShowRow(int row) {
    const int count = m_model->rowCount();
    // An empty list must stop here: std::clamp below would get an upper bound of -1, under its
    // lower bound of 0, which it does not allow.
    if (count == 0)
        return;
    // With 5 rows, a request for row 9 shows row 4 and a request for -3 shows row 0.
    m_row = std::clamp(row, 0, count - 1);
    const QString number =
        m_model->data(m_model->index(m_row, ResultListModel::NumberColumn)).toString();
    const QString length =
        m_model->data(m_model->index(m_row, ResultListModel::LengthColumn)).toString();
    Text caption = FormatString(LoadString(ResultsStrings::kViewerCaption),
                                {TextView(ToText(number)), TextView(ToText(length))});
    // Once measured: the row's uniqueness and its nearest row's number.
    if (const auto figures = m_model->UniquenessOf(m_row)) {
        // A nearest number of 0 means there is no such row to name, so that text takes no figures.
        caption += figures->NearestNumber == 0
                       ? Text(LoadString(Ids::kViewerUniquenessAlone))
                       : FormatString(LoadString(Ids::kViewerUniqueness),
                                      {TextView(ToText(QString::number(figures->Uniqueness))),
                                       TextView(ToText(QString::number(figures->NearestNumber)))});
    }
    setWindowTitle(ToQString(caption));
    // The clamp above keeps this index in range. Anything typed into the field for the previous
    // row is replaced.
    m_text->setPlainText(ToEditorText(m_model->Rows()[size_t(m_row)].Content));
    m_text->moveCursor(QTextCursor::Start);
    UpdateButtons();
}

void COutputStringDialog::UpdateButtons() {
    const int count = m_model->rowCount();
    // On row 4 of 5, 4 + 1 < 5 is false and the button is off; when rows arrive, the rowsInserted
    // connection runs this again and turns it on.
    m_next->setEnabled(m_row + 1 < count);
    m_previous->setEnabled(m_row > 0);
}

void COutputStringDialog::ShowNext() {
    // The method is public and can be called without the button, so it checks the end of the list
    // itself.
    if (m_row + 1 < m_model->rowCount())
        ShowRow(m_row + 1);
}

void COutputStringDialog::ShowPrevious() {
    if (m_row > 0)
        ShowRow(m_row - 1);
}

void COutputStringDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The margins are 11 left, right and below, and 30 above for the buttons: at 620 by 420 the
    // field is 598 by 379. std::max keeps a very small window from giving a negative size.
    m_text->setGeometry(11, 30, std::max(0, width() - 22), std::max(0, height() - 41));
}

void COutputStringDialog::ShowTextMenu(const QPoint& at) {
    QMenu menu(this);
    QAction* copy = menu.addAction(UiString(ResultsStrings::kMenuCopy));
    copy->setData(ViewerCmd::kCopy);
    copy->setEnabled(m_text->textCursor().hasSelection());
    // copy() takes its data from createMimeDataFromSelection(), so the menu copies the same plain
    // text as the keyboard.
    connect(copy, &QAction::triggered, m_text, &QTextEdit::copy);
    QAction* selectAll = menu.addAction(UiString(ResultsStrings::kMenuSelectAll));
    selectAll->setData(ViewerCmd::kSelectAll);
    connect(selectAll, &QAction::triggered, m_text, &QTextEdit::selectAll);
    // A scroll area reports this position relative to its viewport, so the viewport must map it to
    // the screen.
    menu.exec(m_text->viewport()->mapToGlobal(at));
}
