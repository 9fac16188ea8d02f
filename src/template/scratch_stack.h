#pragma once
// A stack of plain records that keeps its storage between uses and never
// constructs or destroys on push and pop: the variant writer pushes and pops
// a handful of records per group, millions of times a second.

#include <cstddef>
#include <memory>
#include <type_traits>

namespace SyntaxStringGenerator {

template <typename T> class ScratchStack {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    void clear() { m_size = 0; }
    void shrink(size_t size) { m_size = size; }

    T& back() { return m_data[m_size - 1]; }
    T& operator[](size_t i) { return m_data[i]; }
    const T* data() const { return m_data.get(); }

    void push(const T& value) { *grow(1) = value; }
    void pop() { --m_size; }
    // Makes room for n more records and returns the first of them.
    T* grow(size_t n) {
        if (m_size + n > m_capacity)
            reserve(m_size + n);
        T* first = m_data.get() + m_size;
        m_size += n;
        return first;
    }

private:
    void reserve(size_t needed) {
        size_t capacity = m_capacity < 64 ? 64 : m_capacity * 2;
        while (capacity < needed)
            capacity *= 2;
        auto data = std::make_unique_for_overwrite<T[]>(capacity);
        for (size_t i = 0; i < m_size; ++i)
            data[i] = m_data[i];
        m_data = std::move(data);
        m_capacity = capacity;
    }

    std::unique_ptr<T[]> m_data;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

} // namespace SyntaxStringGenerator
