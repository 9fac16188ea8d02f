#pragma once
// The settings strip below the template editor: the text options (length
// limits, autocorrection) and the general options (count, generation type,
// similar-variant filter, links) of the project. It shows and edits the
// main window's GenerationSettings; the two "Опции..." buttons open the
// autocorrection and deletion option dialogs on the same record.
//
// The two groups stand side by side when the strip is wide enough for both
// with every text whole, and one above the other when it is not (the main
// window at its minimum width).

#include <QWidget>
#include <utility>

struct GenerationSettings;
class CNumericalComboBox;
class QBoxLayout;
class QGridLayout;
class QLabel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

class COptionsDialogP1 final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(COptionsDialogP1)

public:
    // How many digits "Количество вариантов" takes (up to 9 999 999).
    static constexpr int kCountDigits = 7;

    // `settings` is the main window's record; it outlives the strip.
    COptionsDialogP1(GenerationSettings& settings, QWidget* parent = nullptr);

    // Copies the controls into the record: check boxes into the flags, the
    // three number boxes' texts into the text fields, the type box into
    // GenerationType by its text.
    void ReadSettingsFromStrip(GenerationSettings& settings) const;
    // The reverse; an empty text field selects the box's first item. Then
    // the enabling rules are applied.
    void WriteSettingsToStrip(const GenerationSettings& settings);

    // The texts of the two length boxes for the start-of-job check; an
    // empty box is set to "0" first.
    std::pair<QString, QString> TakeLengthBoxTexts();

    QCheckBox* LengthCheck() const { return m_lengthCheck; }
    CNumericalComboBox* FromBox() const { return m_fromBox; }
    CNumericalComboBox* ToBox() const { return m_toBox; }
    QCheckBox* AutoCorrectionCheck() const { return m_autoCorrectionCheck; }
    QPushButton* AutoCorrectionOptionsButton() const { return m_autoCorrectionOptions; }
    CNumericalComboBox* CountBox() const { return m_countBox; }
    QComboBox* TypeBox() const { return m_typeBox; }
    QCheckBox* SkipSimilarCheck() const { return m_skipSimilarCheck; }
    QPushButton* DeletingOptionsButton() const { return m_deletingOptions; }
    QCheckBox* InsertLinksCheck() const { return m_insertLinksCheck; }

signals:
    // The user switched "Расставлять ссылки" (a project being shown does
    // not count).
    void insertLinksToggled(bool on);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ArrangeGroups(int width);
    // The general settings in two rows of four cells, or compact: one
    // label and its box a row, four rows.
    void PlaceGeneralControls(bool compact);
    void ApplyEnablingRules();
    void OpenAutoCorrectionOptions();
    void OpenDeletingOptions();

    GenerationSettings& m_settings;
    QBoxLayout* m_groupsLayout;
    QGroupBox* m_textGroup;
    QGroupBox* m_generalGroup;
    QGridLayout* m_generalLayout;
    QLabel* m_countLabel;
    QLabel* m_typeLabel;
    bool m_generalCompact = false;
    QCheckBox* m_lengthCheck;
    CNumericalComboBox* m_fromBox;
    CNumericalComboBox* m_toBox;
    QCheckBox* m_autoCorrectionCheck;
    QPushButton* m_autoCorrectionOptions;
    CNumericalComboBox* m_countBox;
    QComboBox* m_typeBox;
    QCheckBox* m_skipSimilarCheck;
    QPushButton* m_deletingOptions;
    QCheckBox* m_insertLinksCheck;
};
