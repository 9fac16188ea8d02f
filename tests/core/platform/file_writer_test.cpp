// Safe writes by the kind of what stands at the path, stale temporary files,
// batches, and a full disk.

#include "platform/file_errors.h"
#include "platform/file_write_queue.h"
#include "platform/file_writer.h"
#include "platform/text_file.h"
#include "temp_dir.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FileWriterTest : public TempDir {
protected:
    void SetUp() override {
        TempDir::SetUp();
        oldMask = ::umask(022);
    }
    void TearDown() override {
        ::umask(oldMask);
        TempDir::TearDown();
    }

    static void Put(const std::string& path, const std::string& bytes, mode_t mode = 0644) {
        std::ofstream(path, std::ios::binary) << bytes;
        ::chmod(path.c_str(), mode);
    }
    static std::string Get(const std::string& path) {
        std::string bytes;
        EXPECT_EQ(ReadFileBytes(path, bytes), kReadOk) << path;
        return bytes;
    }
    static mode_t ModeOf(const std::string& path, bool follow = true) {
        struct stat info {};
        EXPECT_EQ(follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info), 0) << path;
        return info.st_mode;
    }
    // Names in the folder that look like temporary files of a save.
    std::vector<std::string> Temps(const fs::path& folder) const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".verbosa-tmp-") != std::string::npos)
                found.push_back(name);
        }
        return found;
    }

    mode_t oldMask = 022;
};

TEST_F(FileWriterTest, EachKindOfTarget) {
    struct Case {
        const char* kind;
        std::function<std::string()> make; // prepares the target, returns the path to write
        int error;                         // 0: the write succeeds
        std::function<void(const std::string&)> verify;
    };
    const std::string data = "new bytes";
    const Case cases[] = {
        {"missing", [&] { return Path("missing.txt"); }, 0,
         [&](const std::string& p) {
             EXPECT_EQ(Get(p), data);
             EXPECT_EQ(ModeOf(p) & 0777, 0644u);
         }},
        {"regular keeps its mode",
         [&] {
             Put(Path("regular.txt"), "old", 0640);
             return Path("regular.txt");
         },
         0,
         [&](const std::string& p) {
             EXPECT_EQ(Get(p), data);
             EXPECT_EQ(ModeOf(p) & 0777, 0640u);
         }},
        {"read-only becomes writable by its owner",
         [&] {
             Put(Path("ro.txt"), "old", 0444);
             return Path("ro.txt");
         },
         0,
         [&](const std::string& p) {
             EXPECT_EQ(Get(p), data);
             EXPECT_EQ(ModeOf(p) & 0777, 0644u);
         }},
        {"symlink: the link stays, its file is replaced",
         [&] {
             Put(Path("linked.txt"), "old", 0600);
             fs::create_symlink("linked.txt", Path("link.txt"));
             fs::create_symlink(Path("link.txt"), Path("link2.txt"));
             return Path("link2.txt");
         },
         0,
         [&](const std::string& p) {
             EXPECT_TRUE(S_ISLNK(ModeOf(p, false)));
             EXPECT_TRUE(S_ISLNK(ModeOf(Path("link.txt"), false)));
             EXPECT_EQ(Get(Path("linked.txt")), data);
             EXPECT_EQ(ModeOf(Path("linked.txt")) & 0777, 0600u);
         }},
        {"dangling symlink: its file is created",
         [&] {
             fs::create_symlink("absent.txt", Path("dangling.txt"));
             return Path("dangling.txt");
         },
         0,
         [&](const std::string& p) {
             EXPECT_TRUE(S_ISLNK(ModeOf(p, false)));
             EXPECT_EQ(Get(Path("absent.txt")), data);
         }},
        {"FIFO without a reader",
         [&] {
             EXPECT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
             return Path("fifo");
         },
         ENXIO, [&](const std::string& p) { EXPECT_TRUE(S_ISFIFO(ModeOf(p))); }},
        {"device /dev/null is written in place", [] { return std::string("/dev/null"); }, 0,
         [](const std::string& p) { EXPECT_TRUE(S_ISCHR(ModeOf(p))); }},
        {"device /dev/full reports a full disk", [] { return std::string("/dev/full"); }, ENOSPC,
         [](const std::string& p) { EXPECT_TRUE(S_ISCHR(ModeOf(p))); }},
        {"directory",
         [&] {
             fs::create_directory(Path("folder"));
             Put(Path("folder/inside.txt"), "keep");
             return Path("folder");
         },
         EISDIR,
         [&](const std::string& p) {
             EXPECT_TRUE(fs::is_directory(p));
             EXPECT_EQ(Get(Path("folder/inside.txt")), "keep");
         }},
        {"missing folder", [&] { return Path("no/such/file.txt"); }, ENOENT,
         [](const std::string&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string path = c.make();
        EXPECT_EQ(WriteFileAtomically(path, data).error, c.error);
        c.verify(path);
        EXPECT_TRUE(Temps(dir).empty());
        FileWriteBatch batch;
        EXPECT_EQ(batch.Write(path, data).error, c.error);
        EXPECT_TRUE(batch.Finish());
        EXPECT_EQ(batch.Placed(), c.error == 0 ? 1 : 0);
        EXPECT_EQ(batch.Failed(), c.error == 0 ? 0 : 1);
        c.verify(path);
        EXPECT_TRUE(Temps(dir).empty());
    }
}

TEST_F(FileWriterTest, FifoWithAReaderReceivesTheBytesInPlace) {
    const std::string fifo = Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // The reader opens without waiting, so the writer finds it there.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(WriteFileAtomically(fifo, "through the pipe"));
    char buffer[64] = {};
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 16);
    ::close(reader);
    EXPECT_EQ(std::string(buffer), "through the pipe");
    EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
}

// /proc/self/fd/N names a pipe through a link whose text is no path
// ("pipe:[123]"): the system's own link following finds it.
TEST_F(FileWriterTest, ProcLinkToAPipeIsWrittenInPlace) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string path = "/proc/self/fd/" + std::to_string(fds[1]);
    EXPECT_TRUE(WriteFileAtomically(path, "piped"));
    FileWriteBatch batch;
    EXPECT_TRUE(batch.Write(path, "!"));
    EXPECT_TRUE(batch.Finish());
    char buffer[16] = {};
    EXPECT_EQ(::read(fds[0], buffer, sizeof buffer), 6);
    EXPECT_EQ(std::string(buffer), "piped!");
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST_F(FileWriterTest, AppendingFollowsLinksAndRefusesFoldersAndIdlePipes) {
    Put(Path("log.txt"), "one,");
    fs::create_symlink("log.txt", Path("log-link"));
    EXPECT_TRUE(AppendToFile(Path("log-link"), "two"));
    EXPECT_EQ(Get(Path("log.txt")), "one,two");
    EXPECT_EQ(AppendToFile(dir.string(), "x").error, EISDIR);
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
    EXPECT_EQ(AppendToFile(Path("fifo"), "x").error, ENXIO);
}

TEST_F(FileWriterTest, StaleTemporaryFilesOfTheSavedFileGo) {
    const auto make = [&](const std::string& name, int ageSeconds) {
        Put(Path(name), "partial");
        const timespec times[2] = {{::time(nullptr) - ageSeconds, 0},
                                   {::time(nullptr) - ageSeconds, 0}};
        ::utimensat(AT_FDCWD, Path(name).c_str(), times, 0);
    };
    make(".result.txt.verbosa-tmp-a1b2c3", 3600);  // left by a killed save
    make(".result.txt.verbosa-tmp-d4e5f6", 0);     // a save running right now
    make(".other.txt.verbosa-tmp-a1b2c3", 3600);   // another file's
    make(".result.txt.verbosa-tmp-toolong", 3600); // not a name the writer makes
    ASSERT_TRUE(WriteFileAtomically(Path("result.txt"), "done"));
    EXPECT_FALSE(fs::exists(Path(".result.txt.verbosa-tmp-a1b2c3")));
    EXPECT_TRUE(fs::exists(Path(".result.txt.verbosa-tmp-d4e5f6")));
    EXPECT_TRUE(fs::exists(Path(".other.txt.verbosa-tmp-a1b2c3")));
    EXPECT_TRUE(fs::exists(Path(".result.txt.verbosa-tmp-toolong")));

    FileWriteBatch batch;
    ASSERT_TRUE(batch.Write(Path("other.txt"), "done"));
    ASSERT_TRUE(batch.Finish());
    EXPECT_FALSE(fs::exists(Path(".other.txt.verbosa-tmp-a1b2c3")));
}

TEST_F(FileWriterTest, BatchCommitsEveryFileOnceAndKeepsGoingPastAFault) {
    const size_t count = FileWriteBatch::kMaxPendingFiles + 10; // crosses one commit bound
    FileWriteBatch batch;
    for (size_t i = 0; i < count; ++i)
        ASSERT_TRUE(batch.Write(Path("f" + std::to_string(i)), std::to_string(i)));
    EXPECT_FALSE(batch.Write(Path("missing/f"), "x"));
    ASSERT_TRUE(batch.Finish());
    EXPECT_EQ(batch.Placed(), static_cast<int64_t>(count));
    EXPECT_EQ(batch.Failed(), 1);
    EXPECT_EQ(Get(Path("f0")), "0");
    EXPECT_EQ(Get(Path("f" + std::to_string(count - 1))), std::to_string(count - 1));
    EXPECT_TRUE(Temps(dir).empty());
}

// The queue writes on a thread of its own: every file arrives whole and in
// place by Finish, past the queue's own bounds, and a fault is reported with
// the first failing file's reason while the others are still written.
TEST_F(FileWriterTest, QueueWritesEveryFileAndReportsTheFirstFault) {
    const size_t count = FileWriteQueue::kMaxQueuedFiles * 3 + 7;
    FileWriteQueue queue;
    for (size_t i = 0; i < count; ++i) {
        if (i == 100)
            queue.Write(Path("missing/f"), "x");
        queue.Write(Path("f" + std::to_string(i)), std::string(i, 'q') + std::to_string(i));
    }
    ASSERT_TRUE(queue.Finish());
    EXPECT_EQ(queue.FirstWriteError(), ENOENT);
    EXPECT_EQ(queue.Placed(), static_cast<int64_t>(count));
    EXPECT_EQ(queue.Failed(), 1);
    for (const size_t i : {size_t{0}, size_t{100}, count - 1})
        EXPECT_EQ(Get(Path("f" + std::to_string(i))), std::string(i, 'q') + std::to_string(i));
    EXPECT_EQ(ModeOf(Path("f0")) & 0777, 0644u);
    EXPECT_TRUE(Temps(dir).empty());
    EXPECT_TRUE(queue.Finish()); // a second Finish changes nothing
    EXPECT_EQ(queue.Placed(), static_cast<int64_t>(count));
}

TEST_F(FileWriterTest, WriteFaultsHaveRussianReasons) {
    EXPECT_EQ(FileErrorReason(EACCES), u"нет прав доступа");
    EXPECT_EQ(FileErrorReason(ENOSPC), u"нет места на диске");
    EXPECT_EQ(FileErrorReason(EISDIR), u"это папка");
    EXPECT_FALSE(FileErrorReason(EXDEV).empty());
}

// A small file system that fills up: the write fails with "no space", the
// good file stays as it was and no temporary file is left.
TEST_F(FileWriterTest, FullDiskKeepsTheGoodFile) {
    const std::string mountPoint = Path("small");
    fs::create_directory(mountPoint);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                     << "); needs root in a system that allows mounts";
    struct Unmount {
        std::string path;
        ~Unmount() { ::umount(path.c_str()); }
    } unmount{mountPoint};

    const std::string good = mountPoint + "/good.txt";
    ASSERT_TRUE(WriteFileAtomically(good, "good"));
    const std::string big(1 << 20, 'x');
    EXPECT_EQ(WriteFileAtomically(good, big).error, ENOSPC);
    EXPECT_EQ(Get(good), "good");
    EXPECT_EQ(WriteTextFile(good, Text(1 << 20, u'x'), true).error, ENOSPC);
    EXPECT_EQ(Get(good), "good");

    FileWriteBatch batch;
    EXPECT_TRUE(batch.Write(mountPoint + "/a.txt", "a"));
    EXPECT_EQ(batch.Write(good, big).error, ENOSPC);
    EXPECT_TRUE(batch.Finish());
    EXPECT_EQ(batch.Placed(), 1);
    EXPECT_EQ(batch.Failed(), 1);
    EXPECT_EQ(Get(good), "good");
    EXPECT_EQ(Get(mountPoint + "/a.txt"), "a");
    EXPECT_TRUE(Temps(mountPoint).empty());
}

} // namespace
