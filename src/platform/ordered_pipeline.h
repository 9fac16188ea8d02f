#pragma once
// Work on a sequence of items whose results must be taken in order, spread
// over two threads: a helper thread prepares items ahead of the calling
// thread, which consumes every prepared item in order (and, when allowed,
// prepares items itself while it would otherwise wait). At most `window`
// items are prepared ahead of consumption; item i is prepared into slot
// i % window, storage that the caller owns.
//
// The folder check and the similar filter prepare shingle sets on both
// threads; a generation run lets only the helper prepare, so that its
// variant source is called in order from one thread.

#include <cstddef>
#include <cstdint>
#include <functional>

enum class OrderedPreparers { HelperOnly, Both };

// What a consumer of a run of items did: how many of them it consumed (from
// the first on) and whether to go on.
struct OrderedRunDone {
    size_t consumed = 0;
    bool goOn = true;
};

// Prepares and consumes items 0 … count - 1; consume returns false to stop
// (no later item is consumed). Every prepare has returned when this returns.
// When no helper thread can be started, everything runs on the calling
// thread. Returns the number of items consumed.
uint64_t RunOrdered(uint64_t count, size_t window, OrderedPreparers preparers,
                    const std::function<void(uint64_t index, size_t slot)>& prepare,
                    const std::function<bool(uint64_t index, size_t slot)>& consume);

// As RunOrdered, but the consumer is offered runs of maxRun items (fewer
// only at the end) once all of them are prepared: the items first … first +
// ready - 1, in slots index % window, so that it can decide on several at
// once; maxRun is at most the window. Offering fewer than `ready` or going on false stops the run
// after the consumed items. Returns the number of items consumed.
uint64_t
RunOrderedInRuns(uint64_t count, size_t window, OrderedPreparers preparers, size_t maxRun,
                 const std::function<void(uint64_t index, size_t slot)>& prepare,
                 const std::function<OrderedRunDone(uint64_t first, size_t ready)>& consumeRun);
