/*
 * Picks the location of each synonym file, testing the disk only for the dictionary, and can put
 * an empty recent list in place.
 */
#include "synonyms/synonym_paths.h"

#include "platform/data_paths.h"
#include "platform/text_file.h"
#include "synonyms/encrypter.h"

#include <filesystem>
#include <system_error>

std::string StandardDictionaryPath() {
    const std::string shipped = JoinPath(ReadOnlyDataDir(), kStandardDictionaryName);
    std::error_code ec;
    if (std::filesystem::is_regular_file(shipped, ec))
        return shipped;
    const std::string built = JoinPath(VERBOSA_BUILD_DATA_DIR, kStandardDictionaryName);
    if (std::filesystem::is_regular_file(built, ec))
        return built;
    // With neither file present the read-only folder's path is still returned, so a result does
    // not prove that the file exists.
    return shipped;
}

std::string RecentListPath() {
    return JoinPath(UserDataDir(), "RecentlyUsed.txt");
}

bool EnsureRecentListExists(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
        return true;
    return WriteFileAtomically(path, "");
}
