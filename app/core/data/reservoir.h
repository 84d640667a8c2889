#pragma once
// The memory pool of the data buffers: free lists of small blocks per size class.
#include "app/core/threads/critseclock.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// Pool of reusable memory blocks, one size class per multiple of the granularity up to the
// maximum size. Blocks it made are recognised by address when they are freed.
class Reservoir {
public:
    // Classes for every multiple of granularity up to maximum (both at least 1).
    Reservoir(std::int32_t granularity, std::int32_t maximum);
    // Returns every free block to the heap and forgets the blocks in use.
    ~Reservoir();
    Reservoir(const Reservoir&) = delete;
    Reservoir& operator=(const Reservoir&) = delete;

    // Makes the program's pool (replacing none); the pool functions use it from now on.
    static void Create(std::int32_t granularity, std::int32_t maximum);
    // Destroys the program's pool; call when no other thread allocates through it.
    static void Destroy();
    // The program's pool, or null.
    static Reservoir* Get() { return current_.load(std::memory_order_acquire); }

    // A block of size bytes: reused from its class's free list, else new; null on failure.
    std::uint8_t* Alloc(std::int32_t size);
    // Takes the latest freed block of the size's class; null when none or size is not served.
    std::uint8_t* FindBlock(std::int32_t size);
    // A new heap block; entered in the address map when its size is served by a class.
    std::uint8_t* AllocNewBlock(std::int32_t size);
    // Puts a block of this pool on its class's free list; deletes any other block plainly.
    void Free(std::uint8_t* block);
    // Returns every free block to the heap; blocks in use stay known.
    void FreeAll();
    // How many blocks were handed out again from the free lists.
    std::int32_t GetReuseCount() const { return reuseCount_; }
    // Number of free blocks waiting in the class serving size (0 when not served).
    std::int32_t GetFreeCount(std::int32_t size) const;

private:
    struct SizeClass {
        std::vector<std::uint8_t*> freeBlocks; // last in, first out
        std::int32_t freeCount = 0;
        std::uint32_t lastUse = 0;
    };

    bool Serves(std::int32_t size) const;
    SizeClass& ClassOf(std::int32_t size) { return classes_[size / granularity_ - 1]; }
    void FreeAllUnlocked();

    static inline std::atomic<Reservoir*> current_{nullptr};

    std::int32_t granularity_;
    std::int32_t maximum_;
    std::vector<SizeClass> classes_;
    std::map<const std::uint8_t*, std::int32_t> sizes_;
    std::int32_t reuseCount_ = 0;
    CritSecLock lock_;
};

// A block of size bytes from the program's pool while it exists, else from the heap; null
// on failure or for a size below 1.
std::uint8_t* AllocReservoirBlock(std::int32_t size);
// Frees a block from AllocReservoirBlock: into the pool while it exists, else to the heap.
void FreeReservoirBlock(std::uint8_t* block);
