#pragma once
// The one growable array of pointers: the untyped core of every pointer list.
#include <cstdint>
#include <functional>

class RZListBase;

// Asked between the steps of a quicksort; a nonzero answer abandons the sort.
class SortStopTest {
public:
    virtual ~SortStopTest() = default;
    // Answers nonzero to abandon sorting the given list.
    virtual int Check(const RZListBase& list) = 0;
};

// Growable array of untyped pointers with 32-bit counts. An owning list deletes the items that
// leave it (through the deleter given by its typed list) and those left when it dies.
class RZListBase {
public:
    // Deletes one owned item.
    using Deleter = void (*)(void*);
    // Answers true when a must stand before b.
    using Less = std::function<bool(void* a, void* b)>;
    // Told about a running quicksort: (range size) * 100 + recursion depth.
    using SortProgress = std::function<void(std::int32_t)>;

    // Item array of capacity slots (negative counts as 0), count 0.
    RZListBase(std::int32_t capacity, bool owns, Deleter deleter);
    // An owning list deletes its non-null items; then the array is freed.
    virtual ~RZListBase();
    RZListBase(const RZListBase&) = delete;
    RZListBase& operator=(const RZListBase&) = delete;

    // Number of items in use.
    std::int32_t GetCount() const { return count_; }
    // Number of slots of the item array.
    std::int32_t GetCapacity() const { return capacity_; }
    // True when the list deletes its items.
    bool OwnsItems() const { return owns_ != 0; }
    // Sets the callback told about the progress of Sort; empty by default.
    void SetSortProgress(SortProgress progress) { progress_ = std::move(progress); }

    // Deletes owned items (an owning list); count 0, capacity kept.
    void RemoveAll();
    // The list's end: deletes owned items, then frees the item array (count and capacity 0).
    void DeleteItemsPlain();
    // Appends the item, growing by max(capacity / 2, 10) when full; dropped if growth fails.
    void AppendItem(void* item);
    // Inserts at index (at or past the count appends), growing by max(capacity / 4, 10).
    void InsertItemAt(void* item, std::int32_t index);
    // Removes every occurrence of the pointer (deleting it once when owned); true when found.
    bool RemoveItem(void* item);
    // A new array of n slots keeps the items; false (nothing changed) when n is below the
    // count or the array cannot be had.
    bool Reserve(std::int32_t n);
    // Stores the item at index without deleting the old one, growing to capacity / 2 + index
    // + 1 when needed; the count rises to index + 1 if smaller.
    void SetItemAt(std::int32_t index, void* item);
    // Removes the item at index (deleting it when owned); invalid indices change nothing.
    void RemoveAt(std::int32_t index);
    // Removes the items first..last (deleting them when owned); nothing when last < first.
    void RemoveRange(std::int32_t first, std::int32_t last);
    // First index holding the pointer, -1 when none.
    std::int32_t IndexOfItem(const void* item) const;
    // Moves the item at index to the front for 0 < index < count.
    void MoveToFront(std::int32_t index);
    // Empties this list, makes it non-owning and appends every item of the other list.
    void TakeAll(const RZListBase& other);
    // Stable insertion sort; nothing for an empty list or a missing comparison.
    void SortStable(const Less& less);
    // Quicksort consulting stop between steps; answers the stop test's nonzero value when
    // abandoned, 0 when sorted, the count for an empty list or a missing comparison.
    int Sort(const Less& less, SortStopTest& stop);

protected:
    // The item at index (no check).
    void* ItemAt(std::int32_t index) const { return items_[index]; }
    // Decides whether the list deletes its items from now on.
    void SetOwnsItems(bool owns) { owns_ = owns ? 1 : 0; }

private:
    bool Grow(std::int64_t newCapacity);
    void DeleteOwned(std::int32_t first, std::int32_t last);
    void* ChoosePivot(const Less& less, std::int32_t low, std::int32_t high) const;
    int SortRange(const Less& less, SortStopTest& stop, std::int32_t low, std::int32_t high);

    SortProgress progress_;
    std::int32_t sortDepth_ = 0;
    void** items_ = nullptr;
    std::int32_t capacity_ = 0;
    std::int32_t count_ = 0;
    std::uint8_t owns_ = 0;
    Deleter deleter_;
};
