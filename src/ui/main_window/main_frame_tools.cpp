// The main window's tools: the folder check, the formula wizard on the
// template editor's selection, and F6 pane switching.

#include "ui/editor/template_wrap.h"
#include "ui/editor/zor_rich_edit_ctrl.h"
#include "ui/kit/template_editor_seam.h"
#include "ui/main_window/main_frame.h"
#include "ui/tools/formulae_constructor_dlg.h"
#include "ui/tools/text_remover_dlg.h"

#include <QLayout>
#include <QSplitter>
#include <QTextCursor>
#include <QTextEdit>

namespace {

bool TakesFocus(const QWidget* widget) {
    return widget->isVisible() && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// The first widget of a pane that takes the focus from the keyboard, in the
// order Tab visits them; none when the pane has no such widget.
QWidget* FirstFocusable(QWidget* pane) {
    QWidget* widget = pane;
    do {
        if ((widget == pane || pane->isAncestorOf(widget)) && TakesFocus(widget))
            return widget;
        widget = widget->nextInFocusChain();
    } while (widget != nullptr && widget != pane);
    return nullptr;
}

// The panes of a page: the widgets of its layout (a splitter counts as
// the widgets it splits) that hold something to focus.
QList<QWidget*> PanesOf(QWidget* page) {
    QList<QWidget*> panes;
    auto addPane = [&panes](QWidget* widget) {
        if (widget != nullptr && widget->isVisible() && FirstFocusable(widget) != nullptr)
            panes.append(widget);
    };
    QLayout* layout = page->layout();
    for (int i = 0; layout != nullptr && i < layout->count(); ++i) {
        QWidget* widget = layout->itemAt(i)->widget();
        if (auto* splitter = qobject_cast<QSplitter*>(widget)) {
            for (int j = 0; j < splitter->count(); ++j)
                addPane(splitter->widget(j));
        } else {
            addPane(widget);
        }
    }
    return panes;
}

} // namespace

void CMainFrame::OpenFolderCheck() {
    CTextRemoverDlg dialog(m_folderCheck, this);
    dialog.exec();
}

void CMainFrame::OpenFormulaWizard() {
    QTextEdit* editor = m_editor->EditorWidget();
    QTextCursor cursor = editor->textCursor();
    if (!cursor.hasSelection()) {
        // The word at the caret, as the wrap commands take it.
        int from = 0;
        int to = 0;
        WordAtCaret(m_editor->TemplateText(), cursor.position(), from, to);
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
    }
    CFormulaeConstructorDlg dialog(InitialPhrases(cursor.selectedText()), this);
    if (dialog.exec() == QDialog::Accepted && !dialog.Formula().isEmpty() &&
        !editor->isReadOnly()) {
        cursor.insertText(dialog.Formula());
        editor->setTextCursor(cursor);
        if (auto* control = qobject_cast<CZORRichEditCtrl*>(editor))
            control->HighlightAll();
    }
    editor->setFocus();
}

void CMainFrame::SwitchPane(int delta) {
    const QList<QWidget*> panes = PanesOf(PageWidget(CurrentPage()));
    if (panes.isEmpty())
        return;
    const QWidget* focused = focusWidget();
    qsizetype current = -1;
    for (qsizetype i = 0; i < panes.size(); ++i)
        if (focused != nullptr && (panes[i] == focused || panes[i]->isAncestorOf(focused)))
            current = i;
    const qsizetype count = panes.size();
    const qsizetype next =
        current < 0 ? (delta > 0 ? 0 : count - 1) : ((current + delta) % count + count) % count;
    if (QWidget* target = FirstFocusable(panes[next]))
        target->setFocus(Qt::ShortcutFocusReason);
}
