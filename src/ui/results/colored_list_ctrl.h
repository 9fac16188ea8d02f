#pragma once
// The result list: a table over the result model with whole-row, multiple
// selection, coloured cells, the "Tahoma" font and rows of one height, so
// that hundreds of thousands of rows scroll without measuring each one.

#include <QTableView>

class ResultListModel;

class CColoredListCtrl final : public QTableView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CColoredListCtrl)

public:
    CColoredListCtrl(ResultListModel* model, QWidget* parent = nullptr);

signals:
    // A list key that stands for a page command (Ctrl+A, Ctrl+C, Ctrl+S,
    // Ctrl+D), for when no window shortcut took it first.
    void commandKey(int commandId);
    void contextMenuRequested(const QPoint& globalPos);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_textWidthSet = false;
};
