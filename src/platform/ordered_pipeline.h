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

// Prepares and consumes items 0 … count - 1; consume returns false to stop
// (no later item is consumed). Every prepare has returned when this returns.
// When no helper thread can be started, everything runs on the calling
// thread. Returns the number of items consumed.
uint64_t RunOrdered(uint64_t count, size_t window, OrderedPreparers preparers,
                    const std::function<void(uint64_t index, size_t slot)>& prepare,
                    const std::function<bool(uint64_t index, size_t slot)>& consume);
