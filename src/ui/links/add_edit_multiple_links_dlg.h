#pragma once
// The dialog for many links at once, one link line per line, without a
// length limit. "Ok" takes every non-empty trimmed line (at most 4095
// characters of each); "Отмена" clears the result.

#include "platform/text.h"

#include <QDialog>
#include <vector>

class QPlainTextEdit;
class QPushButton;

class CAddEditMultipleLinksDlg final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CAddEditMultipleLinksDlg)

public:
    static constexpr int kMaxLineLength = 4095;

    explicit CAddEditMultipleLinksDlg(QWidget* parent = nullptr);

    // Shows the given lines, each followed by a line break, and runs the
    // dialog. True on "Ok".
    bool Run(const QString& caption, const std::vector<Text>& lines);

    const std::vector<Text>& Lines() const { return m_lines; }

    QPlainTextEdit* Edit() const { return m_edit; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

    void accept() override;
    void reject() override;

private:
    QPlainTextEdit* m_edit;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    std::vector<Text> m_lines;
};
