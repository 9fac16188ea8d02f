#pragma once
// Where the synonym files live: the standard dictionary is read-only data of
// the program, the recently used list belongs to the user.

#include <string>

// "base.dat" in the read-only data folder; a development build finds the one
// it made in its own build tree.
std::string StandardDictionaryPath();

// "RecentlyUsed.txt" in the per-user data folder.
std::string RecentListPath();

// Creates the recently used list empty when it is missing; false when it
// cannot be created.
bool EnsureRecentListExists(const std::string& path);
