/*
 * Edits a list of link lines as plain text in one modal dialog. Run joins the given lines into the
 * box and blocks in exec; accept then splits the box into m_lines, while reject empties it. The
 * caller reads m_lines after Run returns.
 */
#include "ui/links/add_edit_multiple_links_dlg.h"

#include "links/link_list_rows.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/ui_strings.h"
#include "ui/links/links_strings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CAddEditMultipleLinksDlg::CAddEditMultipleLinksDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(UiString(LinkIds::kLinksDialogTitle));
    auto* note = new QLabel(UiString(LinkIds::kLinksDialogNote), this);
    m_edit = new QPlainTextEdit(this);
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_edit->setTabChangesFocus(true);
    m_ok = new QPushButton(UiString(Ids::kDialogOk), this);
    m_cancel = new QPushButton(UiString(Ids::kDialogCancel), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(m_edit, 1);
    layout->addLayout(buttons);
    resize(560, 380);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool CAddEditMultipleLinksDlg::Run(const QString& caption, const std::vector<Text>& lines) {
    setWindowTitle(caption);
    // The lines are joined as Text first, so the conversion to QString happens once for the whole
    // list.
    Text text;
    for (const Text& line : lines) {
        text += line;
        text += u'\n';
    }
    m_edit->setPlainText(ToQString(text));
    m_edit->setFocus();
    // Escape and the window's close button go through reject and return false too.
    return exec() == QDialog::Accepted;
}

void CAddEditMultipleLinksDlg::accept() {
    m_lines = TrimmedLines(ToText(m_edit->toPlainText()), kMaxLineLength);
    QDialog::accept();
}

void CAddEditMultipleLinksDlg::reject() {
    // Without this, the lines of an earlier accepted run would still be there after a cancelled
    // one.
    m_lines.clear();
    QDialog::reject();
}
