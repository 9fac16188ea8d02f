// The temporary files of running saves are removed when the program is
// interrupted, and the program still ends by the signal that interrupted
// it.

#include "platform/file_writer.h"
#include "platform/temp_file_registry.h"
#include "temp_dir.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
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

TEST_F(TempFileRegistry, RemovesWhatIsRegisteredAndNotReleased) {
    for (const char* name : {"a", "b", "c"})
        std::ofstream(Path(name)) << name;
    const int a = RegisterTemporaryFile(Path("a"));
    const int b = RegisterTemporaryFile(Path("b"));
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    ReleaseTemporaryFile(b);
    ReleaseTemporaryFile(-1); // no file: nothing happens
    RemoveRegisteredTemporaryFiles();
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "c"}));
    ReleaseTemporaryFile(a); // already taken by the removal: nothing happens
    RemoveRegisteredTemporaryFiles();
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "c"}));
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
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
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
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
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

} // namespace
