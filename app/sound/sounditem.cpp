/*
 * Stores paths in an array of slots that Add fills from the front and Next reads back through the
 * cursor. After each call cursor <= count <= capacity holds and capacity equals the number of
 * slots, so Add and Next need one comparison before they index.
 */
#include "app/sound/sounditem.h"

#include <algorithm>

SoundItem::SoundItem(std::int16_t capacity, std::int16_t flags)
    : slots(std::size_t(std::max<std::int16_t>(capacity, 0))),
      capacity(std::max<std::int16_t>(capacity, 0)), flags(flags) {}

SoundItem& SoundItem::operator=(const SoundItem& other) {
    if (this == &other)
        return *this;
    if (capacity != other.capacity) {
        slots.assign(std::size_t(other.capacity), std::string());
        capacity = other.capacity;
    }
    cursor = other.cursor;
    count = other.count;
    flags = other.flags;
    // Copies just the filled slots; older texts may remain beyond count, where Next does not
    // reach.
    std::copy_n(other.slots.begin(), count, slots.begin());
    return *this;
}

void SoundItem::Clear() {
    count = 0;
    cursor = 0;
}

bool SoundItem::Add(const std::string& path) {
    if (count >= capacity)
        return false;
    slots[std::size_t(count++)] = path;
    return true;
}

std::string SoundItem::Next() {
    if (cursor >= count)
        return {};
    return slots[std::size_t(cursor++)];
}

void SoundItem::SetCursor(int index) {
    cursor = std::int16_t(std::clamp(index, 0, int(count)));
}

void SoundItem::Grow(int newCapacity) {
    // The counts are 16-bit fields: an item never grows past their range.
    newCapacity = std::min(newCapacity, 0x7FFF);
    if (newCapacity <= capacity)
        return;
    slots.resize(std::size_t(newCapacity));
    capacity = std::int16_t(newCapacity);
}

void SoundItem::Append(const SoundItem& other) {
    // With capacity 100, 98 paths plus 5 need 103 slots, so the item grows to 108. At the 32767
    // limit Add refuses the rest.
    if (count + other.count > capacity)
        Grow(count + other.count + 5);
    for (int i = 0; i < other.count; ++i)
        Add(other.slots[std::size_t(i)]);
}
