/*
 * Keeps freed memory blocks for reuse, sorted by size, and falls back to the heap for the rest. A
 * request first looks in the free list of its size class and otherwise makes a new block, whose
 * address is recorded if a class serves its size. Freeing looks the address up to decide between
 * the free list and the heap. Alloc, Free and FreeAll hold lock_ for their whole run, since the
 * lists, their counters and the address map must change together.
 */
#include "app/core/data/reservoir.h"

#include "app/core/log/programlog.h"
#include "platform/system/clock.h"

#include <algorithm>
#include <new>

// The class count uses the members already raised to at least 1, which rules out a division by
// zero. Granularity 16 and maximum 100 give 7 classes, of which sizes 16 to 96 use indexes 0 to 5.
Reservoir::Reservoir(std::int32_t granularity, std::int32_t maximum)
    : granularity_(std::max(granularity, 1)), maximum_(std::max(maximum, 1)),
      classes_(static_cast<std::size_t>(maximum_ / granularity_ + 1)) {}

Reservoir::~Reservoir() {
    CritSecGuard hold(lock_);
    FreeAllUnlocked();
    sizes_.clear();
    classes_.clear();
}

void Reservoir::Create(std::int32_t granularity, std::int32_t maximum) {
    if (!Get())
        current_.store(new Reservoir(granularity, maximum), std::memory_order_release);
}

void Reservoir::Destroy() {
    // The pointer is taken out before the deletion, so Get already answers null while the pool is
    // torn down.
    delete current_.exchange(nullptr, std::memory_order_acq_rel);
}

bool Reservoir::Serves(std::int32_t size) const {
    return size > 0 && size <= maximum_ && size % granularity_ == 0;
}

std::uint8_t* Reservoir::Alloc(std::int32_t size) {
    CritSecGuard hold(lock_);
    if (std::uint8_t* block = FindBlock(size))
        return block;
    return AllocNewBlock(size);
}

std::uint8_t* Reservoir::FindBlock(std::int32_t size) {
    // An odd size is logged but not fatal: the null answer makes Alloc go on to a plain heap
    // block.
    if (size % granularity_ != 0)
        LogAdd(SString("MBR::FindBlock illegal size = ") + SString(size));
    if (!Serves(size))
        return nullptr;
    SizeClass& sizeClass = ClassOf(size);
    if (sizeClass.freeBlocks.empty())
        return nullptr;
    std::uint8_t* block = sizeClass.freeBlocks.back();
    sizeClass.freeBlocks.pop_back();
    --sizeClass.freeCount;
    sizeClass.lastUse = plat::GetTickCount();
    ++reuseCount_;
    return block;
}

std::uint8_t* Reservoir::AllocNewBlock(std::int32_t size) {
    if (size <= 0)
        return nullptr;
    try {
        auto* block = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)];
        if (!block) {
            LogAddException("No Memory MBR::AllocNewBlock");
            return nullptr;
        }
        // Blocks of other sizes stay out of the map, and that is how Free later knows to delete
        // them.
        if (Serves(size))
            sizes_[block] = size;
        return block;
    } catch (...) {
        LogAddException(SString("AllocNewBlock, size=") + SString(size));
        try {
            FreeAllUnlocked();
        } catch (...) {
        }
        return nullptr;
    }
}

void Reservoir::Free(std::uint8_t* block) {
    if (!block)
        return;
    CritSecGuard hold(lock_);
    try {
        auto known = sizes_.find(block);
        // This also covers blocks made before the pool existed, as they too come from new[].
        if (known == sizes_.end()) {
            delete[] block;
            return;
        }
        SizeClass& sizeClass = ClassOf(known->second);
        sizeClass.freeBlocks.push_back(block);
        ++sizeClass.freeCount;
        sizeClass.lastUse = plat::GetTickCount();
    } catch (...) {
        LogAddException("MemoryReservoir_Free");
    }
}

void Reservoir::FreeAll() {
    CritSecGuard hold(lock_);
    try {
        FreeAllUnlocked();
    } catch (...) {
        LogAdd("Reservoir_FreeAll");
    }
}

void Reservoir::FreeAllUnlocked() {
    for (SizeClass& sizeClass : classes_) {
        for (std::uint8_t* block : sizeClass.freeBlocks) {
            // The entry must go with the block: the heap may hand out the same address again for
            // another size, and a stale entry would file it in the wrong class.
            sizes_.erase(block);
            delete[] block;
        }
        sizeClass.freeBlocks.clear();
        sizeClass.freeCount = 0;
    }
}

std::int32_t Reservoir::GetFreeCount(std::int32_t size) const {
    if (!Serves(size))
        return 0;
    return classes_[size / granularity_ - 1].freeCount;
}

std::uint8_t* AllocReservoirBlock(std::int32_t size) {
    if (size <= 0)
        return nullptr;
    if (Reservoir* pool = Reservoir::Get())
        return pool->Alloc(size);
    return new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)];
}

void FreeReservoirBlock(std::uint8_t* block) {
    // A block that outlives the pool can still be deleted here, because pooled blocks are ordinary
    // new[] arrays.
    if (Reservoir* pool = Reservoir::Get())
        pool->Free(block);
    else
        delete[] block;
}
