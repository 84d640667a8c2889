/*
 * Owns one block of raw records; the count becomes non-zero only once the allocation has
 * succeeded, so At returns null for an empty, failed or freed array.
 */
#include "app/chess/recordarray.h"

#include <new>

RecordArray::RecordArray(std::int32_t count, std::uint16_t recordSize) : recordSize(recordSize) {
    if (count <= 0)
        return;
    // Widening before the multiplication keeps large tables from overflowing 32 bits.
    data.reset(new (std::nothrow) std::uint8_t[std::size_t(count) * recordSize]);
    if (data)
        this->count = count;
}

std::uint8_t* RecordArray::At(std::int32_t index) const {
    if (index < 0 || index >= count)
        return nullptr;
    return data.get() + std::size_t(index) * recordSize;
}

void RecordArray::Free() {
    data.reset();
    count = 0;
}
