// The encoding of result files: what Windows-1251 can hold, UTF-8 saves that
// read back unchanged, and auto-save switching to UTF-8 rather than writing
// "?" for what the code page lacks.

#include "../platform/temp_dir.h"
#include "../support/unicode_samples.h"
#include "output/auto_save.h"
#include "output/result_files.h"
#include "output/saving_options.h"
#include "platform/cp1251.h"
#include "platform/text_file.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace fs = std::filesystem;
using unicode_samples::kSamples;

namespace {

// The shared temporary folder, with its path as a string for the saving
// functions.
class ResultEncoding : public TempDir {
protected:
    // The base SetUp has to run first, because root is copied from dir and the tests build their
    // paths and options from it.
    void SetUp() override {
        TempDir::SetUp();
        root = dir.string();
    }
    // EXPECT is used because gtest allows ASSERT only in functions that return void. After a
    // failed read the test therefore goes on with whatever is in bytes.
    static std::string Bytes(const std::string& path) {
        std::string bytes;
        EXPECT_EQ(ReadFileBytes(path, bytes), kReadOk) << path;
        return bytes;
    }
    static Text ReadBack(const std::string& path) {
        Text text;
        EXPECT_EQ(ReadTextFile(path, text), kReadOk) << path;
        return text;
    }
    // Fields not set here keep their defaults: one file, the format "Result*.txt" and the
    // separator "<br><br>". An auto-save with these options therefore writes Result.txt.
    SavingOptions AutoSaveOptions(TextEncoding encoding) const {
        SavingOptions options;
        options.AutoSave = true;
        options.TargetFolder = AsciiToText(root);
        options.Encoding = encoding;
        return options;
    }

    std::string root;
};

TEST(FitsCp1251, TellsWhatTheCodePageHolds) {
    // The expected answer travels with each sample, so a sample added to kSamples is covered by
    // the loops below as well.
    for (const auto& sample : kSamples)
        EXPECT_EQ(FitsCp1251(sample.text), sample.fitsCp1251) << sample.name;
    EXPECT_TRUE(FitsCp1251(u""));
    EXPECT_TRUE(FitsCp1251(u"?"));           // a real question mark is no loss
    EXPECT_TRUE(FitsCp1251(u"«№»—€\u00A0")); // symbols of the upper half
    EXPECT_FALSE(FitsCp1251(u"\uFFFD"));     // what the unassigned byte reads as
    EXPECT_FALSE(FitsCp1251(u"ä"));
}

TEST_F(ResultEncoding, Utf8FilesReadBackUnchanged) {
    for (const auto& sample : kSamples) {
        SCOPED_TRACE(sample.name);
        // The second text shows that the separator follows each text, the last one included.
        const std::vector<Text> results{sample.text, u"второй"};
        ASSERT_TRUE(
            SaveResultsToOneFile(Path("one.txt"), results, u"\r\n\r\n", TextEncoding::Utf8));
        // The raw bytes must be exactly the UTF-8 of the joined text, with no byte order mark
        // added. ReadTextFile is not told the encoding and must still decode them correctly.
        EXPECT_EQ(Bytes(Path("one.txt")),
                  TextToUtf8(Text(sample.text) + u"\r\n\r\nвторой\r\n\r\n"));
        EXPECT_EQ(ReadBack(Path("one.txt")), Text(sample.text) + u"\r\n\r\nвторой\r\n\r\n");

        // The empty separator leaves just the text in each file. Numbering starts at 0, so the
        // second text lands in r0000001.txt, and each pass overwrites the same two names.
        ASSERT_TRUE(SaveResultsToManyFiles(root, results, u"", u"r", u".txt", PreviousSeries::Keep,
                                           TextEncoding::Utf8));
        EXPECT_EQ(ReadBack(Path("r0000000.txt")), sample.text);
        EXPECT_EQ(ReadBack(Path("r0000001.txt")), u"второй");
    }
}

TEST_F(ResultEncoding, Cp1251StaysTheDefaultForTextsItHolds) {
    const std::vector<Text> results{u"Ёлка"};
    ASSERT_TRUE(SaveResultsToOneFile(Path("one.txt"), results, u"|"));
    // One byte per letter: Ё is A8, л is EB, к is EA and а is E0, then the separator. No encoding
    // was passed, so this pins the default argument.
    EXPECT_EQ(Bytes(Path("one.txt")), "\xA8\xEB\xEA\xE0|");
    EXPECT_EQ(SavingOptions().Encoding, TextEncoding::Cp1251);
}

TEST_F(ResultEncoding, AutoSaveSwitchesToUtf8OnlyWhenWindows1251WouldLoseText) {
    for (const auto& sample : kSamples) {
        for (const bool manyFiles : {false, true}) {
            SCOPED_TRACE(std::string(sample.name) + (manyFiles ? ", many files" : ", one file"));
            SavingOptions options = AutoSaveOptions(TextEncoding::Cp1251);
            options.ToMultipleFiles = manyFiles;
            // With no separator the file must equal the encoded sample alone, which keeps the
            // comparison below simple.
            options.Separator = u"";
            const std::vector<Text> results{sample.text};
            // The flag starts as the opposite of the expected answer, so a call that left it
            // untouched would fail the check.
            bool savedAsUtf8 = !sample.fitsCp1251;
            ASSERT_EQ(AutoSaveResults(options, results, u"", nullptr, &savedAsUtf8), 0);
            EXPECT_EQ(savedAsUtf8, !sample.fitsCp1251);
            const std::string file = Path(manyFiles ? "Result0000000.txt" : "Result.txt");
            EXPECT_EQ(Bytes(file),
                      sample.fitsCp1251 ? EncodeCp1251(sample.text) : TextToUtf8(sample.text));
            // This relies on no sample containing a real question mark; any "?" found would then
            // stand for a lost character.
            EXPECT_EQ(Bytes(file).find('?'), std::string::npos);
        }
    }
}

TEST_F(ResultEncoding, AutoSaveInUtf8IsNeverReportedAsASwitch) {
    const std::vector<Text> results{u"Καλημέρα"};
    // Starts as true so that the test proves the call clears it. UTF-8 was asked for, so using it
    // is no switch.
    bool savedAsUtf8 = true;
    ASSERT_EQ(
        AutoSaveResults(AutoSaveOptions(TextEncoding::Utf8), results, u"", nullptr, &savedAsUtf8),
        0);
    EXPECT_FALSE(savedAsUtf8);
    EXPECT_EQ(ReadBack(Path("Result.txt")), u"Καλημέρα\r\n\r\n");

    // A failed auto-save reports its message and no switch.
    SavingOptions missing = AutoSaveOptions(TextEncoding::Cp1251);
    // The Greek text does not fit Windows-1251, so a successful save would have reported a switch.
    // The missing folder makes the call fail first, and the flag must still be cleared.
    missing.TargetFolder = AsciiToText(Path("missing"));
    savedAsUtf8 = true;
    EXPECT_NE(AutoSaveResults(missing, results, u"", nullptr, &savedAsUtf8), 0);
    EXPECT_FALSE(savedAsUtf8);
}

} // namespace
