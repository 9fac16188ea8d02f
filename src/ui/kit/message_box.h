#pragma once
// The program's message boxes: a text, one of the three icons and the
// standard buttons, captioned with the program's title. Buttons are named
// by the loaded Qt translation ("Да", "Нет", "Отмена").

#include <QMessageBox>

class QWidget;

// A warning with "OK"; a non-empty `detail` (why, which file) is shown
// below the text.
void ShowWarning(QWidget* parent, const QString& text, const QString& detail = {});
// An information message with "OK".
void ShowInformation(QWidget* parent, const QString& text);
// A question with Yes and No (and Cancel when asked for); the icon is the
// question mark unless another is given. Returns the button pressed; closing
// the box counts as No, or as Cancel when Cancel is offered.
QMessageBox::StandardButton AskQuestion(QWidget* parent, const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Yes |
                                                                               QMessageBox::No,
                                        QMessageBox::Icon icon = QMessageBox::Question);

// Fills a printf-style "%d", "%ld" or "%s" of a string-table text.
QString FormatNumber(const QString& format, long long value);
QString FormatText(const QString& format, const QString& value);
