#pragma once
// The temporary files that saves are writing right now, so that an
// interrupted program (Ctrl+C, SIGTERM, a closed terminal) removes them
// before it ends instead of leaving half-written copies beside the user's
// files.
//
// The registry is a fixed table of slots holding owned copies of the paths;
// a slot changes hands by one atomic exchange, so the signal handler can
// empty it without locks or allocation while other threads register and
// release files.

#include <csignal>
#include <string>

// Remembers a temporary file; returns its handle, or -1 when the table is
// full (the file is then only swept later as a stale leftover).
int RegisterTemporaryFile(const std::string& path);

// While alive on a thread, that thread can create a temporary file and
// register it with no interrupt slipping between the two: the signal
// handler waits for every open guard before it removes the registered
// files, and a guard opened once an interrupt has begun says so
// (Interrupted()), so the file is then not created at all. The guard keeps
// the three signals from this thread meanwhile, so the handler never runs
// inside its own guard.
class TemporaryFileCreationGuard {
public:
    TemporaryFileCreationGuard();
    ~TemporaryFileCreationGuard();
    TemporaryFileCreationGuard(const TemporaryFileCreationGuard&) = delete;
    TemporaryFileCreationGuard& operator=(const TemporaryFileCreationGuard&) = delete;

    bool Interrupted() const { return m_interrupted; }

private:
    bool m_interrupted = false;
    bool m_masked = false;
    sigset_t m_savedMask{};
};

// Forgets a temporary file (renamed into place or removed); -1 is ignored.
void ReleaseTemporaryFile(int handle);

// Installs handlers for SIGINT, SIGTERM and SIGHUP that remove the
// registered temporary files (without freeing anything: the handler only
// takes the paths out and unlinks them) and then end the program by the same signal
// with its default action, so the caller sees the usual status (130 for
// Ctrl+C). A signal that was ignored when the program started (nohup)
// stays ignored.
void InstallTemporaryFileCleanup();
