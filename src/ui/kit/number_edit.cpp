#include "ui/kit/number_edit.h"

#include "ui/kit/ui_strings.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>

namespace {

bool IsPasteKey(const QKeyEvent* event) {
    return event->matches(QKeySequence::Paste) ||
           (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier);
}

bool IsDigitKey(const QKeyEvent* event) {
    const QString text = event->text();
    return text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9') &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

CNumberEdit::CNumberEdit(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(false);
    setDragEnabled(false);
}

bool CNumberEdit::HoldsWord() const {
    return text() == UiString(Ids::kStripMax) || text() == UiString(Ids::kStripUnlimited);
}

bool CNumberEdit::event(QEvent* event) {
    // Keep the window's Ctrl+V shortcut from pasting through another route:
    // the edit claims the key and then refuses it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsPasteKey(key)) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CNumberEdit::InsertDigit(const QString& digit) {
    // The limit counts the characters that stay: a selection being typed
    // over makes room.
    if (text().size() - selectedText().size() >= m_maxDigits)
        return;
    insert(digit);
}

void CNumberEdit::keyPressEvent(QKeyEvent* event) {
    if (IsPasteKey(event)) {
        event->accept();
        return;
    }
    if (IsDigitKey(event)) {
        if (HoldsWord())
            clear();
        InsertDigit(event->text());
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        if (HoldsWord()) {
            clear();
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Any other character is refused; keys that type nothing (arrows, Home,
    // Tab, shortcuts such as Ctrl+C or Ctrl+Z) keep their usual meaning.
    const QString typed = event->text();
    const bool typesSomething = !typed.isEmpty() && typed[0].isPrint() &&
                                !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (typesSomething) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CNumberEdit::mousePressEvent(QMouseEvent* event) {
    // A middle click would paste the X11 selection.
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void CNumberEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CNumberEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The standard menu without its paste entry. The texts are the line
    // edit's own, so the loaded Qt translation names them.
    auto tr = [](const char* source) { return QCoreApplication::translate("QLineEdit", source); };
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto add = [&](const char* source, const char* name, bool enabled, auto slot) {
        QAction* action = menu->addAction(tr(source));
        action->setObjectName(QLatin1String(name));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, slot);
    };
    const bool writable = !isReadOnly();
    add("&Undo", "edit-undo", writable && isUndoAvailable(), &QLineEdit::undo);
    add("&Redo", "edit-redo", writable && isRedoAvailable(), &QLineEdit::redo);
    menu->addSeparator();
    add("Cu&t", "edit-cut", writable && hasSelectedText(), &QLineEdit::cut);
    add("&Copy", "edit-copy", hasSelectedText(), &QLineEdit::copy);
    add("Delete", "edit-delete", writable && hasSelectedText(), [this] { del(); });
    menu->addSeparator();
    add("Select All", "select-all", !text().isEmpty(), &QLineEdit::selectAll);
    menu->popup(event->globalPos());
}

void CNumberEdit::dragEnterEvent(QDragEnterEvent* event) {
    event->ignore();
}

void CNumberEdit::dropEvent(QDropEvent* event) {
    event->ignore();
}
