#include "ui/kit/numerical_combo_box.h"

#include "ui/kit/number_edit.h"

CNumericalComboBox::CNumericalComboBox(const QStringList& items, QWidget* parent)
    : QComboBox(parent), m_edit(new CNumberEdit(this)) {
    setEditable(true);
    setLineEdit(m_edit);
    // An editable combo box would otherwise complete "5" to "50" and turn
    // every typed value into a new item.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    addItems(items);
    setCurrentIndex(0);
}

QString CNumericalComboBox::Text() const {
    return m_edit->text();
}

void CNumericalComboBox::SetText(const QString& text) {
    if (text.isEmpty()) {
        setCurrentIndex(0);
        m_edit->setText(itemText(0));
        return;
    }
    const int index = findText(text);
    if (index >= 0)
        setCurrentIndex(index);
    m_edit->setText(text);
}
