/*
 * Shows the autocorrection switches as check boxes and writes them back to the caller's record on
 * acceptance. Flags travel as an array in both directions, and position i means the same rule in
 * the array, in m_checks and in the captions.
 */
#include "ui/main_window/string_handling_options.h"

#include "postprocess/autocorrection_options.h"
#include "ui/kit/dialog_look.h"
#include "ui/kit/ui_strings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// The header only forward-declares the options type and so writes the array size as 9. This ties
// that number to kCount.
static_assert(AutoCorrectionOptions::kCount == 9);

CStringHandlingOptions::CStringHandlingOptions(AutoCorrectionOptions& options, QWidget* parent)
    : QDialog(parent), m_options(options) {
    UseDialogFrame(this);
    setWindowTitle(UiString(Ids::kAutoCorrectionCaption));
    auto* layout = new QVBoxLayout(this);
    for (size_t i = 0; i < m_checks.size(); ++i) {
        // Captions are found by offset, so check box 3 uses kAutoCorrectionRule0 + 3. The string
        // numbers must stay consecutive and in the order of ToArray.
        m_checks[i] = new QCheckBox(UiString(Ids::kAutoCorrectionRule0 + int(i)), this);
        layout->addWidget(m_checks[i]);
    }
    auto* ok = new QPushButton(UiString(Ids::kDialogOk), this);
    auto* cancel = new QPushButton(UiString(Ids::kDialogCancel), this);
    ok->setDefault(true);
    ok->setObjectName(QStringLiteral("okButton"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // Keeps the dialog at the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    LoadSettings();
}

void CStringHandlingOptions::LoadSettings() {
    const auto flags = m_options.ToArray();
    for (size_t i = 0; i < m_checks.size(); ++i)
        m_checks[i]->setChecked(flags[i]);
}

void CStringHandlingOptions::SaveSettings() {
    std::array<bool, AutoCorrectionOptions::kCount> flags{};
    for (size_t i = 0; i < m_checks.size(); ++i)
        flags[i] = m_checks[i]->isChecked();
    // Replaces the whole record at once, through the reference to the caller's options.
    m_options = AutoCorrectionOptions::FromArray(flags);
}

void CStringHandlingOptions::accept() {
    // Saving comes first, so the record is up to date when exec returns to the caller.
    SaveSettings();
    QDialog::accept();
}
