/*
 * Adds range selection and the one-time hint to the template control.
 */
#include "ui/editor/input_data_page_rich_edit_ctrl.h"

#include <algorithm>

CInputDataPageRichEditCtrl::CInputDataPageRichEditCtrl(QWidget* parent)
    : CZORRichEditCtrl(parent) {}

void CInputDataPageRichEditCtrl::SelectRange(int from, int to) {
    const int length = TextLength();
    QTextCursor cursor = textCursor();
    // Ends outside the text are pulled in: -5 to 3 selects the first three characters. The caret
    // ends at `to`.
    cursor.setPosition(std::clamp(from, 0, length));
    cursor.setPosition(std::clamp(to, 0, length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void CInputDataPageRichEditCtrl::TemplateSymbolTyped() {
    if (m_symbolTyped)
        return;
    // Set before the handler runs, so a nested call returns at once.
    m_symbolTyped = true;
    if (!m_hint)
        return;
    // Ten pixels below and right of the caret.
    const QRect caret = cursorRect();
    m_hint(viewport()->mapToGlobal(QPoint(caret.left(), caret.bottom()) + QPoint(10, 10)));
}
