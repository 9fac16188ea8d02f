#pragma once
// The edit field of the settings strip's number boxes: it takes only the
// digits 0-9 and Backspace, at most five characters unless set otherwise, and refuses pasting
// (keys, context menu, middle click and dropping). While it holds one of the
// words "Max" or "Без ограничений", a digit, Backspace or Delete first empties it,
// so the first digit typed replaces the word.
//
// Texts set by the program (a project's stored value) go in unchanged; the
// limits apply to typing only.

#include <QLineEdit>

class CNumberEdit final : public QLineEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CNumberEdit)

public:
    static constexpr int kMaxDigits = 5;

    explicit CNumberEdit(QWidget* parent = nullptr);

    // How many digits typing may leave in the field (kMaxDigits unless set).
    void SetMaxDigits(int digits) { m_maxDigits = digits; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool HoldsWord() const;
    void InsertDigit(const QString& digit);

    int m_maxDigits = kMaxDigits;
};
