// Saving results: separators, file names, the bytes of one-file saves, the
// numbered series and the auto-save with its messages.

#include "../platform/temp_dir.h"
#include "output/auto_save.h"
#include "output/result_files.h"
#include "output/saving_options.h"
#include "platform/text_file.h"
#include "resources/string_ids.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The shared temporary folder, with its path as a string for the saving
// functions.
class TempFolder : public TempDir {
protected:
    // root is a copy of dir, so the base SetUp must come first.
    void SetUp() override {
        TempDir::SetUp();
        root = dir.string();
    }

    // Reads without decoding, so that tests can compare exact encoded bytes. A failed read is
    // recorded but does not stop the test.
    static std::string Bytes(const std::string& path) {
        std::string bytes;
        EXPECT_EQ(ReadFileBytes(path, bytes), kReadOk) << path;
        return bytes;
    }
    // A failed ASSERT here leaves only this helper; the calling test carries on with its next
    // line.
    static void Write(const std::string& path, const std::string& bytes) {
        ASSERT_TRUE(WriteFileAtomically(path, bytes));
    }
    // The names of the files in a folder.
    static std::set<std::string> Listing(const std::string& folder) {
        // A set makes the comparison independent of the order in which the file system lists
        // entries. Subfolders are listed by name too, but not entered.
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    std::string root;
};

// The match is case-sensitive and needs the whole tag, so "<BR>" and an unfinished "<br" stay. The
// text is not scanned again after a replacement: in "<br<br>>" only the inner tag goes, which
// leaves "<br\r\n>".
TEST(EffectiveSeparator, ReplacesExactBrTagsOnly) {
    const struct {
        const char16_t* stored;
        const char16_t* written;
    } cases[] = {
        {u"<br><br>", u"\r\n\r\n"}, {u"<BR>", u"<BR>"},           {u"", u""},
        {u"---", u"---"},           {u"a<br>b<br", u"a\r\nb<br"}, {u"<br<br>>", u"<br\r\n>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EffectiveSeparator(c.stored), c.written) << TextToUtf8(c.stored);
}

// The first star is dropped and later ones belong to the suffix: "a*b*c" gives "a" and "b*c".
// Without a star the whole format is the prefix, so the number of a series file comes after the
// extension, as in "out.txt0000000" below.
TEST(SplitFileNameFormat, SplitsAtTheFirstStar) {
    const struct {
        const char16_t* format;
        const char16_t* prefix;
        const char16_t* suffix;
    } cases[] = {
        {u"Result*.txt", u"Result", u".txt"},
        {u"out*", u"out", u""},
        {u"out.txt", u"out.txt", u""},
        {u"*", u"", u""},
        {u"a*b*c", u"a", u"b*c"},
        {u"*.txt", u"", u".txt"},
    };
    for (const auto& c : cases) {
        const FileNameParts parts = SplitFileNameFormat(c.format);
        EXPECT_EQ(parts.Prefix, c.prefix) << TextToUtf8(c.format);
        EXPECT_EQ(parts.Suffix, c.suffix) << TextToUtf8(c.format);
    }
}

// Seven digits is a minimum, not a limit: 10000000 keeps its eight. The default "result" and
// ".txt" apply only when prefix and suffix are both empty; with the suffix ".log" alone the name
// is "0000003.log".
TEST(ResultFileName, PadsToSevenDigits) {
    const struct {
        int64_t number;
        const char16_t* prefix;
        const char16_t* suffix;
        const char16_t* name;
    } cases[] = {
        {0, u"Result", u".txt", u"Result0000000.txt"}, {12, u"", u"", u"result0000012.txt"},
        {12345, u"", u"", u"result0012345.txt"},       {9999999, u"r", u"", u"r9999999"},
        {10000000, u"r", u"", u"r10000000"},           {1, u"out", u"", u"out0000001"},
        {0, u"out.txt", u"", u"out.txt0000000"},       {3, u"", u".log", u"0000003.log"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResultFileName(c.number, c.prefix, c.suffix), c.name) << c.number;
}

// The name is what follows the last slash, less its last extension, so "my.project.zor" gives
// "my.project". When that leaves nothing, or "..", the result is "Untitled", because the name may
// become a subfolder of the target folder.
TEST(ProjectName, IsTheFileNameWithoutItsExtension) {
    const struct {
        const char16_t* path;
        const char16_t* name;
    } cases[] = {
        {u"/home/u/Статьи.zor", u"Статьи"}, {u"/home/u/my.project.zor", u"my.project"},
        {u"/home/u/.zor", u".zor"}, // a leading dot stays
        {u"/home/u.d/plain", u"plain"},     {u"relative.zor", u"relative"},
        {u"Untitled", u"Untitled"},         {u"", u"Untitled"},
        {u"/home/u/...zor", u"Untitled"}, // ".." must not lead out of the target folder
        {u"/home/u/", u"Untitled"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProjectName(c.path), c.name) << TextToUtf8(c.path);
}

// Only a dot in the file name counts, so the one in "dir.d" does not stop ".txt" from being added.
// The leading dot of ".hidden" does count.
TEST(WithTextExtension, AddsTxtWhenTheNameHasNoDot) {
    EXPECT_EQ(WithTextExtension("/tmp/dir.d/out"), "/tmp/dir.d/out.txt");
    EXPECT_EQ(WithTextExtension("/tmp/out.csv"), "/tmp/out.csv");
    EXPECT_EQ(WithTextExtension("out"), "out.txt");
    EXPECT_EQ(WithTextExtension("/a/.hidden"), "/a/.hidden");
}

TEST(SavingOptions, DefaultsAndLoadRule) {
    SavingOptions options;
    EXPECT_EQ(options.Separator, u"<br><br>");
    EXPECT_FALSE(options.AutoSave);
    EXPECT_FALSE(options.ToMultipleFiles);
    EXPECT_FALSE(options.ProjectNameSubfolders);
    EXPECT_TRUE(options.TargetFolder.empty());
    EXPECT_EQ(options.FileNameFormat, u"Result*.txt");
    // An empty format in loaded options is replaced by the default; ValidateSavingOptions would
    // otherwise reject it.
    options.FileNameFormat.clear();
    NormalizeLoadedSavingOptions(options);
    EXPECT_EQ(options.FileNameFormat, u"Result*.txt");
}

TEST_F(TempFolder, ValidateSavingOptionsChecksFolderThenFormat) {
    SavingOptions options;
    options.TargetFolder = AsciiToText(Path("missing"));
    EXPECT_EQ(ValidateSavingOptions(options), 0) << "nothing is checked without auto-save";
    options.AutoSave = true;
    // The format is still the valid default here, so the folder is the only fault. Once the format
    // is cleared as well, the folder is still reported, since it is checked first.
    EXPECT_EQ(ValidateSavingOptions(options), Ids::kAutoSaveNoFolder);
    options.FileNameFormat.clear();
    EXPECT_EQ(ValidateSavingOptions(options), Ids::kAutoSaveNoFolder);
    // With the folder now in place, the empty format comes to light.
    options.TargetFolder = AsciiToText(root);
    EXPECT_EQ(ValidateSavingOptions(options), Ids::kBadFileNameFormat);
    options.FileNameFormat = u"x*";
    EXPECT_EQ(ValidateSavingOptions(options), 0);
}

// The separator is written after each text rather than between texts, so the file also ends with
// one.
TEST_F(TempFolder, OneFileHoldsEveryTextFollowedByTheSeparator) {
    const std::vector<Text> results{u"a", u"b"};
    const std::string path = Path("out.txt");
    ASSERT_TRUE(SaveResultsToOneFile(path, results, EffectiveSeparator(u"<br><br>")));
    EXPECT_EQ(Bytes(path), "a\r\n\r\nb\r\n\r\n");

    ASSERT_TRUE(SaveResultsToOneFile(path, results, EffectiveSeparator(u"")));
    EXPECT_EQ(Bytes(path), "ab") << "an empty separator writes the texts back to back";

    ASSERT_TRUE(SaveResultsToOneFile(path, results, EffectiveSeparator(u"<BR>")));
    EXPECT_EQ(Bytes(path), "a<BR>b<BR>");
}

TEST_F(TempFolder, OneFileIsWindows1251WithQuestionMarksForTheRest) {
    // Ё and ж have the bytes A8 and E6, while the Chinese character has none and becomes "?". The
    // manual save does this without failing; only auto-save switches to UTF-8 by itself.
    const std::vector<Text> results{u"Ёж\u4e2d"};
    const std::string path = Path("cyr.txt");
    ASSERT_TRUE(SaveResultsToOneFile(path, results, u"\r\n"));
    EXPECT_EQ(Bytes(path), "\xA8\xE6?\r\n");
}

// An empty list is refused before a file appears. A missing parent folder is not created, and a
// path that is itself a folder cannot be written.
TEST_F(TempFolder, OneFileRefusesAnEmptyListAndBadPaths) {
    const std::string path = Path("none.txt");
    EXPECT_FALSE(SaveResultsToOneFile(path, std::vector<Text>{}, u"x"));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(SaveResultsToOneFile(Path("missing/out.txt"), std::vector<Text>{u"a"}, u""));
    EXPECT_FALSE(SaveResultsToOneFile(root, std::vector<Text>{u"a"}, u""));
}

TEST_F(TempFolder, OneFileTakesRowsAndSelections) {
    // Only the Content of a row reaches the file; its two numbers do not.
    const std::vector<ResultRow> rows{{1, 3, u"one"}, {2, 3, u"two"}, {3, 5, u"three"}};
    ASSERT_TRUE(SaveResultsToOneFile(Path("rows.txt"), rows, u";"));
    EXPECT_EQ(Bytes(Path("rows.txt")), "one;two;three;");

    const std::vector<size_t> selection{2, 0};
    // The view holds a count and a function that gives the text for an index, so texts are written
    // in the order of the selection: index 2, then 0. The function refers to rows and selection,
    // which must outlive the save.
    const ResultTextsView selected(selection.size(),
                                   [&](size_t i) { return TextView(rows[selection[i]].Content); });
    ASSERT_TRUE(SaveResultsToOneFile(Path("sel.txt"), selected, u";"));
    EXPECT_EQ(Bytes(Path("sel.txt")), "three;one;");
}

// The one-file writer takes texts as they come: the file it commits holds
// the bytes of encoding the joined texts at once (a surrogate pair split
// between two texts included), and until Commit the old file stays. Texts
// given already in UTF-8 give the same bytes, where the writer takes them.
TEST_F(TempFolder, OneFileWriterStreamsTheBytesOfTheJoinedTexts) {
    // D83D and DE00 together form one emoji, U+1F600. Neither half can be encoded alone, so the
    // writer must keep a trailing high half until it sees what follows.
    const Text high(1, char16_t(0xD83D));
    const Text low(1, char16_t(0xDE00));
    // The takesUtf8 field is false for Windows-1251, and also where a pair could form across a
    // join: with an empty separator, or with one that ends in a high half. Texts already turned
    // into UTF-8 one by one would have lost such halves. The long cases run to over a million
    // bytes, for example 3000 * (400 + 2) = 1,206,000 in Windows-1251.
    const struct {
        const char* name;
        std::vector<Text> texts;
        Text separator;
        TextEncoding encoding;
        bool takesUtf8;
    } cases[] = {
        {"windows-1251", {u"Привет", u"мир 😀"}, u"\r\n", TextEncoding::Cp1251, false},
        {"utf-8", {u"Привет", u"мир 😀"}, u"\r\n", TextEncoding::Utf8, true},
        {"pair split between texts",
         {u"a" + high, low + u"b", high},
         u"",
         TextEncoding::Utf8,
         false},
        {"separator ending in a surrogate", {u"a"}, u"-" + high, TextEncoding::Utf8, false},
        {"many texts past the buffer", std::vector<Text>(3000, Text(400, u'ж')), u"--",
         TextEncoding::Cp1251, false},
        {"utf-8 past the buffer", std::vector<Text>(3000, u"ё😀" + Text(400, u'ж')), u"--",
         TextEncoding::Utf8, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path("one.txt");
        // Known old contents make it visible whether the target is touched before Commit.
        Write(path, "old");
        Text joined;
        ResultOneFileWriter writer(c.separator, c.encoding);
        ASSERT_TRUE(writer.Open(path));
        for (const Text& text : c.texts) {
            ASSERT_TRUE(writer.Add(text));
            joined += text + c.separator;
        }
        // This holds for the long cases too, so data that leaves the buffer early must not go to
        // the target itself.
        EXPECT_EQ(Bytes(path), "old");
        ASSERT_TRUE(writer.Commit());
        // Encoding the joined text in one go is the reference that the streamed output must match
        // byte for byte.
        EXPECT_EQ(Bytes(path), EncodeText(joined, c.encoding));

        ResultOneFileWriter bytes(c.separator, c.encoding);
        ASSERT_TRUE(bytes.Open(path));
        // Ask TakesUtf8 before calling AddUtf8: the answer depends on both the encoding and the
        // separator. The writer skipped here is destroyed without Commit.
        EXPECT_EQ(bytes.TakesUtf8(), c.takesUtf8);
        if (!c.takesUtf8)
            continue;
        for (const Text& text : c.texts)
            ASSERT_TRUE(bytes.AddUtf8(TextToUtf8(text)));
        ASSERT_TRUE(bytes.Commit());
        EXPECT_EQ(Bytes(path), EncodeText(joined, c.encoding));
    }
    const std::string committed = Bytes(Path("one.txt"));
    {
        // Destroying the writer without Commit must drop the new text.
        ResultOneFileWriter abandoned(u"\r\n", TextEncoding::Cp1251);
        ASSERT_TRUE(abandoned.Open(Path("one.txt")));
        ASSERT_TRUE(abandoned.Add(u"new"));
    }
    EXPECT_EQ(Bytes(Path("one.txt")), committed);
    // The listing also proves that no temporary file is left beside the target, neither by commits
    // nor by abandoned writers.
    EXPECT_EQ(Listing(root), std::set<std::string>{"one.txt"});
}

// Without a PreviousSeries argument the earlier series is deleted. Numbers 0 to 2 are overwritten,
// and 3 and 4 are removed, so the folder never mixes two runs.
TEST_F(TempFolder, ManyFilesReplaceTheWholeEarlierSeries) {
    std::vector<Text> five{u"1", u"2", u"3", u"4", u"5"};
    ASSERT_TRUE(SaveResultsToManyFiles(root, five, u"|", u"Result", u".txt"));
    EXPECT_EQ(Listing(root).size(), 5u);

    const std::vector<Text> three{u"a", u"b", u"c"};
    ASSERT_TRUE(SaveResultsToManyFiles(root, three, u"|", u"Result", u".txt"));
    EXPECT_EQ(Listing(root), (std::set<std::string>{"Result0000000.txt", "Result0000001.txt",
                                                    "Result0000002.txt"}));
    EXPECT_EQ(Bytes(Path("Result0000001.txt")), "b|");
}

// Deletion starts after the last file written and goes on while the next number exists. One text
// replaces number 0, number 1 is deleted, number 2 is missing and ends the search, so number 3
// stays.
TEST_F(TempFolder, ManyFilesStopDeletingAtAGapInTheSeries) {
    for (const char* name : {"out0000000", "out0000001", "out0000003"})
        Write(Path(name), "old");
    ASSERT_TRUE(SaveResultsToManyFiles(root, std::vector<Text>{u"new"}, u"", u"out", u""));
    EXPECT_EQ(Listing(root), (std::set<std::string>{"out0000000", "out0000003"}));
    EXPECT_EQ(Bytes(Path("out0000000")), "new");
}

TEST_F(TempFolder, ManyFilesKeepOtherNamesAndEarlierFilesWhenAsked) {
    // The empty prefix and suffix used below mean the default "result" and ".txt". The second name
    // differs from the new files only by its capital letter and must survive, so the test needs a
    // file system that tells case apart.
    Write(Path("result0000005.txt"), "old");
    Write(Path("Result0000001.txt"), "other format");
    const std::vector<Text> two{u"x", u"y"};
    ASSERT_TRUE(SaveResultsToManyFiles(root, two, u"", u"", u"", PreviousSeries::Keep));
    EXPECT_EQ(Listing(root), (std::set<std::string>{"result0000000.txt", "result0000001.txt",
                                                    "result0000005.txt", "Result0000001.txt"}));
}

// Writers that are given no text leave every file as it was (a new name is
// not created, an earlier series is not deleted) and say so with ENODATA.
TEST_F(TempFolder, NoTextsChangeNothing) {
    Write(Path("prev.txt"), "keep");
    for (const char* name : {"prev.txt", "new.txt"}) {
        SCOPED_TRACE(name);
        // Open succeeds even though no text will follow; that there is nothing to save is known
        // only at Commit. The old file must survive this, and the new name must not appear.
        ResultOneFileWriter writer(u"\r\n", TextEncoding::Cp1251);
        ASSERT_TRUE(writer.Open(Path(name)));
        EXPECT_EQ(writer.Commit().error, ENODATA);
    }
    EXPECT_EQ(Bytes(Path("prev.txt")), "keep");

    std::vector<Text> two{u"1", u"2"};
    ASSERT_TRUE(SaveResultsToManyFiles(root, two, u"", u"r", u""));
    const std::set<std::string> before = Listing(root);
    // Both modes are tried through the function and through the writer class. Delete is the
    // critical one: with no texts, number 0 would be the first to go if the clean-up ran.
    for (const PreviousSeries previous : {PreviousSeries::Delete, PreviousSeries::Keep}) {
        EXPECT_EQ(SaveResultsToManyFiles(root, std::vector<Text>{}, u"", u"r", u"", previous).error,
                  ENODATA);
        ResultSeriesWriter series(root, u"", u"r", u"", previous, TextEncoding::Cp1251);
        EXPECT_EQ(series.Finish(true).error, ENODATA);
        EXPECT_EQ(Listing(root), before);
    }
    EXPECT_EQ(Bytes(Path("r0000001")), "2");
}

TEST_F(TempFolder, ManyFilesWithoutAFolderDoNothing) {
    // An empty folder name counts as success here. AutoSaveResults is stricter and answers
    // kAutoSaveNoFolder for an empty target folder.
    EXPECT_TRUE(SaveResultsToManyFiles("", std::vector<Text>{u"x"}, u"", u"r", u""));
}

TEST_F(TempFolder, AFailedWriteInASeriesKeepsTheEarlierFiles) {
    for (const char* name : {"r0000000", "r0000002", "r0000003"})
        Write(Path(name), "old");
    // The folder blocks the second of three texts. The first has already replaced its file and is
    // not rolled back; the writing stops there, so number 2 keeps its old text. Number 3, which a
    // successful run would have deleted, stays as well.
    fs::create_directory(Path("r0000001")); // no file can be written here
    const std::vector<Text> three{u"a", u"b", u"c"};
    EXPECT_FALSE(SaveResultsToManyFiles(root, three, u"", u"r", u""));
    EXPECT_EQ(Bytes(Path("r0000000")), "a");
    EXPECT_EQ(Bytes(Path("r0000002")), "old");
    EXPECT_EQ(Bytes(Path("r0000003")), "old");
}

TEST_F(TempFolder, ResultFilesInEitherEncodingAndWhatWindows1251Loses) {
    const std::vector<Text> texts{u"µg и ωm.", u"да 😀"};
    ASSERT_TRUE(SaveResultsToOneFile(Path("u.txt"), texts, u";", TextEncoding::Utf8));
    EXPECT_EQ(Bytes(Path("u.txt")), "µg и ωm.;да 😀;");
    ASSERT_TRUE(SaveResultsToOneFile(Path("c.txt"), texts, u";"));
    // The micro sign exists in Windows-1251 as B5, but omega does not and becomes "?". The emoji
    // takes two UTF-16 units and so leaves two question marks.
    EXPECT_EQ(Bytes(Path("c.txt")), "\xB5g \xE8 ?m.;\xE4\xE0 ??;");
    ASSERT_TRUE(SaveResultsToManyFiles(root, texts, u"ω", u"r", u"", PreviousSeries::Delete,
                                       TextEncoding::Utf8));
    EXPECT_EQ(Bytes(Path("r0000001")), "да 😀ω");
    // The emoji counts once; the separator once per text.
    EXPECT_EQ(CountUnrepresentable(texts, u";", TextEncoding::Cp1251), 2u);
    // Omega and the emoji make 2, and the omega used as separator is lost once after each of the
    // two texts, which makes 4. UTF-8 loses nothing.
    EXPECT_EQ(CountUnrepresentable(texts, u"ω", TextEncoding::Cp1251), 4u);
    EXPECT_EQ(CountUnrepresentable(texts, u"ω", TextEncoding::Utf8), 0u);
}

// Options gives auto-save into the temporary folder with everything else at its default: one file,
// the format "Result*.txt" and a separator that is written as two line breaks.
struct AutoSaveFixture : TempFolder {
    SavingOptions Options() const {
        SavingOptions options;
        options.AutoSave = true;
        options.TargetFolder = AsciiToText(root);
        return options;
    }
    const std::vector<Text> results{u"a", u"b"};
};

TEST_F(AutoSaveFixture, DoesNothingWhenOffOrEmpty) {
    SavingOptions options = Options();
    options.AutoSave = false;
    // Switched off, the call returns 0 just as a successful save does, so 0 alone does not prove
    // that a file was written. An empty list has its own message.
    EXPECT_EQ(AutoSaveResults(options, results, u"Untitled"), 0);
    EXPECT_EQ(AutoSaveResults(Options(), std::vector<Text>{}, u"Untitled"), Ids::kNothingToSave);
    EXPECT_TRUE(Listing(root).empty());
}

// A run without results keeps what the last run saved, in both forms, and
// says that nothing was saved.
TEST_F(AutoSaveFixture, AnEmptyRunKeepsTheEarlierFiles) {
    // Saves once in each form, so that Result.txt and the numbered files lie side by side before
    // the empty runs.
    SavingOptions options = Options();
    ASSERT_EQ(AutoSaveResults(options, results, u""), 0);
    options.ToMultipleFiles = true;
    ASSERT_EQ(AutoSaveResults(options, results, u""), 0);
    const std::set<std::string> saved = Listing(root);
    for (const bool many : {false, true}) {
        options.ToMultipleFiles = many;
        EXPECT_EQ(AutoSaveResults(options, std::vector<Text>{}, u""), Ids::kNothingToSave);
        EXPECT_EQ(Listing(root), saved);
        EXPECT_EQ(Bytes(Path("Result.txt")), "a\r\n\r\nb\r\n\r\n");
        EXPECT_EQ(Bytes(Path("Result0000001.txt")), "b\r\n\r\n");
    }
}

// In one-file mode the star is left out and the two parts are joined: "Result*.txt" gives
// "Result.txt". A lone "*" leaves both parts empty, and the default "result.txt" takes over.
TEST_F(AutoSaveFixture, OneFileNamedByTheFormatWithoutItsStar) {
    EXPECT_EQ(AutoSaveResults(Options(), results, u"Untitled"), 0);
    EXPECT_EQ(Listing(root), std::set<std::string>{"Result.txt"});
    EXPECT_EQ(Bytes(Path("Result.txt")), "a\r\n\r\nb\r\n\r\n");

    SavingOptions options = Options();
    options.FileNameFormat = u"out.txt";
    EXPECT_EQ(AutoSaveResults(options, results, u"Untitled"), 0);
    EXPECT_TRUE(fs::exists(Path("out.txt")));

    options.FileNameFormat = u"*";
    EXPECT_EQ(AutoSaveResults(options, results, u"Untitled"), 0);
    EXPECT_TRUE(fs::exists(Path("result.txt")));
}

// Auto-save replaces the earlier series, so files 3 and 4 of the longer run must be gone. Each
// file ends with the separator too.
TEST_F(AutoSaveFixture, ManyFilesAfterALongerRunLeaveOnlyThisRun) {
    SavingOptions options = Options();
    options.ToMultipleFiles = true;
    const std::vector<Text> five{u"1", u"2", u"3", u"4", u"5"};
    EXPECT_EQ(AutoSaveResults(options, five, u""), 0);
    const std::vector<Text> three{u"a", u"b", u"c"};
    EXPECT_EQ(AutoSaveResults(options, three, u""), 0);
    EXPECT_EQ(Listing(root), (std::set<std::string>{"Result0000000.txt", "Result0000001.txt",
                                                    "Result0000002.txt"}));
    EXPECT_EQ(Bytes(Path("Result0000002.txt")), "c\r\n\r\n");
}

TEST_F(AutoSaveFixture, WritesIntoTheProjectSubfolderCreatingIt) {
    SavingOptions options = Options();
    options.ProjectNameSubfolders = true;
    // Only the file name in the project path is used, so the path itself need not exist.
    // "Untitled" passes through ProjectName unchanged and gets a subfolder of its own.
    EXPECT_EQ(AutoSaveResults(options, results, u"/somewhere/Статьи.zor"), 0);
    EXPECT_EQ(Bytes(Path("Статьи/Result.txt")), "a\r\n\r\nb\r\n\r\n");

    EXPECT_EQ(AutoSaveResults(options, results, u"Untitled"), 0);
    EXPECT_TRUE(fs::exists(Path("Untitled/Result.txt")));
}

TEST_F(AutoSaveFixture, ReportsEachFailureWithItsMessage) {
    SavingOptions options = Options();
    options.TargetFolder = AsciiToText(Path("missing"));
    EXPECT_EQ(AutoSaveResults(options, results, u""), Ids::kAutoSaveNoFolder);
    options.TargetFolder.clear();
    EXPECT_EQ(AutoSaveResults(options, results, u""), Ids::kAutoSaveNoFolder);
    // The target folder is never created for the user; only the project subfolder inside it is.
    EXPECT_FALSE(fs::exists(Path("missing")));

    options = Options();
    options.ProjectNameSubfolders = true;
    // A plain file already has the name of the subfolder, so the subfolder cannot be created.
    Write(Path("blocked"), "a file where the subfolder would go");
    EXPECT_EQ(AutoSaveResults(options, results, u"/p/blocked.zor"), Ids::kAutoSaveNoSubfolder);

    options = Options();
    // A folder with the name of the result file makes the write fail, even though the target
    // folder is valid.
    fs::create_directory(Path("Result.txt"));
    EXPECT_EQ(AutoSaveResults(options, results, u""), Ids::kAutoSaveOneFileFailed);

    options.ToMultipleFiles = true;
    // In this mode the folder named Result.txt is no longer in the way. The one at number 1 blocks
    // the second text, which gives the message for many files.
    fs::create_directory(Path("Result0000001.txt"));
    EXPECT_EQ(AutoSaveResults(options, results, u""), Ids::kAutoSaveManyFilesFailed);
}

} // namespace
