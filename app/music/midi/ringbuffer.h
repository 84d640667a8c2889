#pragma once
// RingBuffer: a growing ring of elements behind its own lock, the scheduler's queue of events.
#include <cstdint>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace MU {

// Holds elements first in, first out. One slot always stays free; a push into a full ring grows
// it by half, keeping the order. Every operation takes the ring's lock; Peek and Pop hand back
// copies, never slots, so a concurrent Push may replace the array.
template <typename T> class RingBuffer {
public:
    static constexpr std::int32_t kMinimumCapacity = 16;

    explicit RingBuffer(std::int32_t capacity)
        : slots(static_cast<std::size_t>(capacity < kMinimumCapacity ? kMinimumCapacity
                                                                     : capacity)) {}

    bool IsEmpty() const {
        std::lock_guard<std::mutex> guard(lock);
        return readIndex == writeIndex;
    }
    std::int32_t GetCapacity() const {
        std::lock_guard<std::mutex> guard(lock);
        return static_cast<std::int32_t>(slots.size());
    }
    // The oldest element, or an empty one.
    T Peek() const {
        std::lock_guard<std::mutex> guard(lock);
        return readIndex == writeIndex ? T() : slots[static_cast<std::size_t>(readIndex)];
    }
    // Removes and returns the oldest element, or an empty one.
    T Pop() {
        std::lock_guard<std::mutex> guard(lock);
        if (readIndex == writeIndex)
            return T();
        T element = std::move(slots[static_cast<std::size_t>(readIndex)]);
        slots[static_cast<std::size_t>(readIndex)] = T();
        readIndex = Next(readIndex);
        return element;
    }
    // Appends the element, growing a full ring; false, with nothing stored, without memory.
    bool Push(const T& element) {
        std::lock_guard<std::mutex> guard(lock);
        try {
            if (Next(writeIndex) == readIndex)
                Grow();
        } catch (const std::bad_alloc&) {
            return false;
        }
        slots[static_cast<std::size_t>(writeIndex)] = element;
        writeIndex = Next(writeIndex);
        return true;
    }
    // Releases every element; the capacity stays.
    void Clear() {
        std::lock_guard<std::mutex> guard(lock);
        std::vector<T> fresh(slots.size());
        slots.swap(fresh);
        readIndex = writeIndex = 0;
    }

private:
    std::int32_t Next(std::int32_t i) const {
        return i + 1 == static_cast<std::int32_t>(slots.size()) ? 0 : i + 1;
    }
    void Grow() {
        const auto capacity = static_cast<std::int32_t>(slots.size());
        std::vector<T> grown(static_cast<std::size_t>(capacity * 3 / 2));
        std::int32_t count = 0;
        for (std::int32_t i = readIndex; i != writeIndex; i = Next(i))
            grown[static_cast<std::size_t>(count++)] =
                std::move(slots[static_cast<std::size_t>(i)]);
        slots.swap(grown);
        readIndex = 0;
        writeIndex = count;
    }

    mutable std::mutex lock;
    std::vector<T> slots;
    std::int32_t readIndex = 0;
    std::int32_t writeIndex = 0;
};

} // namespace MU
