// Decoding a text file's bytes: the encoding is told from a byte-order mark,
// else from the bytes, and damaged bytes are reported with their offset
// instead of turning the whole file into another encoding silently.

#include "platform/text_file.h"
#include "temp_dir.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace std::string_literals;

struct DecodeCase {
    const char* name;
    std::string bytes;
    Text text;
    int64_t firstBadByte; // -1: decoded whole
};

const DecodeCase kDecodeCases[] = {
    // UTF-16 with its mark, both byte orders; the text ends at U+0000.
    {"utf16le", "\xFF\xFE\x34\x04\x30\x04"s, u"да", -1},
    {"utf16be", "\xFE\xFF\x04\x34\x04\x30"s, u"да", -1},
    {"utf16le line breaks",
     "\xFF\xFE"
     "a\0\r\0\n\0b\0"s,
     u"a\r\nb", -1},
    {"utf16le surrogate pair", "\xFF\xFE\x3D\xD8\x00\xDE"s, u"\U0001F600", -1},
    {"utf16be mark only", "\xFE\xFF"s, u"", -1},
    {"utf16le ends at U+0000",
     "\xFF\xFE"
     "a\0\0\0b\0"s,
     u"a", -1},
    {"utf16le odd last byte",
     "\xFF\xFE"
     "a\0b"s,
     u"a\uFFFD", 4},
    {"utf16le lone surrogate",
     "\xFF\xFE\x00\xD8"
     "a\0"s,
     u"\uFFFDa", 2},
    {"utf16be reversed pair", "\xFE\xFF\xDE\x00\xD8\x3D"s, u"\uFFFD\uFFFD", 2},
    // UTF-8 with a bad byte: the rest is still UTF-8, the bad byte U+FFFD.
    {"utf8 one bad byte", "привет\xFFмир"s, u"привет\uFFFDмир", 12},
    {"utf8 cut at the end", "да\xD0"s, u"да\uFFFD", 4},
    {"utf8 bad byte after a letter", "\xD0\xB4\xFF"s, u"д\uFFFD", 2},
    {"utf8 mark and a bad byte",
     "\xEF\xBB\xBF"
     "a\xFF"
     "b"s,
     u"a\uFFFDb", 4},
    {"bad byte after the zero byte", "да\0\xFF"s, u"да", -1},
    // Windows-1251 stays Windows-1251, even where two of its bytes happen to
    // form a UTF-8 sequence ("Д»", C4 BB, is U+013B in UTF-8).
    {"cp1251", "\xCF\xF0\xE8\xE2\xE5\xF2"s, u"Привет", -1},
    {"cp1251 with a UTF-8 look-alike", "\xAB\xD0\xC6\xC4\xBB"s, u"«РЖД»", -1},
    {"single high byte", "caf\xE9"s, u"cafй", -1},
    {"ascii", "plain"s, u"plain", -1},
};

class TextDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(TextDecoding, TellsTheEncodingAndReportsDamage) {
    const DecodeCase& c = GetParam();
    TextDamage damage;
    EXPECT_EQ(DecodeTextFileBytes(c.bytes, &damage), c.text);
    EXPECT_EQ(damage.firstBadByte, c.firstBadByte);
    EXPECT_EQ(DecodeTextFileBytes(c.bytes), c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, TextDecoding, ::testing::ValuesIn(kDecodeCases),
                         [](const ::testing::TestParamInfo<DecodeCase>& param) {
                             std::string name = param.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

using DamagedFileRead = TempDir;

// The damage travels with the read, so that the caller can say which file
// it was and where.
TEST_F(DamagedFileRead, CarriesTheFirstBadOffsetAndAWarning) {
    ASSERT_TRUE(WriteFileAtomically(Path("bad.txt"), "ёж\xC0 и \xFF"));
    Text text;
    const FileReadStatus status = ReadTextFileLimited(Path("bad.txt"), text);
    ASSERT_TRUE(status.ok());
    EXPECT_EQ(text, u"ёж\uFFFD и \uFFFD");
    EXPECT_EQ(status.damage.firstBadByte, 4);
    EXPECT_EQ(TextDamageWarning(u"файл bad.txt", status.damage),
              u"файл bad.txt: байты, недопустимые в UTF-8, заменены знаком «\uFFFD» (первый — "
              u"по смещению 4)");

    ASSERT_TRUE(WriteFileAtomically(Path("odd.txt"), "\xFE\xFF\x04"));
    const FileReadStatus odd = ReadTextFileLimited(Path("odd.txt"), text);
    EXPECT_EQ(odd.damage.firstBadByte, 2);
    EXPECT_EQ(TextDamageWarning(u"файл odd.txt", odd.damage),
              u"файл odd.txt: байты, недопустимые в UTF-16, заменены знаком «\uFFFD» (первый — "
              u"по смещению 2)");

    ASSERT_TRUE(WriteFileAtomically(Path("good.txt"), "\xFF\xFEo\0k\0"s));
    const FileReadStatus good = ReadTextFileLimited(Path("good.txt"), text);
    EXPECT_EQ(text, u"ok");
    EXPECT_FALSE(good.damage.any());
}

} // namespace
