#pragma once
// Shared helpers of the project tests: a temporary folder that is also the
// per-user data folder, and file helpers.

#include "platform/text_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>

namespace project_test {

namespace fs = std::filesystem;

inline std::string FixturePath(const std::string& name) {
    return std::string(VERBOSA_TEST_DATA_DIR) + "/project/" + name;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A fresh folder per test; XDG_DATA_HOME points into it, so the defaults
// file of the test lives there too.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "verbosa-project-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            m_oldDataHome = old;
        ::setenv("XDG_DATA_HOME", (m_dir / "data-home").c_str(), 1);
    }
    void TearDown() override {
        if (m_oldDataHome)
            ::setenv("XDG_DATA_HOME", m_oldDataHome->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        std::error_code ec;
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ec);
        for (const auto& entry : fs::recursive_directory_iterator(m_dir, ec))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    // Copies fixture files into the temporary folder.
    void CopyFixtures(std::initializer_list<const char*> names) const {
        for (const char* name : names)
            fs::copy_file(FixturePath(name), Path(name), fs::copy_options::overwrite_existing);
    }

    fs::path m_dir;

private:
    std::optional<std::string> m_oldDataHome;
};

} // namespace project_test
