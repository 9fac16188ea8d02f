#pragma once
// The result list: a table over the result model with whole-row, multiple
// selection, coloured cells, the "Tahoma" font and rows of one height, so
// that hundreds of thousands of rows scroll without measuring each one.
// The "#" and "Длина" columns are as wide as their widest value in the
// list's font; the text column takes the rest of the width and is elided,
// so the list never scrolls sideways and the numbers stay in sight.

#include <QTableView>

class ResultListModel;

class CColoredListCtrl final : public QTableView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CColoredListCtrl)

public:
    CColoredListCtrl(ResultListModel* model, QWidget* parent = nullptr);

    // The widest value of the number and length columns: seven digits.
    static constexpr const char* kWidestNumber = "9999999";

signals:
    // A list key that stands for a page command (Ctrl+A, Ctrl+C, Ctrl+S,
    // Ctrl+D), for when no window shortcut took it first.
    void commandKey(int commandId);
    void contextMenuRequested(const QPoint& globalPos);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FitNumberColumns();
};
