/*
 * Fetches string-table texts as QString, whole or one line at a time.
 */
#include "ui/kit/ui_strings.h"

#include "resources/string_table.h"
#include "ui/kit/qt_text.h"

#include <QStringList>

QString UiString(int id) {
    return ToQString(LoadString(id));
}

QString UiStringLine(int id, int line) {
    const QStringList lines = UiString(id).split(QLatin1Char('\n'));
    // A negative line number gives an empty string too.
    return line >= 0 && line < lines.size() ? lines[line] : QString();
}
