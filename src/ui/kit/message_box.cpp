/*
 * Builds and runs modal message boxes, and fills a number or a text into a format string. The box
 * functions differ in icon, buttons and escape button and meet in one helper, which blocks until
 * the user answers. The formatters work on a copy and return it.
 */
#include "ui/kit/message_box.h"

#include "ui/kit/dialog_look.h"
#include "ui/kit/ui_strings.h"

#include <QRegularExpression>

namespace {

QMessageBox::StandardButton Show(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                 QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton escape, const QString& detail = {}) {
    QMessageBox box(icon, UiString(Ids::kAppTitle), text, buttons, parent);
    // Left to itself, Qt guesses the format and would render a text holding something like "<b>"
    // as markup.
    box.setTextFormat(Qt::PlainText);
    UseDialogFrame(&box);
    // Qt ignores an escape button that the box does not have, so `buttons` must include `escape`.
    box.setEscapeButton(escape);
    if (!detail.isEmpty())
        box.setInformativeText(detail);
    const int answer = box.exec();
    return static_cast<QMessageBox::StandardButton>(answer);
}

} // namespace

void ShowWarning(QWidget* parent, const QString& text, const QString& detail) {
    Show(parent, QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok, detail);
}

void ShowInformation(QWidget* parent, const QString& text) {
    Show(parent, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

QMessageBox::StandardButton AskQuestion(QWidget* parent, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::Icon icon) {
    const QMessageBox::StandardButton escape =
        buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No;
    return Show(parent, icon, text, buttons, escape);
}

QString FormatNumber(const QString& format, long long value) {
    QString result = format;
    static const QRegularExpression placeholder(QStringLiteral("%l?d"));
    // "%ld of 100%%" with 42 becomes "42 of 100%%" here and "42 of 100%" below.
    result.replace(placeholder, QString::number(value));
    return result.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

QString FormatText(const QString& format, const QString& value) {
    QString result = format;
    // Only the first "%s" is filled, so one inside `value` stays as it is.
    const qsizetype at = result.indexOf(QStringLiteral("%s"));
    if (at >= 0)
        result.replace(at, 2, value);
    return result;
}
