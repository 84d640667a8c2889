#pragma once
// The typed growable pointer list over RZListBase.
#include "common/rzlistbase.h"

#include <functional>

// Growable list of pointers to T; an owning list deletes its items through T's destructor.
template <typename T> class PointerList : public RZListBase {
public:
    // Answers true when a must stand before b.
    using TypedLess = std::function<bool(const T* a, const T* b)>;

    // Item array of capacity slots; owns decides whether the list deletes its items.
    PointerList(std::int32_t capacity, bool owns) : RZListBase(capacity, owns, &DeleteItem) {}
    // The item at index; index checks are the caller's duty.
    T* operator[](std::int32_t index) const { return static_cast<T*>(ItemAt(index)); }
    // Appends the item (dropped if the list cannot grow).
    void Append(T* item) { AppendItem(item); }
    // Inserts the item at index; an index at or past the count appends.
    void InsertAt(T* item, std::int32_t index) { InsertItemAt(item, index); }
    // Stores the item at index without deleting the old one.
    void SetAt(std::int32_t index, T* item) { SetItemAt(index, item); }
    // Removes every occurrence of the item; true when found.
    bool Remove(T* item) { return RemoveItem(item); }
    // First index holding the item, -1 when none.
    std::int32_t IndexOf(const T* item) const { return IndexOfItem(item); }
    // Stable insertion sort by less.
    void SortStable(const TypedLess& less) { RZListBase::SortStable(Untyped(less)); }
    // Quicksort by less with a stop test; see RZListBase::Sort.
    int Sort(const TypedLess& less, SortStopTest& stop) {
        return RZListBase::Sort(Untyped(less), stop);
    }

private:
    static void DeleteItem(void* item) { delete static_cast<T*>(item); }
    static Less Untyped(const TypedLess& less) {
        if (!less)
            return {};
        return [&less](void* a, void* b) { return less(static_cast<T*>(a), static_cast<T*>(b)); };
    }
};
