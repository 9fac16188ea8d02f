/*
 * Edits a copy of the saving options, so the caller's record is not touched. LoadSettings fills
 * the controls from m_options, and ReadControls builds a new record from them. accept replaces
 * m_options only after that record passes validation, so after a cancel Options() still returns
 * what the constructor was given.
 */
#include "ui/main_window/saving_options_dlg.h"

#include "ui/kit/dialog_look.h"
#include "ui/kit/message_box.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/ui_strings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CSavingOptionsDlg::CSavingOptionsDlg(const SavingOptions& options, QWidget* parent)
    : QDialog(parent), m_options(options) {
    UseDialogFrame(this);
    setWindowTitle(UiString(Ids::kSavingCaption));

    auto* separatorGroup = new QGroupBox(UiString(Ids::kSavingSeparatorGroup), this);
    m_separator = new QLineEdit(separatorGroup);
    auto* separatorLayout = new QVBoxLayout(separatorGroup);
    separatorLayout->addWidget(m_separator);
    separatorLayout->addWidget(MakePlainLabel(UiString(Ids::kSavingSeparatorNote), separatorGroup));

    auto* autoGroup = new QGroupBox(UiString(Ids::kSavingAutoGroup), this);
    m_autoSave = new QCheckBox(UiString(Ids::kSavingAutoSave), autoGroup);
    m_folder = new QLineEdit(autoGroup);
    m_browse = new QPushButton(UiString(Ids::kSavingBrowse), autoGroup);
    m_subfolder = new QCheckBox(UiString(Ids::kSavingSubfolder), autoGroup);
    // Radio buttons with the same parent exclude each other, so the pair needs no button group.
    // Giving them different parents would break that.
    m_oneFile = new QRadioButton(UiString(Ids::kSavingOneFile), autoGroup);
    m_manyFiles = new QRadioButton(UiString(Ids::kSavingManyFiles), autoGroup);
    m_format = new QLineEdit(autoGroup);
    // The folder takes a row of its own across the group, so that a real
    // path is seen whole; the browse button keeps to its text.
    m_browse->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(m_browse);
    auto* autoLayout = new QGridLayout(autoGroup);
    autoLayout->addWidget(m_autoSave, 0, 0, 1, 2);
    autoLayout->addWidget(MakePlainLabel(UiString(Ids::kSavingTarget), autoGroup), 1, 0, 1, 2);
    autoLayout->addLayout(folderRow, 2, 0, 1, 2);
    autoLayout->addWidget(m_subfolder, 3, 0, 1, 2);
    autoLayout->addWidget(m_oneFile, 4, 0);
    autoLayout->addWidget(m_manyFiles, 4, 1);
    autoLayout->addWidget(MakePlainLabel(UiString(Ids::kSavingFormat), autoGroup), 5, 0);
    autoLayout->addWidget(m_format, 5, 1);
    autoLayout->setColumnStretch(1, 1);

    // The encoding applies to every save of results, by command or automatic.
    m_encoding = new QComboBox(this);
    // The positions are relied on elsewhere: LoadSettings and ReadControls take index 1 as UTF-8
    // and index 0 as Windows-1251.
    m_encoding->addItem(UiString(Ids::kEncodingCp1251));
    m_encoding->addItem(UiString(Ids::kEncodingUtf8));
    auto* encodingRow = new QHBoxLayout;
    encodingRow->addWidget(MakePlainLabel(UiString(Ids::kSavingEncoding), this));
    encodingRow->addWidget(m_encoding);
    encodingRow->addStretch(1);

    auto* ok = new QPushButton(UiString(Ids::kDialogOk), this);
    auto* cancel = new QPushButton(UiString(Ids::kDialogCancel), this);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(separatorGroup);
    layout->addWidget(autoGroup);
    layout->addLayout(encodingRow);
    layout->addLayout(buttons);
    setMinimumWidth(560);

    connect(m_autoSave, &QCheckBox::toggled, this, &CSavingOptionsDlg::ApplyEnablingRules);
    connect(m_browse, &QPushButton::clicked, this, &CSavingOptionsDlg::BrowseFolder);
    // accept is virtual, so this connection reaches the override below and its validation.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    LoadSettings();
}

// Must run after the controls are created and before the user can edit them, since it overwrites
// them.
void CSavingOptionsDlg::LoadSettings() {
    m_separator->setText(ToQString(m_options.Separator));
    m_autoSave->setChecked(m_options.AutoSave);
    m_folder->setText(ToQString(m_options.TargetFolder));
    m_subfolder->setChecked(m_options.ProjectNameSubfolders);
    // Both buttons are set from the one flag, so exactly one of them ends up checked.
    m_oneFile->setChecked(!m_options.ToMultipleFiles);
    m_manyFiles->setChecked(m_options.ToMultipleFiles);
    m_format->setText(ToQString(m_options.FileNameFormat));
    m_encoding->setCurrentIndex(m_options.Encoding == TextEncoding::Utf8 ? 1 : 0);
    // Called directly because a check box that starts unchecked and is set to unchecked emits no
    // toggled signal, which would leave the automatic saving controls enabled.
    ApplyEnablingRules();
}

// The separator and the encoding are left out, as they do not depend on automatic saving. Disabled
// controls keep their contents, so switching the box off and on again loses nothing.
void CSavingOptionsDlg::ApplyEnablingRules() {
    const bool on = m_autoSave->isChecked();
    // The list type is spelled out because the pointers have different classes, and the compiler
    // could not deduce a common one.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_folder, m_browse, m_subfolder,
                                                           m_oneFile, m_manyFiles, m_format})
        widget->setEnabled(on);
}

void CSavingOptionsDlg::BrowseFolder() {
    // Opens at the folder now in the box. A cancelled choice returns an empty string, and the old
    // path then stays.
    const QString folder = QFileDialog::getExistingDirectory(this, QString(), m_folder->text());
    if (!folder.isEmpty())
        m_folder->setText(folder);
}

// Starts from a default record and not from m_options. A new option therefore needs a line here as
// well as in LoadSettings, or "Ok" would reset it to its default.
SavingOptions CSavingOptionsDlg::ReadControls() const {
    SavingOptions options;
    options.Separator = ToText(m_separator->text());
    options.AutoSave = m_autoSave->isChecked();
    options.TargetFolder = ToText(m_folder->text());
    options.ProjectNameSubfolders = m_subfolder->isChecked();
    options.ToMultipleFiles = m_manyFiles->isChecked();
    options.FileNameFormat = ToText(m_format->text());
    options.Encoding = m_encoding->currentIndex() == 1 ? TextEncoding::Utf8 : TextEncoding::Cp1251;
    return options;
}

void CSavingOptionsDlg::accept() {
    const SavingOptions options = ReadControls();
    // The result is a string number for the warning, with 0 meaning that the options are accepted.
    // On a warning the method returns before QDialog::accept, so the dialog stays open with the
    // entries intact and m_options unchanged.
    if (const int message = ValidateSavingOptions(options); message != 0) {
        ShowWarning(this, UiString(message));
        return;
    }
    // Stored before QDialog::accept, which closes the dialog and emits accepted, so code that
    // reacts to it already reads the new options.
    m_options = options;
    QDialog::accept();
}
