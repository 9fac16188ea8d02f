/*
 * Runs a body on a std::thread held by TaskThread, or on the caller when none starts. Start, move
 * assignment and the destructor call Join first, because overwriting or destroying a joinable
 * std::thread terminates the program.
 */
#include "platform/task.h"

#include "platform/thread_priority.h"

#include <memory>
#include <system_error>

namespace {

// How many RefuseThreadsForTesting live.
std::atomic<int> g_threadsRefused{0};

} // namespace

TaskThread& TaskThread::operator=(TaskThread&& other) noexcept {
    if (this != &other) {
        Join();
        m_thread = std::move(other.m_thread);
    }
    return *this;
}

TaskThread::~TaskThread() {
    Join();
}

TaskStart TaskThread::Start(std::function<void()> body, ThreadPriority priority,
                            WhenNoThread fallback) {
    // Join skips the wait on the thread itself, so m_thread would still be joinable when assigned
    // below.
    if (m_thread.joinable() && m_thread.get_id() == std::this_thread::get_id())
        return TaskStart::Refused;
    Join();
    // Shared, so that the body is still here to run when the thread fails
    // to start after the closure was made.
    auto shared = std::make_shared<std::function<void()>>(std::move(body));
    try {
        // Throws what std::thread throws on failure, so both take the same fallback path.
        if (g_threadsRefused.load() > 0)
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        m_thread = std::thread([priority, shared] {
            if (priority == ThreadPriority::Lowest)
                LowerThisThreadsPriority();
            (*shared)();
        });
        return TaskStart::OnThread;
    } catch (const std::system_error&) {
        // No thread: the fallback below decides.
    }
    // A body run here keeps the caller's priority, even when Lowest was asked for, and its
    // exceptions reach the caller.
    if (fallback == WhenNoThread::Refuse)
        return TaskStart::Refused;
    (*shared)();
    return TaskStart::RanHere;
}

void TaskThread::Join() {
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

RefuseThreadsForTesting::RefuseThreadsForTesting() {
    // A count, not a flag: overlapping instances refuse until the last is gone.
    g_threadsRefused.fetch_add(1);
}

RefuseThreadsForTesting::~RefuseThreadsForTesting() {
    g_threadsRefused.fetch_sub(1);
}
