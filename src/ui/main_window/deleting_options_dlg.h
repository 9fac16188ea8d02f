#pragma once
// The options of the similar-variant filter: exact matching or the shingle
// method with its shingle length and allowed similarity. Opened from the
// settings strip ("Опции удаления", button "Ok") or by the "Удалить похожие"
// command ("Удалить", button "Удалить", after which the caller starts the
// deletion). The button stores the method and each number that is an
// integer above 0; other numbers keep their old values. "Отмена" stores
// nothing.

#include <QDialog>

struct SimilarityOptions;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CDeletingOptionsDlg final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDeletingOptionsDlg)

public:
    enum class Mode { Options, DeleteNow };

    CDeletingOptionsDlg(SimilarityOptions& settings, Mode mode, QWidget* parent = nullptr);

    QRadioButton* ExactButton() const { return m_exact; }
    QRadioButton* ShinglesButton() const { return m_shingles; }
    QLineEdit* ShingleLengthEdit() const { return m_shingleLength; }
    QLineEdit* PercentEdit() const { return m_percent; }
    QPushButton* ConfirmButton() const { return m_confirm; }

    void accept() override;

private:
    void LoadSettings();
    void SaveSettings();
    void ApplyEnablingRules();

    SimilarityOptions& m_settings;
    QRadioButton* m_exact;
    QRadioButton* m_shingles;
    QLineEdit* m_shingleLength;
    QLineEdit* m_percent;
    QPushButton* m_confirm;
};
