/*
 * Sets up a table view over the result model and turns a few key presses and the context menu
 * event into signals, leaving the owner to act on them. The number, length and uniqueness columns
 * get widths measured from the fonts, in the constructor and again on a font or style change. The
 * key column is refitted when the model resets or gains rows, and the text column stretches over
 * what remains.
 */
#include "ui/results/colored_list_ctrl.h"

#include "ui/editor/template_formats.h"
#include "ui/kit/command_ids.h"
#include "ui/kit/result_list_model.h"
#include "ui/results/result_cell_delegate.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <algorithm>

CColoredListCtrl::CColoredListCtrl(ResultListModel* model, QWidget* parent) : QTableView(parent) {
    setModel(model);
    setItemDelegate(new CResultCellDelegate(this));
    // The model must be set before this: setFont() can send a font change event, whose handler
    // reads the model's headers through FitNumberColumns(). The row height below is measured in
    // this font, so it must follow.
    setFont(EditorFont());
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setShowGrid(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setSectionResizeMode(ResultListModel::TextColumn, QHeaderView::Stretch);
    FitNumberColumns();
    // The key column belongs to runs from a data table; other runs hide it.
    // Keys are names (cities, products): the column takes the width of the
    // longest one shown, up to a third of the list, the text the rest.
    const auto showKeys = [this, model] {
        // With a size hint of 400 and a viewport 900 wide, the width is min(408, 300) = 300.
        const bool shown = model->HasKeys();
        setColumnHidden(ResultListModel::KeyColumn, !shown);
        if (shown)
            setColumnWidth(ResultListModel::KeyColumn,
                           std::min(sizeHintForColumn(ResultListModel::KeyColumn) + 8,
                                    viewport()->width() / 3));
    };
    connect(model, &QAbstractItemModel::modelReset, this, showKeys);
    connect(model, &QAbstractItemModel::rowsInserted, this, showKeys);
    // The signals report only later changes, so the model's present rows are handled here.
    showKeys();
}

void CColoredListCtrl::FitNumberColumns() {
    // A cell's text sits between the style's margins; a header's text also
    // leaves room for the sort arrow.
    const int cellMargin =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    // With a focus margin of 2 and digits 49 wide, this is 49 + 2 * (2 + 1) + 4 = 59; a header
    // that needs 70 then wins below.
    const int cellNeed =
        fontMetrics().horizontalAdvance(QLatin1String(kWidestNumber)) + cellMargin + 4;
    QHeaderView* header = horizontalHeader();
    const int headerMargin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
                             style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + 4;
    for (int column : {int(ResultListModel::NumberColumn), int(ResultListModel::LengthColumn),
                       int(ResultListModel::UniquenessColumn)}) {
        const QString title = model()->headerData(column, Qt::Horizontal).toString();
        const int headerNeed = header->fontMetrics().horizontalAdvance(title) + headerMargin;
        setColumnWidth(column, std::max(cellNeed, headerNeed));
    }
}

void CColoredListCtrl::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        FitNumberColumns();
}

void CColoredListCtrl::keyPressEvent(QKeyEvent* event) {
    // The mask drops flags such as the keypad's, so Ctrl+Insert on the keypad still matches, while
    // Ctrl+Shift+C fails the comparison and goes to the base class.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (modifiers == Qt::ControlModifier) {
        int command = 0;
        switch (event->key()) {
        case Qt::Key_A:
            command = Cmd::kSelectAll;
            break;
        case Qt::Key_C:
        case Qt::Key_Insert:
            command = Cmd::kCopySelected;
            break;
        case Qt::Key_S:
            command = Cmd::kSaveSelected;
            break;
        case Qt::Key_D:
            command = Cmd::kSaveSelectedToFiles;
            break;
        default:
            break;
        }
        // Returning here keeps the base class from handling the key as well: QTableView has its
        // own select all and copy.
        if (command != 0) {
            emit commandKey(command);
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void CColoredListCtrl::contextMenuEvent(QContextMenuEvent* event) {
    emit contextMenuRequested(event->globalPos());
    event->accept();
}
