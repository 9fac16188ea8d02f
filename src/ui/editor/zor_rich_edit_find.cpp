// Find and replace of the template editor. Searches run on the editor's
// text from the selection on and never wrap around; "replace all" covers the
// whole text in one undo step.

#include "ui/editor/editor_strings.h"
#include "ui/editor/find_replace_dlg.h"
#include "ui/editor/zor_rich_edit_ctrl.h"
#include "ui/kit/message_box.h"
#include "ui/kit/ui_strings.h"

#include <QApplication>
#include <QTextCursor>
#include <vector>

void CZORRichEditCtrl::ShowFindDialog() {
    ShowFindReplace(false);
}

void CZORRichEditCtrl::ShowReplaceDialog() {
    if (isReadOnly())
        return;
    ShowFindReplace(true);
}

void CZORRichEditCtrl::ShowFindReplace(bool replace) {
    // One dialog class serves both kinds, so switching between find and replace closes the open
    // dialog and builds another. Its texts are stored first, which lets the new dialog start with
    // them.
    if (m_findDialog && m_findDialog->IsReplace() != replace) {
        RememberDialogTexts();
        m_findDialog->close();
        m_findDialog = nullptr;
    }
    if (!m_findDialog) {
        auto* dialog = new CFindReplaceDlg(replace, this);
        // A selection within one line is what the user wants to find.
        QString what = m_lastFind;
        const QString selected = textCursor().selectedText();
        // selectedText() marks a line break with U+2029, not "\n", so that is the character to
        // look for. With no selection, or one over several lines, the last searched text is
        // offered.
        if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
            what = selected;
        dialog->SetTexts(what, m_lastReplace);
        dialog->SetMatchCase(m_lastMatchCase);
        connect(dialog, &CFindReplaceDlg::findNext, this,
                [this](const SearchRequest& request) { FindNextMatch(request); });
        connect(dialog, &CFindReplaceDlg::replaceOne, this,
                [this](const SearchRequest& request, const QString& with) {
                    ReplaceMatch(request, with);
                });
        connect(dialog, &CFindReplaceDlg::replaceAll, this,
                [this](const SearchRequest& request, const QString& with) {
                    ReplaceAllMatches(request, with);
                });
        connect(dialog, &QDialog::finished, this, &CZORRichEditCtrl::RememberDialogTexts);
        m_findDialog = dialog;
    }
    m_findDialog->show();
    m_findDialog->raise();
    m_findDialog->activateWindow();
}

void CZORRichEditCtrl::RememberDialogTexts() {
    if (!m_findDialog)
        return;
    m_lastFind = m_findDialog->FindText();
    // Only a replace dialog updates the replacement, so closing a find dialog keeps the earlier
    // one.
    if (m_findDialog->IsReplace())
        m_lastReplace = m_findDialog->ReplaceText();
    m_lastMatchCase = m_findDialog->Request().matchCase;
}

void CZORRichEditCtrl::ShowNotFound(const QString& what) {
    const QString text =
        UiString(EditorStrings::kNotFound) + QStringLiteral(" \"") + what + QStringLiteral("\"");
    if (m_message) {
        m_message(text);
        return;
    }
    QWidget* parent = m_findDialog && m_findDialog->isVisible()
                          ? static_cast<QWidget*>(m_findDialog.data())
                          : static_cast<QWidget*>(this);
    ShowInformation(parent, text);
}

// The search gets both ends of the selection, so it can go on from the current match. An empty
// search text is remembered but gives false without a message; when nothing is found the selection
// stays as it was.
bool CZORRichEditCtrl::FindNextMatch(const SearchRequest& request) {
    m_lastFind = request.what;
    m_lastMatchCase = request.matchCase;
    if (request.what.isEmpty())
        return false;
    const QTextCursor current = textCursor();
    const qsizetype at =
        FindNext(PlainText(), request, current.selectionStart(), current.selectionEnd());
    if (at < 0) {
        ShowNotFound(request.what);
        return false;
    }
    QTextCursor cursor = textCursor();
    cursor.setPosition(int(at));
    cursor.setPosition(int(at + request.what.size()), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

// Works in two steps: a selection that already matches is replaced, then the next match is
// selected. With no match selected, the first call only finds one and the second replaces it. The
// search goes down whatever the request says. The result tells whether a further match was found,
// not whether anything was replaced.
bool CZORRichEditCtrl::ReplaceMatch(const SearchRequest& request, const QString& with) {
    m_lastReplace = with;
    if (isReadOnly() || request.what.isEmpty())
        return false;
    SearchRequest down = request;
    down.down = true;
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection() && SelectionMatches(cursor.selectedText(), down)) {
        // The selected text leaves as the new text enters, so only the difference counts: at a
        // limit of 100, a full text with 3 characters selected accepts 3 new ones but refuses 4.
        if (TextLength() - (cursor.selectionEnd() - cursor.selectionStart()) + with.size() >
            TextLimit()) {
            QApplication::beep();
            return false;
        }
        cursor.insertText(with, QTextCharFormat());
        // The caret now stands behind the inserted text, so the search below can't find a match
        // inside the replacement.
        setTextCursor(cursor);
    }
    return FindNextMatch(down);
}

int CZORRichEditCtrl::ReplaceAllMatches(const SearchRequest& request, const QString& with) {
    m_lastFind = request.what;
    m_lastReplace = with;
    m_lastMatchCase = request.matchCase;
    if (isReadOnly() || request.what.isEmpty())
        return 0;
    const QString text = PlainText();
    const Qt::CaseSensitivity sensitivity =
        request.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    std::vector<qsizetype> matches;
    // All matches are collected before any edit, so a replacement that contains the search text is
    // not replaced again. Stepping by the whole length keeps matches apart: "aa" in "aaaa" is
    // found at 0 and 2.
    for (qsizetype at = text.indexOf(request.what, 0, sensitivity); at >= 0;
         at = text.indexOf(request.what, at + request.what.size(), sensitivity))
        matches.push_back(at);
    if (matches.empty()) {
        ShowNotFound(request.what);
        return 0;
    }
    const qsizetype delta = with.size() - request.what.size();
    // The final length is checked up front, so the text is either replaced throughout or left
    // untouched.
    if (TextLength() + delta * qsizetype(matches.size()) > TextLimit()) {
        QApplication::beep();
        return 0;
    }
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    // Last first, so that the positions of the earlier matches stay valid.
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        cursor.setPosition(int(*it));
        cursor.setPosition(int(*it + request.what.size()), QTextCursor::KeepAnchor);
        cursor.insertText(with, QTextCharFormat());
    }
    cursor.endEditBlock();
    // Places the caret behind the last replacement. For "ab" to "abcd" at 0, 5 and 10, the two
    // earlier edits shift the last match by 4 to 14, and its new text ends at 18.
    const qsizetype caret = matches.back() + delta * qsizetype(matches.size() - 1) + with.size();
    cursor.setPosition(int(caret));
    setTextCursor(cursor);
    ensureCursorVisible();
    return int(matches.size());
}
