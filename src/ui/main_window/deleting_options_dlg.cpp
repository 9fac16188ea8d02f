#include "ui/main_window/deleting_options_dlg.h"

#include "postprocess/similarity_options.h"
#include "ui/kit/dialog_look.h"
#include "ui/kit/two_digit_edit.h"
#include "ui/kit/ui_strings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CDeletingOptionsDlg::CDeletingOptionsDlg(SimilarityOptions& settings, Mode mode, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    UseDialogFrame(this);
    const bool deleteNow = mode == Mode::DeleteNow;
    setWindowTitle(
        UiString(deleteNow ? Ids::kDeletingCaptionDelete : Ids::kDeletingCaptionOptions));

    m_exact = new QRadioButton(UiString(Ids::kDeletingExact), this);
    m_shingles = new QRadioButton(UiString(Ids::kDeletingShingles), this);
    m_shingleLength = MakeTwoDigitEdit(this);
    m_percent = MakeTwoDigitEdit(this);
    auto* lengthLabel = MakePlainLabel(UiString(Ids::kDeletingShingleLength), this);
    auto* percentLabel = MakePlainLabel(UiString(Ids::kDeletingPercent), this);
    auto* note = MakePlainLabel(UiString(Ids::kDeletingHtmlNote), this);
    m_confirm =
        new QPushButton(UiString(deleteNow ? Ids::kDeletingDeleteButton : Ids::kDialogOk), this);
    auto* cancel = new QPushButton(UiString(Ids::kDialogCancel), this);
    m_confirm->setDefault(true);

    auto* numbers = new QGridLayout;
    numbers->setContentsMargins(20, 0, 0, 0);
    numbers->addWidget(lengthLabel, 0, 0);
    numbers->addWidget(m_shingleLength, 0, 1);
    numbers->addWidget(percentLabel, 1, 0);
    numbers->addWidget(m_percent, 1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_confirm);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_exact);
    layout->addWidget(m_shingles);
    layout->addLayout(numbers);
    layout->addWidget(note);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_shingles, &QRadioButton::toggled, this, &CDeletingOptionsDlg::ApplyEnablingRules);
    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    LoadSettings();
}

void CDeletingOptionsDlg::LoadSettings() {
    m_exact->setChecked(m_settings.RemoveOption == RemoveMethod::ExactMatches);
    m_shingles->setChecked(m_settings.RemoveOption == RemoveMethod::Shingles);
    m_shingleLength->setText(QString::number(m_settings.ShingleLength));
    m_percent->setText(QString::number(m_settings.AllowedPercentOfSimilarity));
    ApplyEnablingRules();
}

void CDeletingOptionsDlg::ApplyEnablingRules() {
    m_shingleLength->setEnabled(m_shingles->isChecked());
    m_percent->setEnabled(m_shingles->isChecked());
}

void CDeletingOptionsDlg::SaveSettings() {
    if (const auto length = PositiveNumber(m_shingleLength))
        m_settings.ShingleLength = *length;
    if (const auto percent = PositiveNumber(m_percent))
        m_settings.AllowedPercentOfSimilarity = *percent;
    m_settings.RemoveOption =
        m_shingles->isChecked() ? RemoveMethod::Shingles : RemoveMethod::ExactMatches;
}

void CDeletingOptionsDlg::accept() {
    SaveSettings();
    QDialog::accept();
}
