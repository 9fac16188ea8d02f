/*
 * Edits one link in a modal dialog whose widgets are built once and refilled by each Run. Run
 * loads the boxes and blocks in exec; accept or reject then sets m_url, m_anchors and
 * m_coefficient before exec returns. The caller reads the three results after Run, and they stay
 * until the next accept or reject.
 */
#include "ui/links/add_edit_link_dlg.h"

#include "links/link_list_rows.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/ui_strings.h"
#include "ui/links/links_strings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// How much taller the anchors box grows while the coefficient is hidden.
constexpr int kAnchorsExtraHeight = 36;

} // namespace

CAddEditLinkDlg::CAddEditLinkDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(UiString(LinkIds::kLinkDialogTitle));
    auto* urlLabel = new QLabel(UiString(LinkIds::kUrlLabel), this);
    m_urlEdit = new QLineEdit(this);
    auto* anchorsLabel = new QLabel(UiString(LinkIds::kAnchorsLabel), this);
    m_anchorsEdit = new QPlainTextEdit(this);
    m_anchorsEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_anchorsEdit->setTabChangesFocus(true);
    m_coefficientLabel = new QLabel(UiString(LinkIds::kCoefficientLabel), this);
    m_coefficientEdit = new QLineEdit(this);
    m_ok = new QPushButton(UiString(Ids::kDialogOk), this);
    m_cancel = new QPushButton(UiString(Ids::kDialogCancel), this);
    m_ok->setDefault(true);

    // Room for six text lines plus 12 pixels. Run starts from this stored height each time, so the
    // extra height for a hidden coefficient does not add up over repeated runs.
    m_anchorsHeight = m_anchorsEdit->fontMetrics().lineSpacing() * 6 + 12;
    m_anchorsEdit->setFixedHeight(m_anchorsHeight);

    auto* coefficientRow = new QHBoxLayout;
    coefficientRow->addWidget(m_coefficientLabel);
    coefficientRow->addWidget(m_coefficientEdit, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(urlLabel);
    layout->addWidget(m_urlEdit);
    layout->addWidget(anchorsLabel);
    layout->addWidget(m_anchorsEdit);
    layout->addLayout(coefficientRow);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The dialog is held to its size hint, so it adapts when Run hides or shows the coefficient
    // row.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(420);
    // This width counts in the layout's size hint, which sets the fixed size of the dialog.
    m_urlEdit->setMinimumWidth(400);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool CAddEditLinkDlg::Run(const QString& caption, const Text& url, const std::vector<Text>& anchors,
                          const Text& coefficient, bool coefficientShown) {
    setWindowTitle(caption);
    m_urlEdit->setText(ToQString(url));
    QString anchorsText;
    for (const Text& anchor : anchors)
        anchorsText += ToQString(anchor) + QLatin1Char('\n');
    m_anchorsEdit->setPlainText(anchorsText);
    // The hidden field still carries the coefficient, so editing a link
    // while frequency properties are off keeps it.
    m_coefficientEdit->setText(ToQString(coefficient));
    m_coefficientEdit->setVisible(coefficientShown);
    m_coefficientLabel->setVisible(coefficientShown);
    m_anchorsEdit->setFixedHeight(m_anchorsHeight + (coefficientShown ? 0 : kAnchorsExtraHeight));
    m_urlEdit->setFocus();
    // Escape and the window's close button also end in reject, so they return false as well.
    return exec() == QDialog::Accepted;
}

// Overrides the slot that m_ok calls, so the boxes are read before QDialog::accept ends exec.
void CAddEditLinkDlg::accept() {
    m_url = ToText(m_urlEdit->text());
    m_anchors = TrimmedLines(ToText(m_anchorsEdit->toPlainText()), kMaxLineLength);
    m_coefficient = ToText(m_coefficientEdit->text());
    QDialog::accept();
}

// The dialog is reused, so clearing keeps the values of an earlier accepted run from being read
// after a cancelled one.
void CAddEditLinkDlg::reject() {
    m_url.clear();
    m_anchors.clear();
    m_coefficient.clear();
    QDialog::reject();
}
