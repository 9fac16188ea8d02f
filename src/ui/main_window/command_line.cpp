/*
 * Takes the project path from the arguments; one made of quotes alone counts as no project.
 */
#include "ui/main_window/command_line.h"

#include <QFileInfo>

QString ProjectFromArguments(const QStringList& arguments) {
    if (arguments.size() < 2)
        return {};
    QString project = arguments[1];
    project.remove(QLatin1Char('"'));
    if (project.isEmpty())
        return {};
    return QFileInfo(project).absoluteFilePath();
}
