#include "ui/results/colored_list_ctrl.h"

#include "ui/command_ids.h"
#include "ui/editor/template_formats.h"
#include "ui/result_list_model.h"
#include "ui/results/result_cell_delegate.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>

CColoredListCtrl::CColoredListCtrl(ResultListModel* model, QWidget* parent) : QTableView(parent) {
    setModel(model);
    setItemDelegate(new CResultCellDelegate(this));
    setFont(EditorFont());
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setShowGrid(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setColumnWidth(ResultListModel::NumberColumn, 50);
    setColumnWidth(ResultListModel::LengthColumn, 65);
    setColumnWidth(ResultListModel::TextColumn, 600);
}

void CColoredListCtrl::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    // The text column starts as wide as the list plus 200 pixels.
    if (!m_textWidthSet) {
        m_textWidthSet = true;
        setColumnWidth(ResultListModel::TextColumn, viewport()->width() + 200);
    }
}

void CColoredListCtrl::keyPressEvent(QKeyEvent* event) {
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
