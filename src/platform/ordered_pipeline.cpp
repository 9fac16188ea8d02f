// One mutex guards the claim counter, the slots' ready flags and the count of
// consumed items; items cost tens of microseconds and more, so the lock is
// never what limits the pace.

#include "platform/ordered_pipeline.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

struct PipelineState {
    std::mutex mutex;
    std::condition_variable changed;
    uint64_t nextClaim = 0;
    uint64_t consumed = 0;
    std::vector<uint8_t> ready; // per slot
    bool stop = false;
};

} // namespace

uint64_t RunOrdered(uint64_t count, size_t window, OrderedPreparers preparers,
                    const std::function<void(uint64_t index, size_t slot)>& prepare,
                    const std::function<bool(uint64_t index, size_t slot)>& consume) {
    if (window == 0)
        window = 1;
    PipelineState state;
    state.ready.assign(window, 0);
    const auto claimable = [&] {
        return state.nextClaim < count && state.nextClaim < state.consumed + window;
    };
    // Prepares the next claimable item with the lock held on entry and exit.
    const auto prepareNext = [&](std::unique_lock<std::mutex>& lock) {
        const uint64_t index = state.nextClaim++;
        const size_t slot = static_cast<size_t>(index % window);
        lock.unlock();
        prepare(index, slot);
        lock.lock();
        state.ready[slot] = 1;
        state.changed.notify_all();
    };

    std::thread helper;
    try {
        helper = std::thread([&] {
            std::unique_lock lock(state.mutex);
            for (;;) {
                state.changed.wait(
                    lock, [&] { return state.stop || state.nextClaim >= count || claimable(); });
                if (state.stop || state.nextClaim >= count)
                    return;
                prepareNext(lock);
            }
        });
    } catch (const std::system_error&) {
        // No second thread: the calling thread prepares everything itself.
        preparers = OrderedPreparers::Both;
    }

    uint64_t consumed = 0;
    for (; consumed < count; ++consumed) {
        const size_t slot = static_cast<size_t>(consumed % window);
        {
            std::unique_lock lock(state.mutex);
            while (!state.ready[slot]) {
                if (preparers == OrderedPreparers::Both && claimable())
                    prepareNext(lock);
                else
                    state.changed.wait(lock);
            }
        }
        const bool goOn = consume(consumed, slot);
        std::lock_guard lock(state.mutex);
        state.ready[slot] = 0;
        state.consumed = consumed + 1;
        state.stop = !goOn;
        state.changed.notify_all();
        if (!goOn) {
            ++consumed;
            break;
        }
    }
    {
        std::lock_guard lock(state.mutex);
        state.stop = true;
        state.changed.notify_all();
    }
    if (helper.joinable())
        helper.join();
    return consumed;
}
