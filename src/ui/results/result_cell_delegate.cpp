/*
 * Picks a cell's background from its column and whether its row is even.
 */
#include "ui/results/result_cell_delegate.h"

#include "ui/kit/result_list_model.h"

QColor CResultCellDelegate::Background(int row, int column) {
    if (column != ResultListModel::TextColumn)
        return QColor(212, 229, 237);
    return row % 2 == 0 ? QColor(Qt::white) : QColor(233, 242, 246);
}

void CResultCellDelegate::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // Set after the base call, which fills the option from the model and could otherwise replace
    // this brush.
    option->backgroundBrush = Background(index.row(), index.column());
}
