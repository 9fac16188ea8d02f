#include "platform/data_paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::string ReadOnlyDataDir() {
    if (const char* dir = std::getenv("VERBOSA_DATA_DIR"); dir && *dir)
        return dir;
    std::error_code ec;
    if (fs::is_directory(VERBOSA_INSTALL_DATA_DIR, ec))
        return VERBOSA_INSTALL_DATA_DIR;
    return VERBOSA_SOURCE_DATA_DIR;
}

std::string UserDataDir() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = JoinPath(home, ".local/share");
    else
        base = "/tmp";
    const std::string dir = JoinPath(base, "Orvane/Verbosa");
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}
