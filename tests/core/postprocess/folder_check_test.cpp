/*
 * Runs the check of a whole folder on real files in a temporary tree: source files are taken in
 * name order, and those whose text does not repeat an earlier one are copied to the destination.
 * Each test fills the folders, starts the run, and compares the counters and faults in the result
 * with what then lies in the destination. The cases also cover bad folders, single files that
 * fail, stopping midway, and entries that are not texts.
 */
#include "platform/text_file.h"
#include "postprocess/folder_check.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives each test its own empty src and dst folders under a fresh root; googletest builds a new
// fixture object per test, so no paths or progress carry over.
class FolderCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X in place, so the pattern has to be a writable string;
        // afterwards it holds the real path.
        std::string pattern = (fs::temp_directory_path() / "verbosa-folder-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        source = (root / "src").string();
        destination = (root / "dst").string();
        fs::create_directories(source);
        fs::create_directories(destination);
    }
    void TearDown() override {
        // Only one test creates locked.txt. In the others the permissions call fails, and the
        // error_code overload keeps that from throwing.
        std::error_code error;
        fs::permissions(root / "src" / "locked.txt", fs::perms::owner_all, error);
        fs::remove_all(root, error);
    }

    // The stream is a temporary, closed at the end of the statement, so the bytes are written out
    // before the check starts. Binary mode keeps line ends as given.
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Uses EXPECT rather than ASSERT because a fatal assertion can only stand in a function
    // returning void.
    static std::string Read(const std::string& path) {
        std::string bytes;
        EXPECT_EQ(ReadFileBytes(path, bytes), kReadOk) << path;
        return bytes;
    }
    // Sorted, because directory_iterator promises no order. Folders and hidden names are listed
    // too, so tests see everything left in the destination.
    std::vector<std::string> DestinationNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(destination))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Runs to the end, as nothing here clears the running flag. Progress is emptied first, so it
    // holds the calls of the latest run only.
    FolderCheckResult Run(const SimilarityOptions& options = {}) {
        const std::atomic<bool> running{true};
        progress.clear();
        return RunFolderCheck(
            source, destination, options, running,
            [this](int64_t done, int64_t total) { progress.emplace_back(done, total); });
    }

    fs::path root;
    std::string source;
    std::string destination;
    // The (done, total) pairs in the order they were reported.
    std::vector<std::pair<int64_t, int64_t>> progress;
};

TEST_F(FolderCheck, CopiesTheFirstOfEqualTextsByName) {
    // Created out of name order, so that keeping a.txt follows from its name and not from its
    // being written first.
    Write(source + "/c.txt", "same");
    Write(source + "/a.txt", "same");
    Write(source + "/b.txt", "same");
    const FolderCheckResult result = Run();
    EXPECT_EQ(result.Fault, FolderCheckFault::None);
    EXPECT_EQ(result.Total, 3);
    EXPECT_EQ(result.Copied, 1);
    EXPECT_EQ(DestinationNames(), (std::vector<std::string>{"a.txt"}));
    ASSERT_FALSE(progress.empty());
    // Progress counts processed files, not copied ones: it reaches 3 of 3 although one file was
    // copied.
    EXPECT_EQ(progress.back(), std::make_pair(int64_t{3}, int64_t{3}));
}

TEST_F(FolderCheck, SubfoldersAreNeitherCountedNorEntered) {
    fs::create_directories(source + "/inner");
    Write(source + "/inner/x.txt", "inside");
    Write(source + "/one.txt", "one");
    EXPECT_EQ(CountFiles(source), 1);
    const FolderCheckResult result = Run();
    EXPECT_EQ(result.Total, 1);
    EXPECT_EQ(DestinationNames(), (std::vector<std::string>{"one.txt"}));
}

TEST_F(FolderCheck, CountFilesOfWhatIsNoFolder) {
    Write(source + "/file.txt", "x");
    // -1 marks a path that is no readable folder, which callers must tell apart from the 0 of an
    // empty one.
    EXPECT_EQ(CountFiles(source + "/file.txt"), -1);
    EXPECT_EQ(CountFiles(source + "/missing"), -1);
    EXPECT_EQ(CountFiles(""), -1);
    EXPECT_EQ(CountFiles(destination), 0);
}

TEST_F(FolderCheck, EmptySourceFinishesAtOnce) {
    const FolderCheckResult result = Run();
    EXPECT_EQ(result.Fault, FolderCheckFault::None);
    EXPECT_EQ(result.Total, 0);
    // With nothing to process there is no progress call at all, so a caller cannot wait for a last
    // one to learn that the run ended.
    EXPECT_TRUE(progress.empty());
    EXPECT_TRUE(DestinationNames().empty());
}

TEST_F(FolderCheck, FolderFaultsComeBeforeAnyWork) {
    Write(source + "/a.txt", "text");
    struct Case {
        std::string source;
        std::string destination;
        FolderCheckFault fault;
        int message;
    };
    // The last rows spell one folder in several ways, so comparing the path strings is not enough.
    // "dst/../src" resolves only because SetUp has created dst.
    const Case cases[] = {
        {source + "/missing", destination, FolderCheckFault::BadSource, 443},
        {source + "/a.txt", destination, FolderCheckFault::BadSource, 443},
        {source, destination + "/missing", FolderCheckFault::BadDestination, 444},
        {"", destination, FolderCheckFault::BadSource, 443},
        {source, source, FolderCheckFault::SameFolders, 445},
        {source, source + "/", FolderCheckFault::SameFolders, 445},
        {source + "//", source, FolderCheckFault::SameFolders, 445},
        // Another name of the same folder.
        {source, source + "/.", FolderCheckFault::SameFolders, 445},
        {source, (root / "dst" / ".." / "src").string(), FolderCheckFault::SameFolders, 445},
    };
    for (const Case& c : cases) {
        const std::atomic<bool> running{true};
        const FolderCheckResult result = RunFolderCheck(c.source, c.destination, {}, running);
        EXPECT_EQ(result.Fault, c.fault) << c.source << " -> " << c.destination;
        EXPECT_EQ(FolderCheckMessageId(result.Fault), c.message);
        EXPECT_EQ(result.Processed, 0);
    }
    EXPECT_TRUE(DestinationNames().empty());
    // In the same-folder rows the source is also the destination, so a copy begun there would
    // touch this file.
    EXPECT_EQ(Read(source + "/a.txt"), "text");
}

TEST_F(FolderCheck, ShingleMethodNeverCopiesAnEmptyFile) {
    Write(source + "/1.txt", "");
    Write(source + "/2.txt", "Мы любим вкусный чай с лимоном.");
    Write(source + "/3.txt", "Мы любим вкусный кофе с молоком!");
    // The canonical texts have five words each, so four shingles of two words. The third file
    // shares "мы любим" and "любим вкусный" with the second: 2 of 4 is 50 percent, over the
    // allowed 20, and it is dropped.
    const FolderCheckResult result = Run({RemoveMethod::Shingles, 2, 20});
    EXPECT_EQ(result.Copied, 1);
    EXPECT_EQ(DestinationNames(), (std::vector<std::string>{"2.txt"}));
}

TEST_F(FolderCheck, CopiesFilesByteForByte) {
    const std::string cp1251 = "\xCF\xF0\xE8\xE2\xE5\xF2\r\n\xEC\xE8\xF0";
    const std::string utf8 = "Привет, мир — ёлка";
    // The length is given because construction from a plain char pointer would stop at the zero
    // byte.
    const std::string withZero = std::string("abc\0def", 7);
    Write(source + "/cp.txt", cp1251);
    Write(source + "/utf.txt", utf8);
    Write(source + "/zero.txt", withZero);
    const FolderCheckResult result = Run();
    EXPECT_EQ(result.Copied, 3);
    EXPECT_EQ(Read(destination + "/cp.txt"), cp1251);
    EXPECT_EQ(Read(destination + "/utf.txt"), utf8);
    EXPECT_EQ(Read(destination + "/zero.txt"), withZero);
}

TEST_F(FolderCheck, ReplacesFilesOfTheSameNameAndKeepsOthers) {
    Write(source + "/a.txt", "new");
    Write(destination + "/a.txt", "old");
    Write(destination + "/keep.txt", "keep");
    Run();
    EXPECT_EQ(Read(destination + "/a.txt"), "new");
    EXPECT_EQ(Read(destination + "/keep.txt"), "keep");
}

TEST_F(FolderCheck, SkipsUnreadableAndUnwritableFilesAndGoesOn) {
    Write(source + "/a.txt", "first");
    Write(source + "/b.txt", "second");
    Write(source + "/c.txt", "third");
    // A folder of the same name in the destination cannot be replaced.
    fs::create_directories(destination + "/b.txt");
    // Whether the permissions really block reading depends on the user running the test, so it is
    // probed and the expected counts follow the answer.
    bool lockedUnreadable = false;
    Write(source + "/locked.txt", "locked");
    fs::permissions(source + "/locked.txt", fs::perms::none);
    {
        std::ifstream probe(source + "/locked.txt");
        lockedUnreadable = !probe.is_open(); // a superuser reads it anyway
    }
    const FolderCheckResult result = Run();
    // Failed files count as processed. a.txt and c.txt are copied, b.txt fails on writing, and
    // locked.txt is either unreadable or the third copy.
    EXPECT_EQ(result.Total, 4);
    EXPECT_EQ(result.Processed, 4);
    EXPECT_EQ(result.WriteFailures, 1);
    EXPECT_EQ(result.FirstWriteError, EISDIR);
    EXPECT_EQ(result.Copied, lockedUnreadable ? 2 : 3);
    EXPECT_EQ(result.Unreadable, lockedUnreadable ? 1 : 0);
    EXPECT_EQ(Read(destination + "/a.txt"), "first");
    EXPECT_EQ(Read(destination + "/c.txt"), "third");
    EXPECT_TRUE(fs::is_directory(destination + "/b.txt"));
}

TEST_F(FolderCheck, StopEndsAfterTheFileInHand) {
    for (const char* name : {"a", "b", "c", "d"})
        Write(source + "/" + name, name);
    // The run gets a const reference to this flag; the callback clears it through the test's own
    // variable.
    std::atomic<bool> running{true};
    const FolderCheckResult result =
        RunFolderCheck(source, destination, {}, running, [&](int64_t done, int64_t) {
            // Cleared while the second file is being reported, so that file's copy stays and "c"
            // is never begun.
            if (done == 2)
                running = false;
        });
    EXPECT_TRUE(result.Stopped);
    EXPECT_EQ(result.Processed, 2);
    EXPECT_EQ(DestinationNames(), (std::vector<std::string>{"a", "b"}));
}

// Leftovers of interrupted saves are not texts: in the source they are
// neither read nor counted (so "a.txt" is not dropped as a duplicate of its
// own half-written copy); in the destination the stale ones are removed.
TEST_F(FolderCheck, TemporaryFilesOfSavesAreNoTexts) {
    Write(source + "/a.txt", "text");
    Write(source + "/.a.txt.verbosa-tmp-Ab12Cd", "text");
    Write(source + "/.b.txt.verbosa-tmp-Ef34Gh", "other");
    const std::string stale = destination + "/.c.txt.verbosa-tmp-Xy56Zw";
    const std::string fresh = destination + "/.d.txt.verbosa-tmp-Xy56Zw";
    Write(stale, "left by a killed run");
    Write(fresh, "a save running now");
    // Age separates the two leftovers: this one gets access and modification times an hour back,
    // while the other keeps the present time.
    const timespec old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, stale.c_str(), old, 0);
    EXPECT_EQ(CountFiles(source), 1);
    // Counting leaves out both leftovers, whatever their age, and deletes neither; the run below
    // does the removing.
    EXPECT_EQ(CountFiles(destination), 0);

    const FolderCheckResult result = Run();
    EXPECT_EQ(result.Total, 1);
    EXPECT_EQ(result.Copied, 1);
    // The recent leftover stays, since it may belong to a save still in progress. It comes first
    // because "." sorts before letters.
    EXPECT_EQ(DestinationNames(), (std::vector<std::string>{".d.txt.verbosa-tmp-Xy56Zw", "a.txt"}));
}

// Every file that could not be read or written is named with its reason,
// the first ten of each kind; the counts take all of them.
TEST_F(FolderCheck, ListsTheFilesThatFailed) {
    // Two more than the list can hold, so the full counter and the capped list must differ.
    const size_t count = FolderCheckResult::kMaxListedFaults + 2;
    for (size_t i = 0; i < count; ++i) {
        // Starting at 100 gives every name three digits, so name order equals number order and
        // w100 is the first fault listed.
        const std::string name = "w" + std::to_string(100 + i);
        // Each file holds its own name as text; equal texts would be dropped as duplicates and
        // never reach the failing write.
        Write(source + "/" + name, name);
        fs::create_directories(destination + "/" + name); // cannot be replaced
    }
    // Larger than the cap of texts, without taking the space.
    Write(source + "/big", "");
    fs::resize_file(source + "/big", kMaxTextFileBytes + 1);
    const FolderCheckResult result = Run();
    EXPECT_EQ(result.WriteFailures, static_cast<int64_t>(count));
    ASSERT_EQ(result.WriteFaults.size(), FolderCheckResult::kMaxListedFaults);
    // Write faults carry the destination path, read faults the source path.
    EXPECT_EQ(result.WriteFaults[0].path, destination + "/w100");
    EXPECT_EQ(result.WriteFaults[0].error, EISDIR);
    EXPECT_EQ(result.Unreadable, 1);
    ASSERT_EQ(result.ReadFaults.size(), 1u);
    EXPECT_EQ(result.ReadFaults[0].Path, source + "/big");
    EXPECT_EQ(result.ReadFaults[0].Status.fault, ReadFault::TooLarge);
}

TEST_F(FolderCheck, PipesAreNotRead) {
    // Opening a pipe for reading waits for a writer, and none ever comes here.
    ASSERT_EQ(::mkfifo((source + "/pipe").c_str(), 0600), 0);
    Write(source + "/a.txt", "text");
    // The count and the run must leave out the same entries, or the total would not match the
    // files processed.
    EXPECT_EQ(CountFiles(source), 1);
    const FolderCheckResult result = Run(); // would block on reading the pipe
    EXPECT_EQ(result.Total, 1);
    EXPECT_EQ(DestinationNames(), (std::vector<std::string>{"a.txt"}));
}

} // namespace
