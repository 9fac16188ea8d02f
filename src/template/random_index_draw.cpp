// Indices are drawn as floor(U * count) with U uniform in [0, 1) carrying 53
// random bits, redrawn while already used. At most half the indices are used
// while drawing that way, so a draw needs two tries on average; past half,
// the unused indices are listed once and picked from directly.

#include "template/random_index_draw.h"

#include "platform/secure_random.h"
#include "template/variant_count.h"

#include <cmath>

namespace SyntaxStringGenerator {

namespace {

// Counts up to here are whole numbers that a double holds exactly, so they
// can be compared with the number of indices handed out and listed.
constexpr double kExactCountLimit = 0x1.0p52;

} // namespace

void RandomIndexDraw::Reset() {
    m_handedOut = 0;
    m_used.clear();
    m_listing = false;
    m_remaining.clear();
    m_remaining.shrink_to_fit();
}

double RandomIndexDraw::Next(double count) {
    if (!(count >= 1))
        return -2;
    const bool exact = count <= kExactCountLimit;
    if (exact && static_cast<double>(m_handedOut) >= count)
        return -1;
    if (m_handedOut == 0) {
        m_used.insert(0);
        ++m_handedOut;
        return 0;
    }
    if (exact && !m_listing && static_cast<double>(m_handedOut) * 2 >= count)
        SwitchToRemainingList(static_cast<uint64_t>(count));
    if (m_listing) {
        // Swap-remove a uniformly chosen entry of the unused list.
        const auto size = static_cast<double>(m_remaining.size());
        auto pick = static_cast<size_t>(std::floor(SecureRandomUnit53() * size));
        if (pick >= m_remaining.size())
            pick = m_remaining.size() - 1;
        const uint64_t index = m_remaining[pick];
        m_remaining[pick] = m_remaining.back();
        m_remaining.pop_back();
        ++m_handedOut;
        return static_cast<double>(index);
    }
    const double index = DrawUnused(count);
    m_used.insert(index);
    ++m_handedOut;
    return index;
}

// Rejection sampling: at most half the indices are used here, so a draw
// succeeds with probability at least one half.
double RandomIndexDraw::DrawUnused(double count) {
    for (;;) {
        const double candidate = std::floor(SecureRandomUnit53() * count);
        if (candidate < count && !m_used.contains(candidate))
            return candidate;
    }
}

void RandomIndexDraw::SwitchToRemainingList(uint64_t count) {
    m_remaining.clear();
    m_remaining.reserve(static_cast<size_t>(count - m_handedOut));
    for (uint64_t i = 0; i < count; ++i)
        if (!m_used.contains(static_cast<double>(i)))
            m_remaining.push_back(i);
    m_used.clear();
    m_listing = true;
}

} // namespace SyntaxStringGenerator
