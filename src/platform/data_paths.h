#pragma once
// Where the program's files live on this system.

#include <string>

// Read-only data shipped with the program (the standard dictionary, the
// default template): the installed share directory when it exists, else the
// source tree's data folder (development builds). VERBOSA_DATA_DIR overrides.
std::string ReadOnlyDataDir();

// The per-user folder the program writes its own files into (default.xml,
// RecentlyUsed.txt): $XDG_DATA_HOME/Orvane/Verbosa, the same folder the
// window finds as its application data location. Created on demand.
std::string UserDataDir();

// Joins a folder and a file name with one "/".
std::string JoinPath(const std::string& folder, const std::string& name);
