#pragma once
// Paints the cell backgrounds of the result list: the number and length
// columns in one colour, the text column striped white and light blue.

#include <QStyledItemDelegate>

class CResultCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CResultCellDelegate)

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The background of a cell at `row`, `column`.
    static QColor Background(int row, int column);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
