/*
 * Keeps untyped pointers in one heap array, where the first count_ of capacity_ slots are in use.
 * Appending, inserting and storing get room through Grow, which limits the size and leaves the new
 * array to Reserve; when no room can be had, the list stays as it was. Removals pass owned items
 * to the deleter through DeleteOwned before closing the gap, except RemoveItem, which closes it
 * first. Sort partitions in place by swaps, so an abandoned sort still holds every item, only
 * partly ordered.
 */
#include "common/rzlistbase.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

// Most slots an item array may have: counts and indices stay 32-bit signed.
constexpr std::int64_t kMaxCapacity = std::numeric_limits<std::int32_t>::max();

} // namespace

// Capacity 0 allocates nothing, and a failed allocation leaves capacity 0 as well; the first item
// added then asks for an array again.
RZListBase::RZListBase(std::int32_t capacity, bool owns, Deleter deleter)
    : owns_(owns ? 1 : 0), deleter_(deleter) {
    Grow(std::max(capacity, 0));
}

RZListBase::~RZListBase() {
    DeleteItemsPlain();
}

// Resetting the pointer and capacity lets this run twice, as when the destructor follows an
// explicit call.
void RZListBase::DeleteItemsPlain() {
    RemoveAll();
    delete[] items_;
    items_ = nullptr;
    capacity_ = 0;
}

// The 64-bit parameter lets callers add to a capacity near the 32-bit limit without overflow. At
// that limit the answer is true though no slot was gained, which is why callers compare count or
// index with the capacity again.
bool RZListBase::Grow(std::int64_t newCapacity) {
    if (newCapacity > kMaxCapacity)
        newCapacity = kMaxCapacity;
    if (newCapacity <= capacity_)
        return newCapacity == capacity_ && items_ != nullptr;
    return Reserve(static_cast<std::int32_t>(newCapacity));
}

bool RZListBase::Reserve(std::int32_t n) {
    if (n < count_)
        return false;
    // At least one slot is allocated, so items_ is non-null even for n = 0. The old array is freed
    // only once the new one is filled.
    void** fresh = new (std::nothrow) void*[n > 0 ? n : 1];
    if (!fresh)
        return false;
    std::copy(items_, items_ + count_, fresh);
    delete[] items_;
    items_ = fresh;
    capacity_ = n;
    return true;
}

// Both ends are included, so an empty list's 0..-1 deletes nothing. The slots keep their old
// pointers; the caller must overwrite them or lower the count.
void RZListBase::DeleteOwned(std::int32_t first, std::int32_t last) {
    if (!owns_ || !deleter_)
        return;
    for (std::int32_t i = first; i <= last; ++i)
        if (items_[i])
            deleter_(items_[i]);
}

void RZListBase::RemoveAll() {
    DeleteOwned(0, count_ - 1);
    count_ = 0;
}

void RZListBase::AppendItem(void* item) {
    // A full list of 10 grows to 20, one of 40 to 60. An item that finds no room is neither stored
    // nor deleted.
    if (count_ == capacity_ &&
        !Grow(std::int64_t{capacity_} + std::max<std::int64_t>(capacity_ / 2, 10)))
        return;
    if (count_ == capacity_)
        return;
    items_[count_++] = item;
}

void RZListBase::InsertItemAt(void* item, std::int32_t index) {
    if (index >= count_) {
        AppendItem(item);
        return;
    }
    index = std::max(index, 0);
    if (count_ == capacity_ &&
        !Grow(std::int64_t{capacity_} + std::max<std::int64_t>(capacity_ / 4, 10)))
        return;
    if (count_ == capacity_)
        return;
    std::copy_backward(items_ + index, items_ + count_, items_ + count_ + 1);
    items_[index] = item;
    ++count_;
}

// Closes the gaps in one pass: removing a from a, b, a, c leaves b, c and count 2. The deleter
// runs once, after the list has let go of the pointer, however often it occurred.
bool RZListBase::RemoveItem(void* item) {
    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < count_; ++i)
        if (items_[i] != item)
            items_[kept++] = items_[i];
    const bool found = kept != count_;
    count_ = kept;
    if (found && owns_ && deleter_ && item)
        deleter_(item);
    return found;
}

void RZListBase::SetItemAt(std::int32_t index, void* item) {
    if (index < 0)
        return;
    // With capacity 10, index 25 asks for 5 + 25 + 1 = 31 slots.
    if (index >= capacity_ && !Grow(std::int64_t{capacity_} / 2 + index + 1))
        return;
    if (index >= capacity_)
        return;
    // Slots between the old count and index are given a null item, so they stay readable.
    std::fill(items_ + std::min(count_, index), items_ + index, nullptr);
    items_[index] = item;
    count_ = std::max(count_, index + 1);
}

void RZListBase::RemoveAt(std::int32_t index) {
    if (index < 0 || index >= count_)
        return;
    DeleteOwned(index, index);
    std::copy(items_ + index + 1, items_ + count_, items_ + index);
    --count_;
}

void RZListBase::RemoveRange(std::int32_t first, std::int32_t last) {
    if (last < first || first >= count_)
        return;
    first = std::max(first, 0);
    if (first == 0 && last >= count_ - 1) {
        RemoveAll();
        return;
    }
    last = std::min(last, count_ - 1);
    DeleteOwned(first, last);
    std::copy(items_ + last + 1, items_ + count_, items_ + first);
    // With 10 items, removing 2..4 leaves 2 + 10 - 4 - 1 = 7.
    count_ = first + count_ - last - 1;
}

std::int32_t RZListBase::IndexOfItem(const void* item) const {
    for (std::int32_t i = 0; i < count_; ++i)
        if (items_[i] == item)
            return i;
    return -1;
}

void RZListBase::MoveToFront(std::int32_t index) {
    if (index <= 0 || index >= count_)
        return;
    void* item = items_[index];
    std::copy_backward(items_, items_ + index, items_ + index + 1);
    items_[0] = item;
}

void RZListBase::TakeAll(const RZListBase& other) {
    if (&other == this) {
        owns_ = 0;
        return;
    }
    // Must come before owns_ is cleared, or this list's own items would not be deleted. The other
    // list keeps its items and its ownership.
    RemoveAll();
    owns_ = 0;
    for (std::int32_t i = 0; i < other.count_; ++i)
        AppendItem(other.items_[i]);
}

void RZListBase::SortStable(const Less& less) {
    if (count_ == 0 || !less)
        return;
    for (std::int32_t i = 1; i < count_; ++i) {
        void* item = items_[i];
        std::int32_t j = i;
        // Only a strictly smaller item moves forward, so equal items keep their order.
        for (; j > 0 && less(item, items_[j - 1]); --j)
            items_[j] = items_[j - 1];
        items_[j] = item;
    }
}

int RZListBase::Sort(const Less& less, SortStopTest& stop) {
    if (count_ == 0 || !less)
        return count_;
    return SortRange(less, stop, 0, count_ - 1);
}

// Up to 11 items use the middle one; larger ranges use the median of three random picks. The swaps
// touch only local pointers: picks 5, 9, 2 become 5, 2, 9, then 2, 5, 9, and 5 is returned.
void* RZListBase::ChoosePivot(const Less& less, std::int32_t low, std::int32_t high) const {
    if (high - low < 11)
        return items_[low + (high - low) / 2];
    auto randomItem = [&] {
        return items_[low + static_cast<std::int64_t>(high - low) * (std::rand() % 32768) / 32767];
    };
    void* a = randomItem();
    void* b = randomItem();
    void* c = randomItem();
    if (less(b, a))
        std::swap(a, b);
    if (less(c, b))
        std::swap(b, c);
    if (less(b, a))
        std::swap(a, b);
    return b;
}

int RZListBase::SortRange(const Less& less, SortStopTest& stop, std::int32_t low,
                          std::int32_t high) {
    ++sortDepth_;
    int stopped = 0;
    while (low < high && stopped == 0) {
        void* pivot = ChoosePivot(less, low, high);
        if (progress_)
            progress_((high - low) * 100 + sortDepth_);
        std::int32_t i = low;
        std::int32_t j = high;
        while (i <= j) {
            // The pivot is known by its address, since swaps may move it, and is never compared
            // with itself.
            while (i < high && items_[i] != pivot && less(items_[i], pivot))
                ++i;
            while (j > low && items_[j] != pivot && less(pivot, items_[j]))
                --j;
            if (i > j)
                break;
            if (i != j)
                std::swap(items_[i], items_[j]);
            ++i;
            --j;
            if (stop.Check(*this) != 0)
                break;
        }
        stopped = stop.Check(*this);
        if (stopped != 0)
            break;
        // Recurse into the smaller part and go on with the larger one here.
        if (j - low < high - i) {
            // The recursion takes at most half of the range, which keeps its depth logarithmic. A
            // nonzero answer also ends the loop here.
            stopped = SortRange(less, stop, low, j);
            low = i;
        } else {
            stopped = SortRange(less, stop, i, high);
            high = j;
        }
    }
    // The loop is left by break rather than return, so the depth is restored for an abandoned sort
    // too.
    --sortDepth_;
    return stopped;
}
