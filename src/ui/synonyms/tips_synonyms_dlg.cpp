/*
 * Shows the synonyms of a word as editable lines and turns the edited lines into replacement text.
 * The constructor fills the edit, Lines reads it back as a set, and Replace passes that set with
 * the stored word to MakeDialogGroup before the dialog closes.
 */
#include "ui/synonyms/tips_synonyms_dlg.h"

#include "synonyms/synonym_groups.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/ui_strings.h"
#include "ui/synonyms/synonyms_strings.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Counted in QChar units and applied before the conversion to Text, so two lines that differ only
// after unit 4095 become one entry.
constexpr int kMaxLineLength = 4095;

} // namespace

CTipsSynonymsDlg::CTipsSynonymsDlg(const Text& word, const TextSet& synonyms, QWidget* parent)
    : QDialog(parent), m_word(word) {
    setWindowTitle(UiString(SynonymStrings::kTipsTitle));
    auto* layout = new QVBoxLayout(this);
    m_edit = new QPlainTextEdit(this);
    QString lines;
    for (const auto& synonym : synonyms)
        lines += ToQString(synonym) + QLatin1Char('\n');
    m_edit->setPlainText(lines);
    layout->addWidget(m_edit);
    auto* buttons = new QHBoxLayout;
    m_replace = new QPushButton(UiString(SynonymStrings::kReplaceWithSynonyms), this);
    auto* close = new QPushButton(UiString(SynonymStrings::kClose), this);
    buttons->addStretch();
    buttons->addWidget(m_replace);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(m_replace, &QPushButton::clicked, this, &CTipsSynonymsDlg::Replace);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(320, 300);
}

TextSet CTipsSynonymsDlg::Lines() const {
    TextSet lines;
    for (const QString& line : m_edit->toPlainText().split(QLatin1Char('\n'))) {
        if (!line.isEmpty())
            lines.insert(ToText(line.left(kMaxLineLength)));
    }
    return lines;
}

void CTipsSynonymsDlg::Replace() {
    // m_group is set before accept, so it is ready once the dialog reports success.
    m_group = MakeDialogGroup(m_word, Lines());
    accept();
}
