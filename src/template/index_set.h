#pragma once
// A set of variant indices (doubles, kept by their bit patterns) with open
// addressing: about 16 bytes per index and no allocation per insertion, for
// jobs that draw millions of random indices.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace SyntaxStringGenerator {

class IndexSet {
public:
    void clear() {
        m_slots.clear();
        m_slots.shrink_to_fit();
        m_size = 0;
    }
    size_t size() const { return m_size; }

    bool contains(double index) const {
        if (m_slots.empty())
            return false;
        const uint64_t key = std::bit_cast<uint64_t>(index);
        for (size_t i = Slot(key);; i = (i + 1) & (m_slots.size() - 1)) {
            if (m_slots[i] == key)
                return true;
            if (m_slots[i] == kEmpty)
                return false;
        }
    }

    // Adds the index; false when it was there already.
    bool insert(double index) {
        if ((m_size + 1) * 2 > m_slots.size())
            Grow();
        const uint64_t key = std::bit_cast<uint64_t>(index);
        for (size_t i = Slot(key);; i = (i + 1) & (m_slots.size() - 1)) {
            if (m_slots[i] == key)
                return false;
            if (m_slots[i] == kEmpty) {
                m_slots[i] = key;
                ++m_size;
                return true;
            }
        }
    }

private:
    // A NaN pattern that no index has.
    static constexpr uint64_t kEmpty = ~uint64_t{0};

    size_t Slot(uint64_t key) const {
        // Fibonacci hashing spreads the patterns of nearby doubles.
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> m_shift);
    }

    void Grow() {
        std::vector<uint64_t> old;
        old.swap(m_slots);
        const size_t capacity = old.empty() ? 64 : old.size() * 2;
        m_slots.assign(capacity, kEmpty);
        m_shift = 64 - std::countr_zero(capacity);
        m_size = 0;
        for (uint64_t key : old)
            if (key != kEmpty)
                insert(std::bit_cast<double>(key));
    }

    std::vector<uint64_t> m_slots;
    size_t m_size = 0;
    int m_shift = 64;
};

} // namespace SyntaxStringGenerator
