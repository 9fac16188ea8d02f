// One mutex guards the claim counter, the slots' ready flags and the count of
// consumed items. Each side sleeps on its own condition and is woken only
// when what it waits for may have happened: the consumer when an item is
// ready, the helper when a quarter of the window has come free. So a
// run of cheap items (a few system calls each, as in the folder check) does
// not pay a wake-up of the other thread per item.

#include "platform/ordered_pipeline.h"

#include "platform/task.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

struct PipelineState {
    std::mutex mutex;
    std::condition_variable itemReady; // the consumer waits here
    std::condition_variable roomFreed; // the helper waits here
    uint64_t nextClaim = 0;
    uint64_t consumed = 0;
    std::vector<uint8_t> ready; // per slot
    bool stop = false;
    bool consumerWaiting = false;
    bool helperWaiting = false;
};

} // namespace

uint64_t RunOrdered(uint64_t count, size_t window, OrderedPreparers preparers,
                    const std::function<void(uint64_t index, size_t slot)>& prepare,
                    const std::function<bool(uint64_t index, size_t slot)>& consume) {
    if (window == 0)
        window = 1;
    return RunOrderedInRuns(count, window, preparers, 1, prepare,
                            [&](uint64_t first, size_t) -> OrderedRunDone {
                                return {1, consume(first, static_cast<size_t>(first % window))};
                            });
}

uint64_t
RunOrderedInRuns(uint64_t count, size_t window, OrderedPreparers preparers, size_t maxRun,
                 const std::function<void(uint64_t index, size_t slot)>& prepare,
                 const std::function<OrderedRunDone(uint64_t first, size_t ready)>& consumeRun) {
    if (window == 0)
        window = 1;
    maxRun = std::clamp<size_t>(maxRun, 1, window);
    // The helper resumes once this many slots are free (or the consumer has
    // caught up with it, so that it never waits on an item nobody prepares).
    const uint64_t resumeRoom = std::max<uint64_t>(1, window / 4);
    PipelineState state;
    state.ready.assign(window, 0);
    const auto claimable = [&] {
        return state.nextClaim < count && state.nextClaim < state.consumed + window;
    };
    const auto helperMayResume = [&] {
        return state.stop || state.nextClaim >= count ||
               state.nextClaim + resumeRoom <= state.consumed + window;
    };
    // Prepares the next claimable item with the lock held on entry and exit.
    const auto prepareNext = [&](std::unique_lock<std::mutex>& lock) {
        const uint64_t index = state.nextClaim++;
        const size_t slot = static_cast<size_t>(index % window);
        lock.unlock();
        prepare(index, slot);
        lock.lock();
        state.ready[slot] = 1;
        if (state.consumerWaiting)
            state.itemReady.notify_one();
    };

    // The helper keeps the priority of the thread that runs the pipeline.
    TaskThread helper;
    const TaskStart started = helper.Start(
        [&] {
            std::unique_lock lock(state.mutex);
            for (;;) {
                if (!claimable()) {
                    state.helperWaiting = true;
                    state.roomFreed.wait(lock, helperMayResume);
                    state.helperWaiting = false;
                }
                if (state.stop || state.nextClaim >= count)
                    return;
                if (claimable())
                    prepareNext(lock);
            }
        },
        ThreadPriority::Inherited, WhenNoThread::Refuse);
    if (started != TaskStart::OnThread) // no second thread: this one prepares everything
        preparers = OrderedPreparers::Both;

    uint64_t consumed = 0;
    while (consumed < count) {
        // The consumer waits for a whole run: deciding several items at once
        // pays only when there are several.
        const size_t wanted = static_cast<size_t>(std::min<uint64_t>(maxRun, count - consumed));
        size_t ready = 0;
        {
            std::unique_lock lock(state.mutex);
            for (;;) {
                while (ready < wanted && state.ready[(consumed + ready) % window])
                    ++ready;
                if (ready == wanted)
                    break;
                if (preparers == OrderedPreparers::Both && claimable()) {
                    prepareNext(lock);
                    continue;
                }
                if (state.helperWaiting) // items of the run are not claimed yet
                    state.roomFreed.notify_one();
                state.consumerWaiting = true;
                state.itemReady.wait(lock);
                state.consumerWaiting = false;
            }
        }
        const OrderedRunDone done = consumeRun(consumed, ready);
        const size_t taken = std::min(done.consumed, ready);
        std::lock_guard lock(state.mutex);
        for (size_t i = 0; i < taken; ++i)
            state.ready[(consumed + i) % window] = 0;
        consumed += taken;
        state.consumed = consumed;
        state.stop = !done.goOn || taken < ready;
        if (state.helperWaiting && helperMayResume())
            state.roomFreed.notify_one();
        if (state.stop)
            break;
    }
    {
        std::lock_guard lock(state.mutex);
        state.stop = true;
        state.roomFreed.notify_one();
    }
    helper.Join();
    return consumed;
}
