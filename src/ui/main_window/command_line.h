#pragma once
// The project named on the command line: the first argument after the
// program, double quotes removed, made absolute (a file manager may start
// the program with a path relative to its own folder). Empty when there is
// none.

#include <QString>
#include <QStringList>

QString ProjectFromArguments(const QStringList& arguments);
