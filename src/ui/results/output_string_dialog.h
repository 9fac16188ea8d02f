#pragma once
// The result viewer: one result of the list at a time, with "Следующий"
// and "Предыдущий" to step through the list. Its text field may be edited,
// but nothing goes back to the list. The dialog remembers its place and size
// in the settings store. Modal; user-interface thread only.

#include <QDialog>

class QPushButton;
class QTextEdit;
class ResultListModel;

class COutputStringDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(COutputStringDialog)

public:
    COutputStringDialog(const ResultListModel* model, int row, QWidget* parent = nullptr);

    int Row() const { return m_row; }
    void ShowNext();
    void ShowPrevious();

    QPushButton* NextButton() const { return m_next; }
    QPushButton* PreviousButton() const { return m_previous; }
    QTextEdit* TextField() const { return m_text; }

    // The default size when no place is stored.
    static constexpr QSize kResourceSize{620, 420};

    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowRow(int row);
    void UpdateButtons();
    void RestorePlace();
    void ShowTextMenu(const QPoint& at);

    const ResultListModel* m_model;
    int m_row = 0;
    QPushButton* m_next = nullptr;
    QPushButton* m_previous = nullptr;
    QTextEdit* m_text = nullptr;
};
