// Separator detection, line reading and parsing of dictionary files, and bad
// files that must give a status rather than a crash.

#include "synonyms/dictionary_lines.h"
#include "synonyms/dictionary_loading.h"
#include "synonyms/dictionary_source.h"
#include "synonyms_test_support.h"

#include <atomic>
#include <fstream>
#include <string>

namespace {

struct SeparatorCase {
    const char* name;
    std::string content;
    int status;
    char key;
    char list;
};

class SeparatorDetectionTest : public SynonymFiles {};

TEST_F(SeparatorDetectionTest, Table) {
    const std::string fiveEquals = "a=b,c\nd=e,f\ng=h,i\nj=k,l\nm=n,o\n";
    const SeparatorCase cases[] = {
        {"equals and commas", fiveEquals, 0, '=', ','},
        {"semicolons only", "a;b;c\nd;e\nf;g;h\n", 0, ';', ';'},
        {"five lines, one empty", "a=b,c\n\nd=e,f\ng=h,i\nj=k,l\n", -3, 0, 0},
        {"no separators at all", "abc\ndef\n", -3, 0, 0},
        {"empty file", "", -3, 0, 0},
        // Key "=" then a mix of "," and ";" with neither frequent enough, no
        // space: the list separator cannot be told.
        {"undecidable list", "a=b,c\nd=e;f\ng=h:i\nj=k|l\n", -4, 0, 0},
        // The same with a space among the list bytes: the space wins.
        {"space as list", "a=b c,d\ne=f g;h\ni=j k:l\nm=n o|p\n", 0, '=', ' '},
        {"tab key, comma list", "a\tb,c\nd\te,f\n", 0, '\t', ','},
        {"key tie goes to the smaller byte", "a=b,c\nd:e,f\n", 0, ':', ','},
        {"trailing blanks are not separators", "a=b,c   \nd=e,f\t\n", 0, '=', ','},
        {"cp1251 words", W("дом=здание,жилище\nкот=кошка,котяра\n"), 0, '=', ','},
        {"utf-8 words", "дом=здание,жилище\nкот=кошка,котяра\n", 0, '=', ','},
    };
    for (const auto& c : cases) {
        const std::string path = Write("dict.txt", c.content);
        const SeparatorDetection d = DetectSeparators(path);
        EXPECT_EQ(d.status, c.status) << c.name;
        EXPECT_EQ(d.keySeparator, c.key) << c.name;
        EXPECT_EQ(d.listSeparator, c.list) << c.name;
    }
    EXPECT_EQ(DetectSeparators(Path("missing.txt")).status, kSourceCannotOpen);
    EXPECT_EQ(DetectSeparators(dir.string()).status, kSourceCannotOpen);
}

TEST_F(SeparatorDetectionTest, TwentySignaturesAreNeededFromLongFiles) {
    std::string content;
    for (int i = 0; i < 19; ++i)
        content += "a=b,c\n";
    content += "\n\nplainline\n";
    // 22 lines: 20 signatures are wanted, only 19 exist.
    EXPECT_EQ(DetectSeparatorsInBytes(content).status, kSourceTooFewLines);
    content += "d=e,f\n";
    EXPECT_EQ(DetectSeparatorsInBytes(content).status, kSourceUsable);
}

TEST(DictionaryLines, LongLinesArriveAsPieces) {
    const std::string line(5000, 'x');
    std::vector<size_t> sizes;
    ForEachLinePiece(line + "\nshort\nlast",
                     [&](std::string_view piece) { sizes.push_back(piece.size()); });
    EXPECT_EQ(sizes, (std::vector<size_t>{4095, 906, 6, 4}));
    // A line of exactly 4095 bytes leaves its line break as a piece of its own.
    EXPECT_EQ(CountLinePieces(std::string(4095, 'x') + "\n"), 2);
    EXPECT_EQ(CountLinePieces(""), 0);
}

TEST(DictionaryLines, ParseTable) {
    struct Case {
        const char* line;
        char key, list;
        const char* expectedKey;
        WordSet expected;
    } cases[] = {
        {"дом=здание, жилище ,здание\n", '=', ',', "дом", {"жилище", "здание"}},
        {"  дом отдыха = санаторий", '=', ',', "дом отдыха", {"санаторий"}},
        {"без разделителя", '=', ',', "", {}},
        {"дом=", '=', ',', "дом", {}},
        {";;, \t", '=', ',', "", {}},
        {"=a,b", '=', ',', "", {"a", "b"}},
        {"a;b; c;;", ';', ';', "a", {"b", "c"}},
        {"a=b=c,d", '=', ',', "a", {"b=c", "d"}},
    };
    for (const auto& c : cases) {
        const DictionaryLine parsed = ParseDictionaryLine(c.line, c.key, c.list);
        EXPECT_EQ(parsed.key, c.expectedKey) << c.line;
        EXPECT_EQ(parsed.synonyms, c.expected) << c.line;
    }
}

class BadDictionaryTest : public SynonymFiles {
protected:
    DictionarySource Examined(const std::string& path) {
        DictionarySource source;
        source.enabled = 1;
        source.path = path;
        ExamineSource(0, source);
        return source;
    }
};

TEST_F(BadDictionaryTest, BinaryHugeAndMissingFilesGiveTheirStatus) {
    // Binary: bytes 1..255 repeated, zero bytes cut the text short.
    std::string binary;
    for (int i = 0; i < 20000; ++i)
        binary += static_cast<char>((i * 37) % 256);
    EXPECT_EQ(Examined(Write("binary.bin", binary)).status, kSourceTooFewLines);

    std::string noZero;
    for (int i = 0; i < 20000; ++i)
        noZero += static_cast<char>(1 + (i * 37) % 255);
    const DictionarySource binaryNoZero = Examined(Write("binary2.bin", noZero));
    EXPECT_NE(binaryNoZero.status, kSourceNotExamined);

    // One line of 3 MB: pieces of 4095 bytes, each holding separators.
    std::string huge;
    while (huge.size() < 3'000'000)
        huge += "слово=синоним,другое,";
    const DictionarySource hugeLine = Examined(Write("huge-line.txt", huge));
    EXPECT_EQ(hugeLine.status, kSourceUsable);
    EXPECT_GT(hugeLine.lineCount, 300);

    EXPECT_EQ(Examined(Path("missing.txt")).status, kSourceCannotOpen);
    EXPECT_EQ(Examined("").status, kSourceCannotOpen);

    // Loading them all goes on and reports the failure at the end.
    DictionaryLoadJob job;
    job.sources[0] = hugeLine;
    job.sources[1] = Examined(Path("missing.txt"));
    job.sources[1].enabled = 1;
    job.sources[kRecentSource].path = Path("missing-recent.txt");
    SynonymStore store;
    EXPECT_EQ(LoadDictionaries(store, job), kLoadHadErrors);
    EXPECT_FALSE(store.DictionaryEntries().empty());
}

TEST_F(BadDictionaryTest, FiftyMegabyteFileLoads) {
    // Twenty dictionary lines, then 50 MB of lines without separators.
    const std::string path = Path("big.txt");
    {
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 20; ++i)
            out << "word" << i << "=syn" << i << ",other\n";
        const std::string filler = std::string(99, 'x') + "\n";
        for (int i = 0; i < 500'000; ++i)
            out << filler;
    }
    const DictionarySource source = Examined(path);
    ASSERT_EQ(source.status, kSourceUsable);
    EXPECT_EQ(source.keySeparator, '=');
    EXPECT_EQ(source.listSeparator, ',');
    EXPECT_EQ(source.lineCount, 500'020);
    DictionaryLoadJob job;
    job.sources[0] = source;
    job.sources[kRecentSource].path = Write("recent.txt", "");
    job.sources[kStandardSource].enabled = 0;
    long long steps = 0;
    TaskControl control;
    control.Progress = [&steps](int64_t, int64_t) { ++steps; };
    SynonymStore store;
    EXPECT_EQ(LoadDictionaries(store, job, control), 0);
    EXPECT_EQ(steps, source.lineCount);
    EXPECT_EQ(store.DictionaryEntries().size(), 20u);
}

// A stop requested while loading ends the load after the line in hand: no
// more lines are read, from this source or the next, and the result says so.
TEST_F(BadDictionaryTest, StopEndsTheLoadAfterTheLineInHand) {
    std::string lines;
    for (int i = 0; i < 100; ++i)
        lines += "word" + std::to_string(i) + "=syn,other\n";
    DictionaryLoadJob job;
    job.sources[0] = Examined(Write("first.txt", lines));
    job.sources[1] = Examined(Write("second.txt", lines));
    job.sources[kRecentSource].path = Write("recent.txt", "");
    job.sources[kStandardSource].enabled = 0;
    ASSERT_EQ(job.sources[0].status, kSourceUsable);

    std::atomic<bool> keepRunning{true};
    int64_t lastReport = 0;
    TaskControl control{StopToken(keepRunning), [&](int64_t done, int64_t) {
                            lastReport = done;
                            if (done == 10)
                                keepRunning.store(false);
                        }};
    SynonymStore store;
    EXPECT_EQ(LoadDictionaries(store, job, control), kLoadStopped);
    EXPECT_EQ(lastReport, 10);
    EXPECT_EQ(store.DictionaryEntries().size(), 10u);
}

} // namespace
