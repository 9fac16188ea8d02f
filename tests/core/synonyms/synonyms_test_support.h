#pragma once
// A temporary folder and Windows-1251 helpers for the synonym tests.

#include "platform/cp1251.h"
#include "platform/text.h"
#include "platform/text_file.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

// Windows-1251 bytes of a UTF-8 literal.
inline std::string W(std::string_view utf8) {
    return EncodeCp1251(Utf8ToText(utf8));
}

// Text of a UTF-8 literal.
inline Text T(std::string_view utf8) {
    return Utf8ToText(utf8);
}

class SynonymFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "verbosa-synonyms-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    std::string Write(const std::string& name, std::string_view bytes) const {
        const std::string path = Path(name);
        EXPECT_TRUE(WriteFileAtomically(path, bytes));
        return path;
    }
    std::filesystem::path dir;
};
