/*
 * Converts texts and paths between Qt's strings and the program's own, normalizing line breaks on
 * the way.
 */
#include "ui/kit/qt_text.h"

#include <QFile>

QString ToEditorText(TextView text) {
    QString result = ToQString(text);
    // Pairs go first; otherwise each "\r\n" would turn into two breaks.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

Text FromEditorText(const QString& text) {
    QString result = text;
    // Both Unicode separators become "\n" first, so the last replacement covers them too.
    result.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    result.replace(QChar::LineSeparator, QLatin1Char('\n'));
    result.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return ToText(result);
}

std::string ToPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString FromPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}
