// The temporary files of running saves are removed when the program is
// interrupted, and the program still ends by the signal that interrupted
// it.

#include "platform/file_writer.h"
#include "platform/temp_file_registry.h"
#include "temp_dir.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class TempFileRegistry : public TempDir {
protected:
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Runs `body` in a child process and returns the child's wait status. The
// cleanup is tried in children that end by the signal, as a program does
// (the handler leaves the paths it takes allocated).
template <typename Body> int InChild(Body body) {
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    int status = -1;
    if (child > 0)
        ::waitpid(child, &status, 0);
    return status;
}

TEST_F(TempFileRegistry, RemovesWhatIsRegisteredAndNotReleased) {
    for (const char* name : {"registered", "released", "other"})
        std::ofstream(Path(name)) << name;
    const int status = InChild([&] {
        InstallTemporaryFileCleanup();
        RegisterTemporaryFile(Path("registered"));
        ReleaseTemporaryFile(RegisterTemporaryFile(Path("released")));
        ReleaseTemporaryFile(-1); // no file: nothing happens
        ::raise(SIGTERM);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(Names(), (std::vector<std::string>{"other", "released"}));
}

// A child process streams a file and is interrupted by a signal: its
// temporary file goes, the target stays as it was, and the child ends by
// that signal. A signal ignored from the start stays ignored.
TEST_F(TempFileRegistry, AnInterruptedSaveLeavesNothingBehind) {
    std::ofstream(Path("big.txt")) << "old";
    const struct {
        int signal;
        bool ignoredAtStart;
    } cases[] = {{SIGINT, false}, {SIGTERM, false}, {SIGHUP, false}, {SIGHUP, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        const int status = InChild([&] {
            if (c.ignoredAtStart)
                std::signal(c.signal, SIG_IGN);
            InstallTemporaryFileCleanup();
            FileStreamWriter writer;
            if (!writer.Open(Path("big.txt")) || !writer.Append("part of the new text"))
                ::_exit(3);
            ::raise(c.signal);
            // Only an ignored signal gets here; the save is given up.
            writer.Abandon();
            ::_exit(c.ignoredAtStart ? 0 : 4);
        });
        if (c.ignoredAtStart) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        } else {
            ASSERT_TRUE(WIFSIGNALED(status)) << status;
            EXPECT_EQ(WTERMSIG(status), c.signal);
        }
        EXPECT_EQ(Names(), std::vector<std::string>{"big.txt"});
    }
    std::ifstream in(Path("big.txt"));
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "old");
}

// Two threads keep saving small files when the process is interrupted at
// a moment that differs each round: whatever a thread was doing (creating
// a temporary file, registering it, renaming it into place), no temporary
// file is left behind.
TEST_F(TempFileRegistry, InterruptsLeaveNothingWhileThreadsCreateFiles) {
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const int status = InChild([&] {
            InstallTemporaryFileCleanup();
            for (int thread = 0; thread < 2; ++thread)
                std::thread([this, thread] {
                    FileWriteBatch batch;
                    for (int i = 0;; ++i)
                        batch.Write(Path("t" + std::to_string(thread) + "-" +
                                         std::to_string(i % 300) + ".txt"),
                                    "text");
                }).detach();
            ::usleep(static_cast<useconds_t>(2000 + 700 * round));
            ::kill(::getpid(), SIGINT); // to the process: any thread may take it
            for (;;)
                ::pause();
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), SIGINT);
        for (const std::string& name : Names())
            EXPECT_EQ(name.find(".verbosa-tmp-"), std::string::npos) << name;
    }
}

} // namespace
