#pragma once
// The text of an editor document as the program sees it: every character
// as typed, each line break one "\n". (QTextDocument::toPlainText would
// turn non-breaking spaces into spaces.)

#include <QString>

class QTextDocument;

QString EditorPlainText(const QTextDocument& document);

// Line breaks of any kind (CR LF, CR, the Unicode separators) as "\n".
QString WithEditorLineBreaks(QString text);
