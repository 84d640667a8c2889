#pragma once
// SoundItem: a bounded list of wave-file paths with a play cursor and play flags, the unit the
// sound manager plays. Copies are deep.
#include <cstdint>
#include <string>
#include <vector>

class SoundItem {
public:
    // Play flags. PlayInterrupt (either bit): the item replaces whatever plays or waits and
    // plays at once. PlayAllowQueue: later items may queue behind this one. PlayQueueBehind:
    // this item queues behind what plays now.
    static constexpr std::int16_t PlayInterrupt = 0x0003;
    static constexpr std::int16_t PlayAllowQueue = 0x0004;
    static constexpr std::int16_t PlayQueueBehind = 0x0010;

    // Capacity empty slots; count and cursor 0.
    SoundItem(std::int16_t capacity, std::int16_t flags);
    SoundItem(const SoundItem&) = default;
    // Takes the other's cursor, count, flags and filled paths; the capacity becomes the other's
    // when the two differ.
    SoundItem& operator=(const SoundItem& other);

    // Count and cursor to 0 (the slots keep their texts).
    void Clear();
    // Copies the path into the next slot; false, with nothing added, when the item is full.
    bool Add(const std::string& path);
    // The path in the slot (callers pass an index below the count).
    const std::string& At(int index) const { return slots[std::size_t(index)]; }
    // The path at the cursor; the cursor advances while it is below the count.
    std::string Next();
    // The cursor becomes the smaller of index and count.
    void SetCursor(int index);
    // True when the item is empty or the cursor has reached the count.
    bool IsExhausted() const { return count == 0 || cursor == count; }
    // Moves the paths into a larger slot array; a smaller capacity changes nothing.
    void Grow(int newCapacity);
    // Adds the other's paths in order, growing to count + other's count + 5 when they would not
    // fit.
    void Append(const SoundItem& other);

    int GetCount() const { return count; }
    int GetCursor() const { return cursor; }
    int GetCapacity() const { return capacity; }
    std::int16_t GetFlags() const { return flags; }
    void SetFlags(std::int16_t newFlags) { flags = newFlags; }
    bool HasFlag(std::int16_t flag) const { return (flags & flag) != 0; }

private:
    std::vector<std::string> slots;
    std::int16_t count = 0;
    std::int16_t cursor = 0;
    std::int16_t capacity = 0;
    std::int16_t flags = 0;
};
