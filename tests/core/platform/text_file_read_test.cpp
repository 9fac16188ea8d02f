// Guarded reading of user-named files: regular files only, no waiting on
// pipes, a size cap, and a reason for every refusal.

#include "platform/text_file.h"
#include "temp_dir.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using GuardedRead = TempDir;

TEST_F(GuardedRead, RefusesWhatIsNotARegularFileOfBoundedSize) {
    std::ofstream(Path("five.txt")) << "12345";
    fs::create_symlink("five.txt", Path("link.txt"));
    fs::create_symlink("/dev/zero", Path("zero-link"));
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
    struct Case {
        std::string path;
        uint64_t cap;
        ReadFault fault;
        int code;
        const char16_t* reason;
    } const cases[] = {
        {Path("five.txt"), 5, ReadFault::None, kReadOk, u""},
        {Path("link.txt"), 64, ReadFault::None, kReadOk, u""},
        {Path("five.txt"), 4, ReadFault::TooLarge, kReadCannotOpen, u"файл больше 4 байт"},
        {Path("missing.txt"), 64, ReadFault::CannotOpen, kReadCannotOpen,
         u"нет такого файла или папки"},
        {dir.string(), 64, ReadFault::NotRegularFile, kReadCannotOpen, u"это папка"},
        // A pipe nobody writes to would block a plain open for ever.
        {Path("fifo"), 64, ReadFault::NotRegularFile, kReadCannotOpen,
         u"это не обычный файл (устройство, канал или сокет)"},
        {"/dev/zero", 64, ReadFault::NotRegularFile, kReadCannotOpen,
         u"это не обычный файл (устройство, канал или сокет)"},
        {Path("zero-link"), 64, ReadFault::NotRegularFile, kReadCannotOpen,
         u"это не обычный файл (устройство, канал или сокет)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string bytes = "stale";
        const FileReadStatus status = ReadFileBytesLimited(c.path, bytes, c.cap);
        EXPECT_EQ(status.fault, c.fault);
        EXPECT_EQ(status.Code(), c.code);
        EXPECT_EQ(ReadFaultReason(status), c.reason);
        EXPECT_EQ(bytes, status.ok() ? "12345" : "");
    }
    EXPECT_EQ(ReadFaultReason({ReadFault::TooLarge, 0, kMaxTextFileBytes}), u"файл больше 64 МБ");
    EXPECT_EQ(ReadFaultReason({ReadFault::CannotOpen, EACCES, 0}), u"нет прав доступа");
}

// A file that reports no size (as /proc files do) is still capped while it
// is read.
TEST_F(GuardedRead, CapsAFileThatGrowsWhileRead) {
    std::string bytes;
    const FileReadStatus status = ReadFileBytesLimited("/proc/self/maps", bytes, 16);
    EXPECT_EQ(status.fault, ReadFault::TooLarge);
    EXPECT_TRUE(bytes.empty());
}

// Files are read straight into the result, stopping at a short read once the
// file's size is reached: every size around the buffer steps comes back
// whole, and a /proc file, which reports no size, is read to its end.
TEST_F(GuardedRead, ReadsEveryByteWhateverTheSize) {
    for (const size_t size : {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{4097},
                              size_t{65536}, size_t{65537}, size_t{300001}}) {
        SCOPED_TRACE(size);
        std::string written(size, '\0');
        for (size_t i = 0; i < size; ++i)
            written[i] = static_cast<char>('a' + i % 23);
        std::ofstream(Path("sized.bin"), std::ios::binary) << written;
        std::string bytes = "stale";
        ASSERT_TRUE(ReadFileBytesLimited(Path("sized.bin"), bytes, size).ok());
        EXPECT_EQ(bytes, written);
    }
    std::string status;
    ASSERT_TRUE(ReadFileBytesLimited("/proc/self/status", status).ok());
    EXPECT_NE(status.find("Name:"), std::string::npos);
    EXPECT_NE(status.find("Threads:"), std::string::npos); // well past the first lines
}

// Standard input and pipes are read to their end within the same cap; an
// endless stream stops just past it.
TEST_F(GuardedRead, BoundsAStreamLikeAFile) {
    std::string bytes = "stale";
    const int zero = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(zero, 0);
    FileReadStatus status = ReadStreamLimited(zero, bytes, 100'000);
    ::close(zero);
    EXPECT_EQ(status.fault, ReadFault::TooLarge);
    EXPECT_EQ(ReadFaultReason(status), u"файл больше 100000 байт");
    EXPECT_TRUE(bytes.empty());

    // A redirected file is judged by its size before it is read.
    std::ofstream(Path("ten.txt")) << "0123456789";
    const int file = ::open(Path("ten.txt").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(file, 0);
    EXPECT_EQ(ReadStreamLimited(file, bytes, 9).fault, ReadFault::TooLarge);
    EXPECT_TRUE(ReadStreamLimited(file, bytes, 10).ok());
    ::close(file);
    EXPECT_EQ(bytes, "0123456789");

    // A pipe of exactly the cap is whole; one byte more is too large.
    for (const size_t extra : {0, 1}) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::thread writer([&fds, extra] {
            const std::string data(1000 + extra, 'x');
            [[maybe_unused]] const ssize_t written = ::write(fds[1], data.data(), data.size());
            ::close(fds[1]);
        });
        status = ReadStreamLimited(fds[0], bytes, 1000);
        writer.join();
        ::close(fds[0]);
        EXPECT_EQ(status.fault, extra == 0 ? ReadFault::None : ReadFault::TooLarge);
        EXPECT_EQ(bytes.size(), extra == 0 ? 1000u : 0u);
    }
}

} // namespace
