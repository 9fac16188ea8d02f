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
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

TEST(TemporaryFileName, IsTheWritersOwnPatternOnly) {
    const struct {
        const char* name;
        bool temporary;
    } cases[] = {
        {".result.txt.verbosa-tmp-a1B2c3", true},
        {".a.verbosa-tmp-000000", true},
        {"result.txt.verbosa-tmp-a1b2c3", false},   // no leading dot
        {"..verbosa-tmp-a1b2c3", false},            // no name in it
        {".result.txt.verbosa-tmp-toolong", false}, // seven letters
        {".result.txt.verbosa-tmp-a1b2c", false},
        {".result.txt.verbosa-tmp-a1_2c3", false},
        {".result.txt.verbosa-tmp-a1b2c3.txt", false},
        {"a.txt", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsTemporaryFileName(c.name), c.temporary) << c.name;
}

// A save sweeps the folder it writes into of temporary files that killed
// saves left: only names of the writer's own pattern, only regular files,
// only those a minute old that no running save holds.
TEST_F(FileWriterTest, StaleTemporaryFilesInTheFolderGo) {
    const auto age = [&](const std::string& name, int seconds) {
        const timespec times[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
        ::utimensat(AT_FDCWD, Path(name).c_str(), times, AT_SYMLINK_NOFOLLOW);
    };
    const auto make = [&](const std::string& name, int ageSeconds) {
        Put(Path(name), "partial");
        age(name, ageSeconds);
    };
    const struct {
        const char* name;
        int age;
        bool stays;
    } cases[] = {
        {".result.txt.verbosa-tmp-a1b2c3", 3600, false}, // left by a killed save
        {".other.txt.verbosa-tmp-a1b2c3", 3600, false},  // another file's, beside it
        {".result.txt.verbosa-tmp-d4e5f6", 0, true},     // a save running right now
        {".result.txt.verbosa-tmp-toolong", 3600, true}, // not a name the writer makes
        {"notes.txt", 3600, true},
    };
    for (const auto& c : cases)
        make(c.name, c.age);
    fs::create_directory(Path(".dir.verbosa-tmp-a1b2c3"));
    age(".dir.verbosa-tmp-a1b2c3", 3600);
    // A save in another process that streams slowly holds a lock on its file.
    make(".slow.txt.verbosa-tmp-h0ld3r", 3600);
    const int held = ::open(Path(".slow.txt.verbosa-tmp-h0ld3r").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_TRUE(WriteFileAtomically(Path("result.txt"), "done"));
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(Path(c.name)), c.stays) << c.name;
    EXPECT_TRUE(fs::is_directory(Path(".dir.verbosa-tmp-a1b2c3")));
    EXPECT_TRUE(fs::exists(Path(".slow.txt.verbosa-tmp-h0ld3r")));
    ::close(held);

    // A batch sweeps each folder it writes into, before its first file.
    fs::create_directory(Path("series"));
    make("series/.Result0000000.txt.verbosa-tmp-Zz9Yy8", 3600);
    FileWriteBatch batch;
    ASSERT_TRUE(batch.Write(Path("series/Result0000000.txt"), "done"));
    ASSERT_TRUE(batch.Finish());
    EXPECT_EQ(Temps(Path("series")), std::vector<std::string>{});
}

// Replacing a file by rename would cut its ties: a file with other names
// (hard links) is written in place, as is a file whose folder admits no new
// file; every mode bit stays, set-group-ID included.
TEST_F(FileWriterTest, WritesInPlaceWhereReplacingWouldBreakTies) {
    struct Case {
        const char* kind;
        std::function<std::string()> make; // prepares the target, returns its path
        std::function<void(const std::string&, ino_t)> verify;
    };
    const std::string data = "new";
    const auto inode = [](const std::string& p) {
        struct stat info {};
        EXPECT_EQ(::stat(p.c_str(), &info), 0);
        return info.st_ino;
    };
    const Case cases[] = {
        {"hard links: every name sees the new bytes",
         [&] {
             Put(Path("linked.txt"), "older and longer");
             fs::create_hard_link(Path("linked.txt"), Path("other-name.txt"));
             return Path("linked.txt");
         },
         [&](const std::string& p, ino_t before) {
             EXPECT_EQ(Get(p), data);
             EXPECT_EQ(Get(Path("other-name.txt")), data);
             EXPECT_EQ(inode(p), before);
         }},
        {"set-group-ID kept on a replaced file",
         [&] {
             Put(Path("sgid.txt"), "old", 02750);
             return Path("sgid.txt");
         },
         [&](const std::string& p, ino_t) {
             EXPECT_EQ(Get(p), data);
             EXPECT_EQ(ModeOf(p) & 07777, 02750u);
         }},
        {"set-group-ID kept on a file written in place",
         [&] {
             Put(Path("sgid-linked.txt"), "old", 02755);
             fs::create_hard_link(Path("sgid-linked.txt"), Path("sgid-other.txt"));
             return Path("sgid-linked.txt");
         },
         [&](const std::string& p, ino_t before) {
             EXPECT_EQ(Get(Path("sgid-other.txt")), data);
             EXPECT_EQ(ModeOf(p) & 07777, 02755u);
             EXPECT_EQ(inode(p), before);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        for (const bool batch : {false, true}) {
            const std::string path = c.make();
            const ino_t before = inode(path);
            if (batch) {
                FileWriteBatch writes;
                EXPECT_TRUE(writes.Write(path, data));
                EXPECT_TRUE(writes.Finish());
                EXPECT_EQ(writes.Placed(), 1);
            } else {
                EXPECT_TRUE(WriteFileAtomically(path, data));
            }
            c.verify(path, before);
            EXPECT_TRUE(Temps(dir).empty());
            for (const auto& entry : fs::directory_iterator(dir))
                fs::remove(entry.path());
        }
    }

    // A streamed file in place changes only at Commit; abandoned, it stays.
    Put(Path("streamed.txt"), "old bytes");
    fs::create_hard_link(Path("streamed.txt"), Path("streamed-2.txt"));
    {
        FileStreamWriter writer;
        ASSERT_TRUE(writer.Open(Path("streamed.txt")));
        ASSERT_TRUE(writer.Append("never"));
    }
    EXPECT_EQ(Get(Path("streamed-2.txt")), "old bytes");
    FileStreamWriter writer;
    ASSERT_TRUE(writer.Open(Path("streamed.txt")));
    ASSERT_TRUE(writer.Append("n"));
    ASSERT_TRUE(writer.Append("ew"));
    EXPECT_EQ(Get(Path("streamed-2.txt")), "old bytes");
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(Get(Path("streamed-2.txt")), "new");
}

// A writable file in a folder that admits no new file is written in place.
// The superuser may create files anywhere, so it never meets this case.
TEST_F(FileWriterTest, WritesInPlaceInAReadOnlyFolder) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser can create files in a read-only folder";
    fs::create_directory(Path("locked"));
    const std::string file = Path("locked/f.txt");
    Put(file, "old and long", 0640);
    ::chmod(Path("locked").c_str(), 0555);
    EXPECT_TRUE(WriteFileAtomically(file, "new"));
    FileWriteBatch batch;
    EXPECT_TRUE(batch.Write(file, "newer"));
    EXPECT_TRUE(batch.Finish());
    EXPECT_EQ(Get(file), "newer");
    EXPECT_EQ(ModeOf(file) & 07777, 0640u);
    // A file that is itself read-only stays a fault with its reason.
    ::chmod(file.c_str(), 0444);
    EXPECT_EQ(WriteFileAtomically(file, "x").error, EACCES);
    EXPECT_EQ(Get(file), "newer");
    ::chmod(Path("locked").c_str(), 0755);
    EXPECT_TRUE(Temps(Path("locked")).empty());
}

// Failed files are recorded with the path as given and their fault, up to
// a bound, while every failure is counted.
TEST_F(FileWriterTest, BatchRecordsTheFirstFailedFiles) {
    FileWriteBatch batch;
    const size_t failing = FileWriteBatch::kMaxRecordedFaults + 3;
    ASSERT_TRUE(batch.Write(Path("good.txt"), "x"));
    fs::create_directory(Path("folder.txt"));
    EXPECT_EQ(batch.Write(Path("folder.txt"), "x").error, EISDIR);
    for (size_t i = 1; i < failing; ++i)
        EXPECT_FALSE(batch.Write(Path("missing/f" + std::to_string(i)), "x"));
    EXPECT_TRUE(batch.Finish());
    EXPECT_EQ(batch.Failed(), static_cast<int64_t>(failing));
    ASSERT_EQ(batch.Faults().size(), FileWriteBatch::kMaxRecordedFaults);
    EXPECT_EQ(batch.Faults()[0].path, Path("folder.txt"));
    EXPECT_EQ(batch.Faults()[0].error, EISDIR);
    EXPECT_EQ(batch.Faults()[1].path, Path("missing/f1"));
    EXPECT_EQ(batch.Faults()[1].error, ENOENT);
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

// ENXIO means different things by what stands at the path; a socket is not
// called a pipe.
TEST_F(FileWriterTest, WriteFaultReasonsSayWhatStandsAtThePath) {
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = Path("sock");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(WriteFileAtomically(socketPath, "x").error, ENXIO);
    EXPECT_EQ(WriteFaultReason(socketPath, ENXIO), u"это сокет, в него нельзя записать как в файл");
    EXPECT_EQ(WriteFaultReason(Path("fifo"), ENXIO), u"никто не читает из канала");
    EXPECT_EQ(WriteFaultReason(Path("fifo"), ENOSPC), u"нет места на диске");
    ::close(sock);

    const struct {
        std::string path;
        const char16_t* kind;
    } kinds[] = {
        {Path("sock"), u"это сокет"},     {Path("fifo"), u"это канал (FIFO)"},
        {"/dev/null", u"это устройство"}, {dir.string(), u"это папка"},
        {Path("missing"), u""},
    };
    for (const auto& k : kinds)
        EXPECT_EQ(FileKindReason(k.path), k.kind) << k.path;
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
