#pragma once
// A fresh temporary folder for each test of the platform files, removed
// afterwards.

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "verbosa-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    std::filesystem::path dir;
};
