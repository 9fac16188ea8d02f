#pragma once
// Association of project files (*.zor) with the program, per user and the
// freedesktop way: a shared-mime-info package declaring application/x-zor
// and a desktop entry that opens such files, both under the user's data
// folder ($XDG_DATA_HOME, usually ~/.local/share).

#include <QString>

// True for a program installed with its desktop entry and MIME type in the
// system's folders (<prefix>/share/applications/verbosa.desktop beside its
// data): the files of the installation register .zor, so nothing is asked.
bool IsRegisteredByInstallation();

// True when both the MIME package and the desktop entry exist. Their
// contents are not examined.
bool IsFileTypeRegistered();

// Writes the MIME package, then the desktop entry for the running
// executable, stopping at the first failure; then refreshes the desktop's
// caches with the standard tools where they are installed. True when both
// files were written.
bool RegisterFileType();

// The two files, for tests.
QString MimePackagePath();
QString DesktopEntryPath();

// The Exec= value of the desktop entry for a program path: the path quoted
// as the desktop entry format requires, then "%f". Empty when the path
// cannot be expressed (a line break in it).
QString DesktopExecLine(const QString& program);
