#pragma once
// A first-in first-out queue from one thread that puts to one thread that
// takes, with a bound: at most `capacity` items, and when a weight limit is
// given, items of at most that total weight (bytes, say) wait. A put beyond
// the bound waits; a full queue takes puts again once a quarter of it is
// free, so that the two threads do not wake each other for every item.
//
// Either side can end: once puts have ended the taker drains what waits and
// then gets false; once takes have ended every waiting and later item is
// dropped and puts get false, so a producer never waits for a consumer that
// is gone.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>

template <typename Item> class BoundedQueue {
public:
    explicit BoundedQueue(size_t capacity, uint64_t weightLimit = 0)
        : m_capacity(std::max<size_t>(capacity, 1)), m_weightLimit(weightLimit) {}
    BoundedQueue(const BoundedQueue&) = delete;
    BoundedQueue& operator=(const BoundedQueue&) = delete;

    // Waits for room; false, with the item dropped, once takes have ended.
    bool Put(Item&& item, uint64_t weight = 0) {
        std::unique_lock lock(m_mutex);
        if (IsFull()) {
            m_putterWaits = true;
            m_room.wait(lock, [this] { return m_takesEnded || HasRoomToResume(); });
            m_putterWaits = false;
        }
        if (m_takesEnded)
            return false;
        m_items.push_back({std::move(item), weight});
        m_weight += weight;
        // The taker waits only on an empty queue.
        if (m_items.size() == 1)
            m_itemReady.notify_one();
        return true;
    }

    // No more items come.
    void EndPuts() {
        const std::lock_guard lock(m_mutex);
        m_putsEnded = true;
        m_itemReady.notify_one();
    }

    // Waits for an item; false once every item was taken and no more come.
    bool Take(Item& item) {
        std::unique_lock lock(m_mutex);
        m_itemReady.wait(lock, [this] { return !m_items.empty() || m_putsEnded; });
        if (m_items.empty())
            return false;
        item = std::move(m_items.front().item);
        m_weight -= m_items.front().weight;
        m_items.pop_front();
        if (m_putterWaits && HasRoomToResume())
            m_room.notify_one();
        return true;
    }

    // The taker takes no more: waiting items are dropped, later puts refused.
    void EndTakes() {
        const std::lock_guard lock(m_mutex);
        m_takesEnded = true;
        m_items.clear();
        m_weight = 0;
        m_room.notify_one();
    }

    // Whether nothing waits at this moment.
    bool Empty() const {
        const std::lock_guard lock(m_mutex);
        return m_items.empty();
    }

private:
    struct Weighed {
        Item item;
        uint64_t weight;
    };

    // Both with m_mutex held.
    bool IsFull() const {
        return m_items.size() >= m_capacity || (m_weightLimit > 0 && m_weight >= m_weightLimit);
    }
    bool HasRoomToResume() const {
        const size_t freeItems = m_capacity - std::min(m_items.size(), m_capacity);
        const bool itemsRoom = freeItems >= std::max<size_t>(m_capacity / 4, 1);
        const bool weightRoom = m_weightLimit == 0 || m_weight <= m_weightLimit / 4 * 3;
        return itemsRoom && weightRoom;
    }

    const size_t m_capacity;
    const uint64_t m_weightLimit;
    mutable std::mutex m_mutex;
    std::condition_variable m_room;      // a put that found the queue full waits here
    std::condition_variable m_itemReady; // the taker waits here
    std::deque<Weighed> m_items;
    uint64_t m_weight = 0;
    bool m_putterWaits = false;
    bool m_putsEnded = false;
    bool m_takesEnded = false;
};
