/*
 * Implements an unordered integer array on a vector, with one spare slot that takes the place of
 * an element for an index out of range. Searches are linear and work in any order; sorting happens
 * only on request. Pointers handed out by At last only until a call that grows the vector or
 * removes entries.
 */
#include "app/db/files/sortedlongarr.h"

#include <algorithm>

namespace {
// Room reserved at the least by the counted constructor.
constexpr std::int32_t kMinimumReserve = 32;
} // namespace

SortedLONGArr::SortedLONGArr(std::int32_t count) {
    entries_.reserve(static_cast<std::size_t>(std::max(count, kMinimumReserve)));
}

SortedLONGArr::SortedLONGArr(const SortedLONGArr& other) : entries_(other.entries_) {}

SortedLONGArr& SortedLONGArr::operator=(const SortedLONGArr& other) {
    if (this != &other) {
        entries_ = other.entries_;
        fallback_ = 0;
    }
    return *this;
}

void SortedLONGArr::Reserve(std::int32_t count) {
    if (count > 0)
        entries_.reserve(static_cast<std::size_t>(count));
}

std::int32_t SortedLONGArr::SetAt(std::int32_t value, std::int32_t index) {
    if (index < 0)
        return 0;
    // Setting index 5 in an array of 2 entries makes 6, with zeros at 2 to 4.
    if (index >= GetCount())
        entries_.resize(static_cast<std::size_t>(index) + 1, 0);
    entries_[static_cast<std::size_t>(index)] = value;
    return 0;
}

// The fallback slot is shared: a value written through it is what the next access out of range
// reads, until an assignment to this array sets it back to 0.
std::int32_t* SortedLONGArr::At(std::int32_t index) {
    if (index < 0 || index >= GetCount())
        return &fallback_;
    return &entries_[static_cast<std::size_t>(index)];
}

const std::int32_t* SortedLONGArr::At(std::int32_t index) const {
    if (index < 0 || index >= GetCount())
        return &fallback_;
    return &entries_[static_cast<std::size_t>(index)];
}

void SortedLONGArr::Append(std::int32_t value) {
    entries_.push_back(value);
}

void SortedLONGArr::AppendAll(const SortedLONGArr& other) {
    // Inserting a vector's own range into itself is undefined, since growth can move the elements
    // being read; the copy avoids that.
    if (&other == this) {
        const std::vector<std::int32_t> copy = other.entries_;
        entries_.insert(entries_.end(), copy.begin(), copy.end());
        return;
    }
    entries_.insert(entries_.end(), other.entries_.begin(), other.entries_.end());
}

bool SortedLONGArr::Remove(std::int32_t value) {
    const auto size = entries_.size();
    std::erase(entries_, value);
    return entries_.size() != size;
}

void SortedLONGArr::Sort() {
    std::sort(entries_.begin(), entries_.end());
}

void SortedLONGArr::SortUnique() {
    Sort();
    // unique drops only neighbouring duplicates, hence the sort before it.
    entries_.erase(std::unique(entries_.begin(), entries_.end()), entries_.end());
}

bool SortedLONGArr::Contains(std::int32_t value) const {
    return std::find(entries_.begin(), entries_.end(), value) != entries_.end();
}

// Duplicates in other survive: {1, 2} with {2, 3, 2} gives {2, 2}. The cost is the product of both
// lengths.
std::unique_ptr<SortedLONGArr> SortedLONGArr::Intersect(const SortedLONGArr* other) const {
    if (other == nullptr)
        return nullptr;
    auto result = std::make_unique<SortedLONGArr>(kMinimumReserve);
    for (const std::int32_t value : other->entries_)
        if (Contains(value))
            result->Append(value);
    return result;
}

bool SortedLONGArr::IsConsecutiveRun() const {
    if (entries_.size() < 2)
        return false;
    // The sum is formed in 64 bits because adding 1 to the largest 32-bit value would overflow.
    // {5, 6, 7} passes; {5, 5} and {6, 5} fail.
    for (std::size_t i = 1; i < entries_.size(); ++i)
        if (static_cast<std::int64_t>(entries_[i]) !=
            static_cast<std::int64_t>(entries_[i - 1]) + 1)
            return false;
    return true;
}
