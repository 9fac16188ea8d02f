#pragma once
// The options of the similar-variant filter: exact matching or the shingle
// method with its shingle length and allowed similarity. Opened from the
// settings strip ("Опции удаления", button "Ok") or by the "Удалить похожие"
// command ("Удалить", button "Удалить", after which the caller starts the
// deletion). The button stores the method and each number that is an
// integer above 0; other numbers keep their old values. "Отмена" stores
// nothing.

#include "ui/kit/similarity_option_controls.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

class CDeletingOptionsDlg final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDeletingOptionsDlg)

public:
    enum class Mode { Options, DeleteNow };

    CDeletingOptionsDlg(SimilarityOptions& settings, Mode mode, QWidget* parent = nullptr);

    QRadioButton* ExactButton() const { return m_controls.Exact; }
    QRadioButton* ShinglesButton() const { return m_controls.Shingles; }
    QLineEdit* ShingleLengthEdit() const { return m_controls.ShingleLength; }
    QLineEdit* PercentEdit() const { return m_controls.Percent; }
    QPushButton* ConfirmButton() const { return m_confirm; }

    void accept() override;

private:
    SimilarityOptions& m_settings;
    SimilarityOptionControls m_controls;
    QPushButton* m_confirm;
};
