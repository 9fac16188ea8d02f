/*
 * Maps each kind of file choice to a standard Qt dialog, with titles and filters taken from the
 * string table. Filters are stored as description and pattern pairs, so they are converted to Qt's
 * form on the way. The chosen path is returned as the dialog gives it.
 */
#include "ui/kit/file_chooser.h"

#include "ui/kit/ui_strings.h"

#include <QDir>
#include <QFileDialog>

QString QtFileFilter(const QString& filter) {
    // Pairs of description and pattern; the description already shows the
    // pattern, which is all a Qt filter needs.
    const QStringList parts = filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList names;
    for (qsizetype i = 0; i < parts.size(); i += 2)
        names.append(parts[i]);
    return names.join(QStringLiteral(";;"));
}

QString ChooseWithDialog(QWidget* parent, FileChoice choice) {
    switch (choice) {
    case FileChoice::OpenProject:
        return QFileDialog::getOpenFileName(parent, QString(), QString(),
                                            QtFileFilter(UiString(Ids::kProjectFilter)));
    case FileChoice::SaveProjectAs:
        return QFileDialog::getSaveFileName(parent, QString(), QString(),
                                            QtFileFilter(UiString(Ids::kProjectFilter)));
    case FileChoice::SaveResults:
        return QFileDialog::getSaveFileName(parent, QString(), QString(),
                                            QtFileFilter(UiString(Ids::kResultsFilter)));
    case FileChoice::SaveCsv:
        return QFileDialog::getSaveFileName(parent, QString(), QString(),
                                            QtFileFilter(UiString(Ids::kCsvFilter)));
    case FileChoice::SaveJson:
        return QFileDialog::getSaveFileName(parent, QString(), QString(),
                                            QtFileFilter(UiString(Ids::kJsonFilter)));
    case FileChoice::OpenDataTable:
        return QFileDialog::getOpenFileName(parent, UiString(Ids::kDataTableTitle), QString(),
                                            QtFileFilter(UiString(Ids::kDataTableFilter)));
    case FileChoice::ResultsFolder:
        // Unlike the file dialogs here, this one is given a starting folder, the process's current
        // directory.
        return QFileDialog::getExistingDirectory(parent, UiString(Ids::kChooseResultsFolder),
                                                 QDir::currentPath());
    }
    // Reached only by a value outside the enumeration; the caller sees it as a cancelled choice.
    return {};
}
