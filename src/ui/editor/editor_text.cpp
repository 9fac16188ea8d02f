/*
 * Reduces the various line separators to a single "\n" each.
 */
#include "ui/editor/editor_text.h"

#include <QTextDocument>

QString EditorPlainText(const QTextDocument& document) {
    QString text = document.toRawText();
    for (QChar& ch : text) {
        // One character replaces one, so positions in the result equal document positions.
        if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator)
            ch = u'\n';
    }
    // The raw text may carry the document's closing separator.
    const qsizetype length = document.characterCount() - 1;
    // characterCount() includes the closing separator: "ab" counts 3, so length is 2.
    if (text.size() > length)
        text.truncate(length);
    return text;
}

QString WithEditorLineBreaks(QString text) {
    // Must come first, or the loop would make two breaks of each CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar& ch : text) {
        if (ch == u'\r' || ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator)
            ch = u'\n';
    }
    return text;
}
