/*
 * Works out folders from the environment and the executable's location, using error codes so that
 * a failed file system query yields an empty result or a fallback instead of an exception.
 */
#include "platform/data_paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string JoinPath(const std::string& folder, const std::string& name) {
    // Adding the slash to an empty folder would turn a relative name into one under the root.
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::string ExecutableDir() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty())
        return {};
    return self.parent_path().string();
}

std::string InstalledShareDir() {
    const std::string bin = ExecutableDir();
    if (bin.empty())
        return {};
    // An executable in /opt/app/bin gives /opt/app/share.
    const fs::path share = (fs::path(bin).parent_path() / "share").lexically_normal();
    std::error_code ec;
    if (!fs::is_directory(share / "verbosa", ec))
        return {};
    return share.string();
}

std::string ReadOnlyDataDir() {
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("VERBOSA_DATA_DIR"); dir && *dir)
        return dir;
    if (const std::string share = InstalledShareDir(); !share.empty())
        return JoinPath(share, "verbosa");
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
    // A failed creation is not reported; the path is returned either way.
    fs::create_directories(dir, ec);
    return dir;
}
