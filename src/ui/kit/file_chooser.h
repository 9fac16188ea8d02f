#pragma once
// The file and folder choosers of the main window. The window asks through
// one function so that tests can answer in place of the user.

#include <QString>
#include <functional>

class QWidget;

enum class FileChoice {
    OpenProject,   // an existing project file
    SaveProjectAs, // a project file name, asking before overwriting
    SaveResults,   // a text file name for results, asking before overwriting
    ResultsFolder, // a folder for one file per result
    SaveCsv,       // a CSV file name for the results as a table
    SaveJson,      // a JSON file name for the results as a table
    OpenDataTable, // an existing CSV file whose rows make the texts
};

// Returns the chosen path, or an empty text when the user cancelled.
using FileChooser = std::function<QString(FileChoice choice)>;

// The standard dialogs with the program's filters and titles.
QString ChooseWithDialog(QWidget* parent, FileChoice choice);

// A string-table filter ("Name (*.ext)|*.ext|...||") as the Qt dialogs
// write it ("Name (*.ext);;...").
QString QtFileFilter(const QString& filter);
