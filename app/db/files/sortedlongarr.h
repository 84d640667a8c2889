#pragma once
// The value container in which sets of 32-bit ids (game numbers, list rows, key record
// numbers) travel: a growable array of signed 32-bit integers plus one fallback slot that
// answers every access outside the array, so callers may index without a bounds test.
// It does not order itself: callers sort when they need order.
#include <cstdint>
#include <memory>
#include <vector>

class SortedLONGArr {
public:
    // An empty array with nothing reserved.
    SortedLONGArr() = default;
    // An empty array with room for the larger of count and 32 entries.
    explicit SortedLONGArr(std::int32_t count);
    // Copies the entries; the copy's fallback slot is 0.
    SortedLONGArr(const SortedLONGArr& other);
    // Copies the entries; the fallback slot becomes 0.
    SortedLONGArr& operator=(const SortedLONGArr& other);
    // Frees the entries.
    virtual ~SortedLONGArr() = default;

    // Sets the entry at index, first growing the array with zeros up to index + 1 entries;
    // a negative index does nothing. Always 0.
    virtual std::int32_t SetAt(std::int32_t value, std::int32_t index);

    // The number of entries.
    std::int32_t GetCount() const { return static_cast<std::int32_t>(entries_.size()); }
    // The entry at index, or the fallback slot for an index outside the array.
    std::int32_t* At(std::int32_t index);
    // Read-only form of At.
    const std::int32_t* At(std::int32_t index) const;
    // Adds the value at the end.
    void Append(std::int32_t value);
    // Makes room for count entries in all, so that appends up to that many move nothing.
    void Reserve(std::int32_t count);
    // Appends a copy of the other array's entries, keeping their order.
    void AppendAll(const SortedLONGArr& other);
    // Removes every entry equal to the value; true when one was removed.
    bool Remove(std::int32_t value);
    // Sorts ascending (duplicates kept).
    void Sort();
    // Sorts ascending and keeps each value once.
    void SortUnique();
    // True when some entry equals the value (linear search; order is not assumed).
    bool Contains(std::int32_t value) const;
    // A new array holding, in the other array's order, its values that this array contains;
    // null when other is null.
    std::unique_ptr<SortedLONGArr> Intersect(const SortedLONGArr* other) const;
    // True for at least two entries each exactly one more than the one before it.
    bool IsConsecutiveRun() const;
    // True when there are no entries.
    bool IsEmpty() const { return entries_.empty(); }
    // Room reserved for entries.
    std::int32_t GetCapacity() const { return static_cast<std::int32_t>(entries_.capacity()); }

private:
    std::vector<std::int32_t> entries_;
    std::int32_t fallback_ = 0;
};
