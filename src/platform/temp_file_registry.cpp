#include "platform/temp_file_registry.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <pthread.h>
#include <unistd.h>

namespace {

// A batch holds up to 1024 files waiting for their commit, a queue feeds it
// a few hundred more, and one-file saves add one each: this leaves room.
constexpr size_t kSlotCount = 4096;

// Each slot owns the path it holds (allocated with new[]); whoever takes the
// pointer out by exchange owns it from then on.
std::array<std::atomic<char*>, kSlotCount> g_slots{};
// Where the search for a free slot starts, so that registering does not
// walk the taken slots every time.
std::atomic<size_t> g_nextSlot{0};

// Set by the handler before it removes anything; guards opened afterwards
// create nothing.
std::atomic<bool> g_ending{false};
// Threads between creating a temporary file and registering it.
std::atomic<int> g_creating{0};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the signal handler needs lock-free flags");
static_assert(std::atomic<char*>::is_always_lock_free, "the signal handler needs lock-free slots");

// Removes every registered temporary file. Async-signal-safe: the paths
// are taken out of their slots and left allocated, as freeing is not safe
// in a handler and the program ends right after.
void RemoveRegisteredTemporaryFiles() {
    const int savedErrno = errno;
    for (std::atomic<char*>& slot : g_slots) {
        if (const char* path = slot.exchange(nullptr))
            ::unlink(path);
    }
    errno = savedErrno;
}

// Waits (at most two seconds, in async-signal-safe sleeps) until no thread
// is between creating a temporary file and registering it, so the sweep
// finds every file created before the interrupt.
void WaitForCreations() {
    const timespec pause{0, 1'000'000};
    for (int waited = 0; waited < 2000 && g_creating.load() != 0; ++waited)
        ::nanosleep(&pause, nullptr);
}

void RemoveAndRaise(int signal) {
    g_ending.store(true);
    WaitForCreations();
    RemoveRegisteredTemporaryFiles();
    std::signal(signal, SIG_DFL);
    ::raise(signal);
}

} // namespace

TemporaryFileCreationGuard::TemporaryFileCreationGuard() {
    sigset_t interrupts;
    sigemptyset(&interrupts);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&interrupts, signal);
    m_masked = ::pthread_sigmask(SIG_BLOCK, &interrupts, &m_savedMask) == 0;
    // Counting in before looking at the flag pairs with the handler's
    // setting the flag before waiting for the count: either the handler
    // waits for this creation, or this guard sees the interrupt.
    g_creating.fetch_add(1);
    m_interrupted = g_ending.load();
}

TemporaryFileCreationGuard::~TemporaryFileCreationGuard() {
    g_creating.fetch_sub(1);
    if (m_masked)
        ::pthread_sigmask(SIG_SETMASK, &m_savedMask, nullptr);
}

int RegisterTemporaryFile(const std::string& path) {
    char* copy = new char[path.size() + 1];
    std::memcpy(copy, path.c_str(), path.size() + 1);
    const size_t start = g_nextSlot.load(std::memory_order_relaxed);
    for (size_t step = 0; step < kSlotCount; ++step) {
        const size_t slot = (start + step) % kSlotCount;
        char* empty = nullptr;
        if (g_slots[slot].compare_exchange_strong(empty, copy)) {
            g_nextSlot.store((slot + 1) % kSlotCount, std::memory_order_relaxed);
            return static_cast<int>(slot);
        }
    }
    delete[] copy;
    return -1;
}

void ReleaseTemporaryFile(int handle) {
    if (handle < 0 || static_cast<size_t>(handle) >= kSlotCount)
        return;
    // Null when the signal handler took it first; the program is ending then.
    delete[] g_slots[static_cast<size_t>(handle)].exchange(nullptr);
}

void InstallTemporaryFileCleanup() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction previous {};
        if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = RemoveAndRaise;
        sigemptyset(&action.sa_mask);
        // The other two wait while the files are removed.
        for (const int other : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&action.sa_mask, other);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &action, nullptr);
    }
}
