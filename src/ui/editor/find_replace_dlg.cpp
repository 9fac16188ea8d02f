/*
 * Builds either the find form or the replace form from one constructor flag, and turns button
 * clicks into signals that carry the current field values. Request() gathers the search options at
 * the moment of each click, so the receiver needs no access to the controls. Controls that belong
 * to one form stay null in the other, so code that reads them has to test first. UpdateButtons()
 * ties the action buttons to the search field.
 */
#include "ui/editor/find_replace_dlg.h"

#include "ui/editor/editor_strings.h"
#include "ui/kit/dialog_look.h"
#include "ui/kit/ui_strings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace EditorStrings;

CFindReplaceDlg::CFindReplaceDlg(bool replace, QWidget* parent)
    : QDialog(parent), m_replace(replace) {
    UseDialogFrame(this);
    setWindowTitle(UiString(replace ? kReplaceCaption : kFindCaption));
    setModal(false);
    // Closing destroys the dialog, so it must be created with new, and a plain pointer kept
    // elsewhere dangles after that.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* fields = new QGridLayout;
    m_what = new QLineEdit(this);
    auto* whatLabel = MakePlainLabel(UiString(kFindWhat), this);
    whatLabel->setBuddy(m_what);
    fields->addWidget(whatLabel, 0, 0);
    fields->addWidget(m_what, 0, 1);
    if (replace) {
        m_with = new QLineEdit(this);
        auto* withLabel = MakePlainLabel(UiString(kReplaceWith), this);
        withLabel->setBuddy(m_with);
        fields->addWidget(withLabel, 1, 0);
        fields->addWidget(m_with, 1, 1);
    }

    m_matchCase = new QCheckBox(UiString(kMatchCase), this);
    auto* options = new QHBoxLayout;
    options->addWidget(m_matchCase, 0, Qt::AlignBottom);
    if (!replace) {
        auto* direction = new QGroupBox(UiString(kDirection), this);
        auto* directionLayout = new QHBoxLayout(direction);
        m_up = new QRadioButton(UiString(kDirectionUp), direction);
        m_down = new QRadioButton(UiString(kDirectionDown), direction);
        // Radio buttons with one parent exclude each other, so Request() needs to read only this
        // one.
        m_down->setChecked(true);
        directionLayout->addWidget(m_up);
        directionLayout->addWidget(m_down);
        options->addStretch();
        options->addWidget(direction);
    }

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(options);
    left->addStretch();

    auto* buttons = new QVBoxLayout;
    m_findNext = new QPushButton(UiString(kFindNextButton), this);
    m_findNext->setDefault(true);
    buttons->addWidget(m_findNext);
    if (replace) {
        m_replaceButton = new QPushButton(UiString(kReplaceButton), this);
        m_replaceAll = new QPushButton(UiString(kReplaceAllButton), this);
        buttons->addWidget(m_replaceButton);
        buttons->addWidget(m_replaceAll);
    }
    auto* cancel = new QPushButton(UiString(kCancelButton), this);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    // The stretch gives extra width to the fields; the button column keeps its own.
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    connect(m_what, &QLineEdit::textChanged, this, &CFindReplaceDlg::UpdateButtons);
    connect(m_findNext, &QPushButton::clicked, this, [this] { emit findNext(Request()); });
    if (replace) {
        connect(m_replaceButton, &QPushButton::clicked, this,
                [this] { emit replaceOne(Request(), ReplaceText()); });
        connect(m_replaceAll, &QPushButton::clicked, this,
                [this] { emit replaceAll(Request(), ReplaceText()); });
    }
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    // No textChanged has come yet, so the buttons of the empty form are disabled here.
    UpdateButtons();
    resize(sizeHint().width() + 80, sizeHint().height());
}

// Setting a different search text emits textChanged, which refreshes the buttons. The text is
// selected so that typing replaces it. The find form ignores `with`.
void CFindReplaceDlg::SetTexts(const QString& what, const QString& with) {
    m_what->setText(what);
    m_what->selectAll();
    if (m_with)
        m_with->setText(with);
}

void CFindReplaceDlg::SetMatchCase(bool on) {
    m_matchCase->setChecked(on);
}

QString CFindReplaceDlg::FindText() const {
    return m_what->text();
}

QString CFindReplaceDlg::ReplaceText() const {
    return m_with ? m_with->text() : QString();
}

SearchRequest CFindReplaceDlg::Request() const {
    SearchRequest request;
    request.what = m_what->text();
    request.matchCase = m_matchCase->isChecked();
    // No radio buttons (the replace form) or "down" checked gives true; only "up" checked in the
    // find form gives false.
    request.down = m_down == nullptr || m_down->isChecked();
    return request;
}

void CFindReplaceDlg::UpdateButtons() {
    // The text is not trimmed, so a single space is enough to enable the buttons.
    const bool any = !m_what->text().isEmpty();
    m_findNext->setEnabled(any);
    // Both replace buttons are created together, so one test covers the two.
    if (m_replaceButton) {
        m_replaceButton->setEnabled(any);
        m_replaceAll->setEnabled(any);
    }
}
