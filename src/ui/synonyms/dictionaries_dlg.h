#pragma once
// "Словари": which of the seven synonym sources are used, the paths of the
// five user dictionaries with their status, and "Редактировать..." that
// opens a dictionary in the desktop's editor. The compact view hides user
// dictionaries 3 to 5.

#include "synonyms/dictionary_source.h"
#include "ui/kit/stored_settings.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

// The hint shown before a dictionary file is opened for editing.
class CPreEditSynonymsFileDlg final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CPreEditSynonymsFileDlg)

public:
    explicit CPreEditSynonymsFileDlg(QWidget* parent = nullptr);
    bool DontShowAgain() const;

private:
    QCheckBox* m_dontShow = nullptr;
};

class CDictionariesDlg final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDictionariesDlg)

public:
    // Edits `settings` (committed on "Ok"); writes them to the settings
    // store when the dialog goes away.
    CDictionariesDlg(SynonymsSettings& settings, std::string recentPath, QWidget* parent = nullptr);
    ~CDictionariesDlg() override;

    struct Row {
        QCheckBox* check = nullptr;
        QLineEdit* path = nullptr;
        QToolButton* browse = nullptr;
        QPushButton* edit = nullptr;
        QLabel* status = nullptr;
    };
    const Row& RowAt(int source) const { return m_rows[static_cast<size_t>(source)]; }
    const DictionarySource& Source(int source) const {
        return m_sources[static_cast<size_t>(source)];
    }
    bool IsCompact() const { return m_compact; }
    QPushButton* MoreLessButton() const { return m_moreLess; }
    QCheckBox* WordFormsCheck() const { return m_wordForms; }
    QSpinBox* GroupSizeBox() const { return m_groupSize; }

    // Who picks a file for a path field, and who opens a file for editing
    // (the file dialog and the desktop unless a test says otherwise).
    void SetFileChooser(std::function<QString()> chooser) { m_choose = std::move(chooser); }
    void SetFileOpener(std::function<bool(const QString&)> opener) { m_open = std::move(opener); }

    // Row events.
    void OnCheckClicked(int source);
    void OnPathTyped(int source);
    void SetPathByBrowsing(int source, const QString& path);
    void EditFile(int source);
    void ToggleView();

    void accept() override;

private:
    void Examine(int source);
    void ShowStatus(int source);
    void SetCompact(bool compact);
    bool UserRowsThreeToFiveTicked() const;

    SynonymsSettings& m_settings;
    DictionarySources m_sources;
    std::array<Row, kSourceCount> m_rows;
    QGroupBox* m_userGroup = nullptr;
    QPushButton* m_moreLess = nullptr;
    QCheckBox* m_wordForms = nullptr;
    QSpinBox* m_groupSize = nullptr;
    bool m_compact = false;
    int m_preEdit = 1;
    std::function<QString()> m_choose;
    std::function<bool(const QString&)> m_open;
};
