/*
 * Creates the widgets for one options record and carries values between the two. A caller
 * constructs the object, places it with AddTo, fills it with Show and reads it back with Store.
 * Signal connections made in the constructor let the fields follow the user's choice of method.
 */
#include "ui/kit/similarity_option_controls.h"

#include "ui/kit/dialog_look.h"
#include "ui/kit/two_digit_edit.h"
#include "ui/kit/ui_strings.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

SimilarityOptionControls::SimilarityOptionControls(QWidget* parent)
    : Exact(new QRadioButton(UiString(Ids::kDeletingExact), parent)),
      Shingles(new QRadioButton(UiString(Ids::kDeletingShingles), parent)),
      ShingleLength(MakeTwoDigitEdit(parent)), Percent(MakeTwoDigitEdit(parent)),
      m_numbers(new QGridLayout) {
    m_numbers->setContentsMargins(20, 0, 0, 0);
    m_numbers->addWidget(MakePlainLabel(UiString(Ids::kDeletingShingleLength), parent), 0, 0);
    m_numbers->addWidget(ShingleLength, 0, 1);
    m_numbers->addWidget(MakePlainLabel(UiString(Ids::kDeletingPercent), parent), 1, 0);
    m_numbers->addWidget(Percent, 1, 1);
    // The empty third column takes the spare width, so the fields stay beside their labels.
    m_numbers->setColumnStretch(2, 1);
    QObject::connect(Shingles, &QRadioButton::toggled, ShingleLength, &QWidget::setEnabled);
    QObject::connect(Shingles, &QRadioButton::toggled, Percent, &QWidget::setEnabled);
}

void SimilarityOptionControls::AddTo(QVBoxLayout* layout) const {
    layout->addWidget(Exact);
    layout->addWidget(Shingles);
    // Gives m_numbers its owner, which it lacks until now, so AddTo is meant to be called once.
    layout->addLayout(m_numbers);
}

void SimilarityOptionControls::Show(const SimilarityOptions& options) const {
    const bool shingles = options.RemoveOption == RemoveMethod::Shingles;
    Exact->setChecked(!shingles);
    Shingles->setChecked(shingles);
    ShingleLength->setText(QString::number(options.ShingleLength));
    Percent->setText(QString::number(options.AllowedPercentOfSimilarity));
    // toggled() fires only on a change: if Shingles was unchecked all along, the fields would stay
    // enabled without these two calls.
    ShingleLength->setEnabled(shingles);
    Percent->setEnabled(shingles);
}

// The numbers are stored under either method, so choosing exact matches does not lose them.
void SimilarityOptionControls::Store(SimilarityOptions& options) const {
    if (const auto length = PositiveNumber(ShingleLength))
        options.ShingleLength = *length;
    if (const auto percent = PositiveNumber(Percent))
        options.AllowedPercentOfSimilarity = *percent;
    options.RemoveOption =
        Shingles->isChecked() ? RemoveMethod::Shingles : RemoveMethod::ExactMatches;
}
