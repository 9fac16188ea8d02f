#pragma once
// "Мастер формул": builds one choice or permutation group from a list of
// phrases, one per line, with a live preview. "Вставить" stores the chosen
// type ("Formulae constructor") and closes with the formula; "Отмена"
// closes without a result and stores nothing. The groups and the starting
// phrases come from the core's formula builder; the dialog holds the widgets
// and converts between their QString and the core's Text.

#include "template/formula_builder.h"

#include <QDialog>
#include <QPlainTextEdit>

class QComboBox;
class QPushButton;

// The core's InitialPhrases for the editor's selection (as QTextCursor gives
// it, paragraph separators included), with the editor's single "\n" for
// every line break.
QString InitialPhrases(const QString& selection);

// The phrases field: F5 types "{", F6 "}" and F9 "|", as in the template
// editor (not while read-only).
class CPhrasesEdit final : public QPlainTextEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CPhrasesEdit)

public:
    explicit CPhrasesEdit(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class CFormulaeConstructorDlg final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CFormulaeConstructorDlg)

public:
    // `initialPhrases` as InitialPhrases makes them of the editor's selection.
    explicit CFormulaeConstructorDlg(const QString& initialPhrases, QWidget* parent = nullptr);

    // The formula confirmed with "Вставить"; empty otherwise.
    const QString& Formula() const { return m_formula; }

    QComboBox* TypeList() const { return m_type; }
    QPlainTextEdit* PhrasesEdit() const { return m_phrases; }
    QPlainTextEdit* PreviewEdit() const { return m_preview; }
    QPushButton* InsertButton() const { return m_insert; }
    QPushButton* CancelButton() const { return m_cancel; }

    void accept() override;

private:
    FormulaType CurrentType() const;
    QString CurrentFormula() const;
    void UpdatePreview();

    QComboBox* m_type;
    CPhrasesEdit* m_phrases;
    QPlainTextEdit* m_preview;
    QPushButton* m_insert;
    QPushButton* m_cancel;
    QString m_formula;
};
