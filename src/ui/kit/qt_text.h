#pragma once
// Conversions between the program's Text (UTF-16 units) and QString, and
// between the template's CR LF line breaks and the editor's single ones.

#include "platform/text.h"

#include <QString>

inline QString ToQString(TextView text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

inline Text ToText(const QString& text) {
    return text.toStdU16String();
}

// The template keeps CR LF; an editor shows each line break as one "\n".
QString ToEditorText(TextView text);
Text FromEditorText(const QString& text);

// A path from the file dialogs as the core expects it (UTF-8), and back.
std::string ToPath(const QString& path);
QString FromPath(const std::string& path);
