#pragma once
// RZBuffer: a pointer list of fixed capacity that keeps the newest records first: adding to a
// full buffer drops the oldest record (and frees it when the buffer owns its items).
#include "common/pointerlist.h"

#include <algorithm>
#include <cstdint>

template <typename T> class RZBuffer : public PointerList<T> {
public:
    // An owning buffer of at most limit records (at least one).
    explicit RZBuffer(std::int32_t limit)
        : PointerList<T>(std::max<std::int32_t>(limit, 1), true) {}

    // Drops the oldest records while the buffer is full, then puts the record (owned when the
    // buffer owns its items) in front: item 0 is the newest.
    void Add(T* record) {
        while (this->GetCount() >= this->GetCapacity())
            this->RemoveAt(this->GetCount() - 1);
        this->InsertAt(record, 0);
    }
};
