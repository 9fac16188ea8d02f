/*
 * Reads string-table entries as QString; the title falls back to the application name when its
 * entry is empty.
 */
#include "ui/editor/editor_strings.h"

#include "resources/string_table.h"

#include <QCoreApplication>

QString EditorString(int id) {
    const TextView text = LoadString(id);
    // The length is passed explicitly, so no terminating zero is needed.
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

QString EditorMessageTitle() {
    const QString title = EditorString(EditorStrings::kAppTitle);
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}
