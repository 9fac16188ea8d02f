/*
 * Serves the template editor interface with plain QTextEdit calls.
 */
#include "ui/placeholder_template_editor.h"

#include <QTextBlock>
#include <algorithm>

PlaceholderTemplateEditor::PlaceholderTemplateEditor(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
}

QString PlaceholderTemplateEditor::TemplateText() const {
    return toPlainText();
}

void PlaceholderTemplateEditor::SetTemplateText(const QString& text) {
    setPlainText(text);
}

void PlaceholderTemplateEditor::SelectRange(int from, int to) {
    // characterCount() counts the final paragraph separator, so the last caret position is one
    // less: 4 - 1 = 3 for "abc".
    const int end = document()->characterCount() - 1;
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(from, 0, end));
    // KeepAnchor leaves the anchor at `from`, so the caret ends at `to`, even when `to` is
    // smaller.
    cursor.setPosition(std::clamp(to, 0, end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

int PlaceholderTemplateEditor::CaretPosition() const {
    return textCursor().position();
}

void PlaceholderTemplateEditor::PastePlainText() {
    paste();
}
