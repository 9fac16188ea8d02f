#pragma once
// Where the program's files live on this system.

#include <string>

// Read-only data shipped with the program (the standard dictionary, the
// default template, the manual). VERBOSA_DATA_DIR overrides; else the
// installed share folder beside the executable's own folder
// (<bin>/../share/verbosa), so that an installed tree works wherever it is
// put; else the source tree's data folder (a run from the build tree).
std::string ReadOnlyDataDir();

// The share folder of the installed tree the running executable belongs to
// (<bin>/../share, when <bin>/../share/verbosa is a folder); empty for a
// run from the build tree.
std::string InstalledShareDir();

// The folder of the running executable; empty when the system does not say.
std::string ExecutableDir();

// The per-user folder the program writes its own files into (default.xml,
// RecentlyUsed.txt): $XDG_DATA_HOME/Orvane/Verbosa, the same folder the
// window finds as its application data location. Created on demand.
std::string UserDataDir();

// Joins a folder and a file name with one "/".
std::string JoinPath(const std::string& folder, const std::string& name);
