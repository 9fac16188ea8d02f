#include "platform/case_mapping.h"
#include "platform/cp1251.h"
#include "platform/md5.h"
#include "platform/secure_random.h"
#include "platform/text_file.h"
#include "temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

TEST(Cp1251, RoundTripsCyrillicAndMarksWhatItLacks) {
    const Text text = u"Ёлка ёж №1 — «да» €";
    const std::string bytes = EncodeCp1251(text);
    EXPECT_EQ(bytes, "\xA8\xEB\xEA\xE0 \xB8\xE6 \xB9"
                     "1 \x97 \xAB\xE4\xE0\xBB \x88");
    EXPECT_EQ(DecodeCp1251(bytes), text);
    EXPECT_EQ(EncodeCp1251(u"日本 ☺"), "?? ?");
    EXPECT_EQ(EncodeCp1251(Text(1, char16_t(0x98))), "?");
}

TEST(CaseMapping, MapsSingleUnitsOnly) {
    EXPECT_EQ(ToUpperText(u"ёлка Tree"), u"ЁЛКА TREE");
    EXPECT_EQ(ToLowerText(u"ЁЛКА TREE"), u"ёлка tree");
    // "ß" upper-cases to two letters: it stays as it is.
    EXPECT_EQ(ToUpperChar(u'ß'), u'ß');
    EXPECT_EQ(LowerCp1251Byte(0xC0), 0xE0); // А -> а
    EXPECT_EQ(LowerCp1251Byte(0xA8), 0xB8); // Ё -> ё
    EXPECT_EQ(LowerCp1251Byte('Q'), 'q');
}

TEST(CaseMapping, UpperCaseChangesLatinAndCyrillicOnly) {
    EXPECT_EQ(ToUpperText(u"abc àé ÿ ё ґ ћ ӑ"), u"ABC ÀÉ Ÿ Ё Ґ Ћ Ӑ");
    // Micro sign, Greek, Armenian, Georgian, fullwidth Latin: unchanged.
    EXPECT_EQ(ToUpperText(u"µ ω ա ა ｍ"), u"µ ω ա ა ｍ");
    // Lower case still maps every script (the filters compare with it).
    EXPECT_EQ(ToLowerChar(u'Ω'), u'ω');
}

TEST(Md5, PublishedVectors) {
    EXPECT_EQ(Md5Hex(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(Md5Hex("abc"), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(SecureRandom, ValuesVaryAndUnitStaysBelowOne) {
    std::set<uint32_t> seen;
    for (int i = 0; i < 3000; ++i)
        seen.insert(SecureRandom32());
    EXPECT_GT(seen.size(), 2990u);
    for (int i = 0; i < 3000; ++i) {
        const double u = SecureRandomUnit53();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

// Chi-square of 64 buckets over 300 000 draws, for the top and the bottom
// six bits: past one key of the thread's stream, so a re-keying that broke
// the spread would show. 132 is the 1 - 10^-6 quantile for 63 degrees of
// freedom: a sound source fails about once in a million runs.
TEST(SecureRandom, DrawsAreUniform) {
    constexpr int kDraws = 300000;
    constexpr int kBuckets = 64;
    std::vector<int> high(kBuckets), low(kBuckets);
    for (int i = 0; i < kDraws; ++i) {
        const uint32_t value = SecureRandom32();
        ++high[value >> 26];
        ++low[value & 63];
    }
    const auto chiSquare = [&](const std::vector<int>& counts) {
        const double expected = double{kDraws} / kBuckets;
        double sum = 0;
        for (const int count : counts)
            sum += (count - expected) * (count - expected) / expected;
        return sum;
    };
    EXPECT_LT(chiSquare(high), 132.0);
    EXPECT_LT(chiSquare(low), 132.0);
}

// Draws after a fork: the child must not repeat what the parent draws next
// (the thread's buffered stream was copied into it), and two threads draw
// apart.
TEST(SecureRandom, ForkedChildAndOtherThreadsDrawTheirOwn) {
    constexpr int kWords = 64;
    SecureRandom32(); // the stream is keyed and its buffer partly used
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        uint32_t words[kWords];
        for (uint32_t& word : words)
            word = SecureRandom32();
        const bool sent = ::write(channel[1], words, sizeof words) == sizeof words;
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    std::vector<uint32_t> parent(kWords), fromChild(kWords);
    for (uint32_t& word : parent)
        word = SecureRandom32();
    size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(fromChild.data());
    while (got < kWords * sizeof(uint32_t)) {
        const ssize_t n = ::read(channel[0], bytes + got, kWords * sizeof(uint32_t) - got);
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    ::close(channel[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(got, kWords * sizeof(uint32_t));
    EXPECT_NE(parent, fromChild);

    std::vector<uint32_t> other(kWords);
    std::thread([&] {
        for (uint32_t& word : other)
            word = SecureRandom32();
    }).join();
    std::vector<uint32_t> here(kWords);
    for (uint32_t& word : here)
        word = SecureRandom32();
    EXPECT_NE(here, other);
}

// A keyed stream gives the same draws for the same key, others for another
// key, spreads them evenly, and ends with its scope (an inner scope hands
// back to the outer one).
TEST(KeyedRandom, SameKeySameDrawsAndScopesNest) {
    const auto draws = [](int count) {
        std::vector<uint32_t> values;
        for (int i = 0; i < count; ++i)
            values.push_back(SecureRandom32());
        return values;
    };
    std::vector<uint32_t> first, again, other, outerRest, alone;
    {
        const KeyedRandomScope scope("secret\x1fМосква");
        first = draws(600); // past one block of the stream
    }
    {
        const KeyedRandomScope scope("secret\x1fМосква");
        again = draws(300);
        {
            const KeyedRandomScope inner("secret\x1fТула");
            other = draws(600);
        }
        outerRest = draws(300);
    }
    again.insert(again.end(), outerRest.begin(), outerRest.end());
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    alone = draws(600);
    EXPECT_NE(first, alone); // the system source again

    // Sixteen buckets of the top bits, 64 000 draws: each near 4000.
    const KeyedRandomScope scope("spread");
    std::vector<int> buckets(16);
    for (int i = 0; i < 64000; ++i)
        ++buckets[SecureRandom32() >> 28];
    for (const int count : buckets)
        EXPECT_NEAR(count, 4000, 300);

    const std::string secret = NewRandomSecret();
    EXPECT_EQ(secret.size(), 64u);
    EXPECT_EQ(secret.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(secret, NewRandomSecret());
}

using TextFileTest = TempDir;

TEST_F(TextFileTest, DetectsEncodingAndStopsAtZeroByte) {
    struct Case {
        const char* name;
        std::string bytes;
        Text expected;
    } cases[] = {
        {"bom", "\xEF\xBB\xBFпривет", u"привет"},
        {"utf8", "да {нет}", u"да {нет}"},
        {"cp1251", "\xE4\xE0", u"да"},
        {"ascii", "plain", u"plain"},
        {"zero", std::string("ab\0cd", 5), u"ab"},
        // A damaged UTF-8 file stays UTF-8 (text_decode_test.cpp has more).
        {"broken-utf8", "\xD0\xB4\xFF", u"д\uFFFD"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteFileAtomically(Path(c.name), c.bytes));
        Text text;
        EXPECT_EQ(ReadTextFile(Path(c.name), text), kReadOk) << c.name;
        EXPECT_EQ(text, c.expected) << c.name;
    }
    Text text = u"old";
    EXPECT_EQ(ReadTextFile(Path("missing"), text), kReadCannotOpen);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(ReadTextFile(dir.string(), text), kReadCannotOpen);
}

TEST_F(TextFileTest, WritesCp1251OrUtf8AndAppends) {
    const std::string path = Path("out.txt");
    ASSERT_TRUE(WriteTextFile(path, u"да\r\n", true));
    ASSERT_TRUE(WriteTextFile(path, u"нет", false));
    std::string bytes;
    ASSERT_EQ(ReadFileBytes(path, bytes), kReadOk);
    EXPECT_EQ(bytes, "\xE4\xE0\r\n\xED\xE5\xF2");
    ASSERT_TRUE(WriteTextFile(path, u"да", true, TextEncoding::Utf8));
    ASSERT_EQ(ReadFileBytes(path, bytes), kReadOk);
    EXPECT_EQ(bytes, "да");
}

TEST_F(TextFileTest, FailedWriteKeepsTheOldFile) {
    const std::string path = Path("keep.txt");
    ASSERT_TRUE(WriteTextFile(path, u"good", true));
    // A folder where the file should be, and a folder that does not exist.
    EXPECT_FALSE(WriteTextFile(dir.string(), u"x", true));
    EXPECT_FALSE(WriteTextFile(Path("no/such/file.txt"), u"x", true));
    ::chmod(dir.c_str(), 0500);
    const bool wrote = WriteTextFile(path, u"bad", true);
    ::chmod(dir.c_str(), 0700);
    Text text;
    ASSERT_EQ(ReadTextFile(path, text), kReadOk);
    if (::geteuid() != 0) {
        EXPECT_FALSE(wrote);
        EXPECT_EQ(text, u"good");
    }
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos);
}

TEST_F(TextFileTest, ReplacesAReadOnlyFile) {
    const std::string path = Path("ro.txt");
    ASSERT_TRUE(WriteTextFile(path, u"one", true));
    ::chmod(path.c_str(), 0444);
    ASSERT_TRUE(WriteTextFile(path, u"two", true));
    Text text;
    ASSERT_EQ(ReadTextFile(path, text), kReadOk);
    EXPECT_EQ(text, u"two");
}

} // namespace
