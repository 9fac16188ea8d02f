#pragma once
// The dialog for one link: the URL, the anchors one per line and, while the
// group's frequency properties are on, the coefficient. The page keeps one
// and reuses it for every add and edit.
//
// "Ok" takes every non-empty trimmed line of the anchors box (at most 4095
// characters of each) as an anchor, and the URL and coefficient as typed.
// "Отмена" clears all three.

#include "platform/text.h"

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CAddEditLinkDlg final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CAddEditLinkDlg)

public:
    static constexpr int kMaxLineLength = 4095;

    explicit CAddEditLinkDlg(QWidget* parent = nullptr);

    // Fills the boxes (each anchor followed by a line break), shows or hides
    // the coefficient field and runs the dialog. True on "Ok".
    bool Run(const QString& caption, const Text& url, const std::vector<Text>& anchors,
             const Text& coefficient, bool coefficientShown);

    const Text& Url() const { return m_url; }
    const std::vector<Text>& Anchors() const { return m_anchors; }
    const Text& Coefficient() const { return m_coefficient; }

    QLineEdit* UrlEdit() const { return m_urlEdit; }
    QPlainTextEdit* AnchorsEdit() const { return m_anchorsEdit; }
    QLineEdit* CoefficientEdit() const { return m_coefficientEdit; }
    QLabel* CoefficientLabel() const { return m_coefficientLabel; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

    void accept() override;
    void reject() override;

private:
    QLineEdit* m_urlEdit;
    QPlainTextEdit* m_anchorsEdit;
    QLabel* m_coefficientLabel;
    QLineEdit* m_coefficientEdit;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    int m_anchorsHeight = 0;

    Text m_url;
    std::vector<Text> m_anchors;
    Text m_coefficient;
};
