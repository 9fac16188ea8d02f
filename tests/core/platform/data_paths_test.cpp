// Where the read-only data is looked for: VERBOSA_DATA_DIR first, else the
// share folder beside the executable's folder, else (this test program, in
// the build tree) the source's data folder. The installed case runs in the
// package test, which moves an unpacked package elsewhere.

#include "platform/data_paths.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Sets or clears VERBOSA_DATA_DIR for one test and puts the old value back.
class DataDirVariable {
public:
    explicit DataDirVariable(const char* value) {
        if (const char* old = std::getenv("VERBOSA_DATA_DIR"))
            m_old = old;
        if (value)
            ::setenv("VERBOSA_DATA_DIR", value, 1);
        else
            ::unsetenv("VERBOSA_DATA_DIR");
    }
    ~DataDirVariable() {
        if (m_old)
            ::setenv("VERBOSA_DATA_DIR", m_old->c_str(), 1);
        else
            ::unsetenv("VERBOSA_DATA_DIR");
    }

private:
    std::optional<std::string> m_old;
};

TEST(DataPaths, VariableOverrides) {
    const DataDirVariable set("/somewhere/else");
    EXPECT_EQ(ReadOnlyDataDir(), "/somewhere/else");
}

TEST(DataPaths, EmptyVariableIsUnset) {
    const DataDirVariable set("");
    EXPECT_EQ(ReadOnlyDataDir(), VERBOSA_SOURCE_DATA_DIR);
}

TEST(DataPaths, BuildTreeUsesTheSourceData) {
    const DataDirVariable unset(nullptr);
    EXPECT_EQ(InstalledShareDir(), "");
    EXPECT_EQ(ReadOnlyDataDir(), VERBOSA_SOURCE_DATA_DIR);
}

TEST(DataPaths, ExecutableDirIsThisProgramsFolder) {
    const std::filesystem::path dir = ExecutableDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(std::filesystem::exists(dir / "verbosa_core_tests"));
}

} // namespace
