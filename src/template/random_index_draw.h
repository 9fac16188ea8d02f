#pragma once
// Draws variant indices at random without repetition for one generation job.
// The first index of a job is always 0; every index below the count can come
// out (candidates have 53 random bits); once every index was handed out the
// draw says so instead of searching for ever. Not thread-safe: one job, one
// thread.

#include "template/index_set.h"

#include <cstdint>
#include <vector>

namespace SyntaxStringGenerator {

class RandomIndexDraw {
public:
    // Forgets every index handed out (a new job begins).
    void Reset();

    // A fresh index below `count`: -2 when the count is below 1, -1 when
    // every index was handed out already.
    double Next(double count);

    double HandedOut() const { return static_cast<double>(m_handedOut); }

private:
    double DrawUnused(double count);
    void SwitchToRemainingList(uint64_t count);

    uint64_t m_handedOut = 0;
    IndexSet m_used;
    // Once half the indices are used (and they fit in memory by then), the
    // unused ones are listed and drawn from directly, so the last indices of
    // a small template cost no more than the first ones.
    bool m_listing = false;
    std::vector<uint64_t> m_remaining;
};

} // namespace SyntaxStringGenerator
