/*
 * Builds a narrow digits-only field and reads such a field back as an optional positive number.
 */
#include "ui/kit/two_digit_edit.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

QLineEdit* MakeTwoDigitEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), edit));
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    return edit;
}

std::optional<int> PositiveNumber(const QLineEdit* edit) {
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    // Empty text fails the conversion and "00" converts to 0, so both give nullopt.
    if (!ok || value <= 0)
        return std::nullopt;
    return value;
}
