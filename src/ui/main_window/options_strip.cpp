/*
 * Builds the settings strip and carries values between its controls and a GenerationSettings
 * record. The constructor creates and lays out the controls, connects them and loads the record it
 * was given. Edits in the strip stay in the controls until a caller runs ReadSettingsFromStrip,
 * while the two option dialogs work on m_settings directly. The wish for no maximum length has a
 * shown and a stored word, so the To box is read and written through a pair of converters. Each
 * resize goes to ArrangeGroups, which picks one of three arrangements by measuring the groups.
 */
#include "ui/main_window/options_strip.h"

#include "records/generation_settings.h"
#include "ui/kit/dialog_look.h"
#include "ui/kit/number_edit.h"
#include "ui/kit/numerical_combo_box.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/ui_strings.h"
#include "ui/main_window/deleting_options_dlg.h"
#include "ui/main_window/string_handling_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace {

// The maximum box shows the stored word for no maximum in Russian; the
// settings and the project file keep the stored word.
QString ShownMaximum(const Text& stored) {
    // A text other than the stored word passes through unchanged, so "200" is shown as "200".
    return stored == kUnlimitedLengthText ? UiString(Ids::kStripUnlimited) : ToQString(stored);
}

// The inverse of ShownMaximum. Reading the To box without it would put the interface word into the
// record, where ShownMaximum would no longer recognise it.
QString StoredMaximum(const QString& shown) {
    return shown == UiString(Ids::kStripUnlimited) ? ToQString(kUnlimitedLengthText) : shown;
}

} // namespace

// The general controls and m_generalLayout must exist before PlaceGeneralControls adds the one to
// the other. The record is loaded last, when each control and its enabling connection is in place.
COptionsDialogP1::COptionsDialogP1(GenerationSettings& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings) {
    const QString max = UiString(Ids::kStripMax);
    const QString unlimited = UiString(Ids::kStripUnlimited);

    auto* textGroup = m_textGroup = new QGroupBox(UiString(Ids::kStripTextGroup), this);
    m_lengthCheck = new QCheckBox(UiString(Ids::kStripLengthFrom), textGroup);
    m_fromBox =
        new CNumericalComboBox({QStringLiteral("0"), QStringLiteral("50"), QStringLiteral("100"),
                                QStringLiteral("200"), QStringLiteral("500")},
                               textGroup);
    auto* toLabel = MakePlainLabel(UiString(Ids::kStripLengthTo), textGroup);
    // The item order matters: an empty stored text selects the first item, which here means no
    // maximum, while in the From box it means 0.
    m_toBox = new CNumericalComboBox({unlimited, QStringLiteral("50"), QStringLiteral("100"),
                                      QStringLiteral("200"), QStringLiteral("500")},
                                     textGroup);
    m_autoCorrectionCheck = new QCheckBox(UiString(Ids::kStripAutoCorrection), textGroup);
    m_autoCorrectionOptions = new QPushButton(UiString(Ids::kStripOptions), textGroup);

    auto* textLayout = new QGridLayout(textGroup);
    textLayout->addWidget(m_lengthCheck, 0, 0);
    textLayout->addWidget(m_fromBox, 0, 1);
    textLayout->addWidget(toLabel, 0, 2);
    textLayout->addWidget(m_toBox, 0, 3);
    textLayout->addWidget(m_autoCorrectionCheck, 1, 0);
    textLayout->addWidget(m_autoCorrectionOptions, 1, 1);
    textLayout->setColumnStretch(4, 1);

    auto* generalGroup = m_generalGroup = new QGroupBox(UiString(Ids::kStripGeneralGroup), this);
    m_countLabel = MakePlainLabel(UiString(Ids::kStripVersionCount), generalGroup);
    m_countBox = new CNumericalComboBox({max, QStringLiteral("50"), QStringLiteral("100"),
                                         QStringLiteral("500"), QStringLiteral("1000"),
                                         QStringLiteral("10000")},
                                        generalGroup);
    m_typeLabel = MakePlainLabel(UiString(Ids::kStripGenerationType), generalGroup);
    m_typeBox = new QComboBox(generalGroup);
    // The item order is fixed by WriteSettingsToStrip, which selects index 0 for GenerationType 0
    // and index 1 otherwise.
    m_typeBox->addItems({UiString(Ids::kStripInOrder), UiString(Ids::kStripRandom)});
    m_skipSimilarCheck = new QCheckBox(UiString(Ids::kStripSkipSimilar), generalGroup);
    m_deletingOptions = new QPushButton(UiString(Ids::kStripOptions), generalGroup);
    m_insertLinksCheck = new QCheckBox(UiString(Ids::kStripInsertLinks), generalGroup);

    m_generalLayout = new QGridLayout(generalGroup);
    // Column 4 holds no control in either placement. It takes the spare width, so the controls
    // stay together on the left.
    m_generalLayout->setColumnStretch(4, 1);
    PlaceGeneralControls(false);

    // A plain QBoxLayout rather than a QHBoxLayout, because ArrangeGroups turns it between a row
    // and a column.
    m_groupsLayout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_groupsLayout->setContentsMargins(0, 0, 0, 0);
    m_groupsLayout->addWidget(textGroup, 1);
    m_groupsLayout->addWidget(generalGroup, 1);

    // Number boxes are wide enough for seven digits (the count takes up to
    // 9 999 999 variants) and for their longest item, however narrow the
    // window.
    for (CNumericalComboBox* box : {m_fromBox, m_toBox, m_countBox}) {
        box->setMinimumContentsLength(9);
        box->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    }
    // Tight margins keep the strip low, for the editor's lines above it.
    for (QGridLayout* grid : {textLayout, m_generalLayout}) {
        grid->setContentsMargins(8, 4, 8, 4);
        grid->setVerticalSpacing(2);
    }
    m_countBox->NumberEdit()->SetMaxDigits(kCountDigits);

    // toggled also fires when code changes a check box, so the dependent controls follow a loaded
    // project as well as a click.
    connect(m_lengthCheck, &QCheckBox::toggled, this, &COptionsDialogP1::ApplyEnablingRules);
    connect(m_autoCorrectionCheck, &QCheckBox::toggled, this,
            &COptionsDialogP1::ApplyEnablingRules);
    connect(m_skipSimilarCheck, &QCheckBox::toggled, this, &COptionsDialogP1::ApplyEnablingRules);
    // clicked, unlike toggled, is not emitted by setChecked. That keeps WriteSettingsToStrip from
    // raising insertLinksToggled.
    connect(m_insertLinksCheck, &QCheckBox::clicked, this, &COptionsDialogP1::insertLinksToggled);
    connect(m_autoCorrectionOptions, &QPushButton::clicked, this,
            &COptionsDialogP1::OpenAutoCorrectionOptions);
    connect(m_deletingOptions, &QPushButton::clicked, this, &COptionsDialogP1::OpenDeletingOptions);

    WriteSettingsToStrip(m_settings);
}

void COptionsDialogP1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ArrangeGroups(event->size().width());
}

// Adding a widget that already sits in the grid moves it, so the method can switch placements at
// any time without removing anything first. For example, the type label goes from row 0, column 2
// to row 1, column 0 when compact, and its box from column 3 to column 1.
void COptionsDialogP1::PlaceGeneralControls(bool compact) {
    m_generalCompact = compact;
    QGridLayout* grid = m_generalLayout;
    grid->addWidget(m_countLabel, 0, 0);
    grid->addWidget(m_countBox, 0, 1);
    grid->addWidget(m_typeLabel, compact ? 1 : 0, compact ? 0 : 2);
    grid->addWidget(m_typeBox, compact ? 1 : 0, compact ? 1 : 3);
    grid->addWidget(m_skipSimilarCheck, compact ? 2 : 1, 0);
    grid->addWidget(m_deletingOptions, compact ? 2 : 1, 1);
    if (compact)
        grid->addWidget(m_insertLinksCheck, 3, 0, 1, 2);
    else
        grid->addWidget(m_insertLinksCheck, 1, 2, 1, 2);
}

// Suppose the groups need 900 pixels with the wide placement and 600 with the compact one. A width
// of 1000 gives the wide placement side by side, 700 the compact one side by side, and 500 the
// compact one stacked. A width equal to the need counts as fitting.
void COptionsDialogP1::ArrangeGroups(int width) {
    // Side by side as two rows each when that fits; on a narrower window
    // side by side still, the general settings as four short rows, so that
    // the editor above keeps its lines; stacked only when even that does
    // not fit.
    const auto sideBySideWidth = [this] {
        // Drops the cached size hint, so that the sum reflects the placement made just before and
        // not the previous one.
        m_generalLayout->invalidate();
        return m_textGroup->sizeHint().width() + m_groupsLayout->spacing() +
               m_generalGroup->sizeHint().width();
    };
    // The wide placement has to be in force when it is measured. Otherwise a strip that was once
    // compact would compare itself with the compact width and never return to two rows.
    if (m_generalCompact)
        PlaceGeneralControls(false);
    if (width < sideBySideWidth())
        PlaceGeneralControls(true);
    // Measured again, since the compact placement may have just reduced the width needed.
    const QBoxLayout::Direction direction =
        width >= sideBySideWidth() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_groupsLayout->direction() != direction)
        m_groupsLayout->setDirection(direction);
}

// Depends only on the current check boxes, so it may be called at any moment. Disabled controls
// keep their values, and ReadSettingsFromStrip still stores them.
void COptionsDialogP1::ApplyEnablingRules() {
    m_fromBox->setEnabled(m_lengthCheck->isChecked());
    m_toBox->setEnabled(m_lengthCheck->isChecked());
    m_autoCorrectionOptions->setEnabled(m_autoCorrectionCheck->isChecked());
    m_deletingOptions->setEnabled(m_skipSimilarCheck->isChecked());
}

void COptionsDialogP1::ReadSettingsFromStrip(GenerationSettings& settings) const {
    settings.AllowedLength = m_lengthCheck->isChecked();
    settings.AllowedLengthFrom = ToText(m_fromBox->Text());
    settings.AllowedLengthTo = ToText(StoredMaximum(m_toBox->Text()));
    settings.EnableAutoCorrection = m_autoCorrectionCheck->isChecked();
    // The count has no converter like the To box: its text, the word of the first item included,
    // goes into the record as shown.
    settings.VersionCount = ToText(m_countBox->Text());
    settings.SkipSimilarVersion = m_skipSimilarCheck->isChecked();
    // A text that matches neither item leaves GenerationType as it was.
    const QString type = m_typeBox->currentText();
    if (type == UiString(Ids::kStripInOrder))
        settings.GenerationType = 0;
    else if (type == UiString(Ids::kStripRandom))
        settings.GenerationType = 1;
    settings.InsertLinks = m_insertLinksCheck->isChecked();
}

void COptionsDialogP1::WriteSettingsToStrip(const GenerationSettings& settings) {
    m_lengthCheck->setChecked(settings.AllowedLength);
    m_fromBox->SetText(ToQString(settings.AllowedLengthFrom));
    m_toBox->SetText(ShownMaximum(settings.AllowedLengthTo));
    m_autoCorrectionCheck->setChecked(settings.EnableAutoCorrection);
    m_countBox->SetText(ToQString(settings.VersionCount));
    m_skipSimilarCheck->setChecked(settings.SkipSimilarVersion);
    m_typeBox->setCurrentIndex(settings.GenerationType == 0 ? 0 : 1);
    m_insertLinksCheck->setChecked(settings.InsertLinks);
    // Needed even though toggled is connected: setChecked emits nothing when the state stays the
    // same. In a new strip with the length limit off, the two length boxes would otherwise remain
    // enabled.
    ApplyEnablingRules();
}

// Changes the visible boxes as well as returning their texts, so the user sees the values being
// checked. An empty From box beside the no-maximum item gives "0" and the stored word.
std::pair<QString, QString> COptionsDialogP1::TakeLengthBoxTexts() {
    for (CNumericalComboBox* box : {m_fromBox, m_toBox})
        if (box->Text().isEmpty())
            box->SetText(QStringLiteral("0"));
    return {m_fromBox->Text(), StoredMaximum(m_toBox->Text())};
}

// exec returns once the dialog is closed. Its result is not needed, because the dialog writes to
// m_settings.AutoCorrection itself when accepted.
void COptionsDialogP1::OpenAutoCorrectionOptions() {
    CStringHandlingOptions dialog(m_settings.AutoCorrection, window());
    dialog.exec();
}

void COptionsDialogP1::OpenDeletingOptions() {
    CDeletingOptionsDlg dialog(m_settings.DeletingSimilarVersionsOptions,
                               CDeletingOptionsDlg::Mode::Options, window());
    dialog.exec();
}
