#pragma once
// "Синонимы": the synonyms of one word, one per line, which the user may
// edit before replacing the word with the group they make.

#include "platform/text.h"
#include "synonyms/synonym_store.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class CTipsSynonymsDlg final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CTipsSynonymsDlg)

public:
    CTipsSynonymsDlg(const Text& word, const TextSet& synonyms, QWidget* parent = nullptr);

    // The group text after "Заменить синонимами"; empty after "Закрыть".
    const Text& GroupText() const { return m_group; }
    // The lines of the edit as a set (non-empty lines, as typed).
    TextSet Lines() const;

    QPlainTextEdit* Edit() const { return m_edit; }

private:
    void Replace();

    Text m_word;
    Text m_group;
    QPlainTextEdit* m_edit = nullptr;
    QPushButton* m_replace = nullptr;
};
