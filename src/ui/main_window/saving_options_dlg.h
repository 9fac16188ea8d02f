#pragma once
// "Опции сохранения": the separator written after every saved result, the
// encoding of result files and the automatic saving after each run (folder, project subfolder, one
// file or one file per result, file name format). "Ok" checks the folder and the format before it
// closes; the caller stores the options it then holds.

#include "output/saving_options.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CSavingOptionsDlg final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CSavingOptionsDlg)

public:
    CSavingOptionsDlg(const SavingOptions& options, QWidget* parent = nullptr);

    // The options as confirmed with "Ok".
    const SavingOptions& Options() const { return m_options; }

    QLineEdit* SeparatorEdit() const { return m_separator; }
    QCheckBox* AutoSaveCheck() const { return m_autoSave; }
    QLineEdit* FolderEdit() const { return m_folder; }
    QCheckBox* SubfolderCheck() const { return m_subfolder; }
    QRadioButton* OneFileButton() const { return m_oneFile; }
    QRadioButton* ManyFilesButton() const { return m_manyFiles; }
    QLineEdit* FormatEdit() const { return m_format; }
    // "Кодировка файлов:": Windows-1251 (0) or UTF-8 (1).
    QComboBox* EncodingList() const { return m_encoding; }

    void accept() override;

private:
    void LoadSettings();
    SavingOptions ReadControls() const;
    void ApplyEnablingRules();
    void BrowseFolder();

    SavingOptions m_options;
    QLineEdit* m_separator;
    QCheckBox* m_autoSave;
    QLineEdit* m_folder;
    QPushButton* m_browse;
    QCheckBox* m_subfolder;
    QRadioButton* m_oneFile;
    QRadioButton* m_manyFiles;
    QLineEdit* m_format;
    QComboBox* m_encoding;
};
