#pragma once
// A file of fixed-size blocks with a free list and an optional in-memory block cache.
#include "app/db/files/fileio.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Layout (little-endian): a 12-byte header, then the blocks without gaps.
//   0  block size in bytes (signed 32)
//   4  number of blocks ever allocated (signed 32)
//   8  head of the free list (signed 32): 0 ends the list
// Block n starts at 12 + n × block size. A free block's first 4 bytes hold the number of the
// next free block. A header with a block size of 0 or less, or above kMaxBlockSize, or a free
// head outside the allocated blocks, or a count of more blocks than the file holds, makes the
// file not valid (status 1): every block
// operation then answers 7.
class BlocFile : public FileIO {
public:
    // Size of the header in bytes.
    static constexpr std::int32_t kHeaderSize = 12;
    // Largest block size accepted from a file.
    static constexpr std::int32_t kMaxBlockSize = 1 << 20;
    // Blocks of one cache page: the cache holds the file in pages, loaded when first used.
    static constexpr std::int32_t kPageBlocks = 16;
    // Bytes of pages a cache keeps in memory before it writes back and drops the least
    // recently used half, so that a long run of appends takes bounded memory.
    static constexpr std::int64_t kCacheBudget = std::int64_t{8} << 20;

    // Opens or creates path with its extension replaced. A created file takes blockSize and
    // gets its header (status then 0); an existing file's stored block size wins.
    BlocFile(const SString& path, const SString& extension, bool create, std::int32_t blockSize);
    // Writes dirty cached blocks and the header, then closes.
    ~BlocFile() override;

    // Writes dirty cached blocks and the header (ending the deferral), then closes. The cache
    // stays in use.
    void Shutdown() override;
    // off: Shutdown and drop the cache. on (without a cache): caches the first blocks
    // (file blocks + 1 + extra), each page loaded from the file when first used if load is
    // set, and defers header writes. A block beyond the cached ones widens the cache. Past the
    // budget the least recently used pages are written back (their dirty blocks, as a flush
    // writes them) and dropped.
    virtual void SetCache(bool on, bool load, std::int32_t extra);
    // The bytes of pages the cache keeps (kCacheBudget unless set; at least one page).
    void SetCacheBudget(std::int64_t bytes) { cacheBudget = bytes; }
    // Bytes of the pages in memory.
    std::int64_t GetCachedBytes() const { return std::int64_t(residentPages) * PageBytes(); }
    // Writes the dirty cached blocks, then the header, keeping the cache and the deferral of
    // later header writes; EC_OK, or EC_BLOCK_IO when a write failed (the header then stays
    // as the file had it).
    std::int32_t WriteCache();

    // Reads the header; EC_OK, EC_BAD_PROLOG (not valid) or EC_BLOCK_IO. Nothing while deferred.
    std::int32_t ReadHeader();
    // Writes the header; EC_OK or EC_BLOCK_IO. Nothing while deferred.
    std::int32_t WriteHeader();
    // The number of blocks in the file (cached blocks written beyond its end included).
    std::int32_t GetBlockCount();
    // n × block size + 12.
    std::uint64_t GetBlockOffset(std::int32_t n) const;
    // Reads block n (negative counts as 0) into destination (block size bytes); EC_OK or
    // EC_BLOCK_IO.
    std::int32_t ReadBlock(std::int32_t n, void* destination);
    // Writes block n from source (block size bytes); EC_OK or EC_BLOCK_IO.
    std::int32_t WriteBlock(std::int32_t n, const void* source);
    // Takes a block from the free list or the end and writes it as zeros before the header
    // counts it; its number, or -1 when either write fails (the header then stays as it was).
    std::int32_t AllocateBlock();
    // Puts block n at the head of the free list; the result of writing the header.
    std::int32_t FreeBlock(std::int32_t n);
    // Block n in the cache, in place (block size bytes); null without a cache, for a block
    // beyond it or one whose page is not in memory. Valid until a page is loaded or the cache
    // is dropped.
    const std::uint8_t* PeekCachedBlock(std::int32_t n) const;
    // The same for a change made in place, which counts as a write of the block.
    std::uint8_t* ChangeCachedBlock(std::int32_t n);

    // The block size.
    std::int32_t GetBlockSize() const { return blockSize; }
    // Number of blocks ever allocated.
    std::int32_t GetAllocatedCount() const { return blockCount; }
    // Head of the free list (0 none).
    std::int32_t GetFreeHead() const { return freeHead; }
    // Number of blocks the cache covers (0 without a cache).
    std::int32_t GetCachedCount() const { return cachedCount; }

private:
    // kPageBlocks blocks of the cache with their dirty marks and the time of their last use.
    struct Page {
        std::unique_ptr<std::uint8_t[]> bytes;
        std::array<std::uint8_t, kPageBlocks> dirty{};
        std::int32_t dirtyCount = 0;
        std::uint64_t used = 0;
    };

    // Widens an active cache to cover block n, so that a run that outgrows it keeps its
    // blocks in memory.
    void GrowCache(std::int32_t n);
    // The page of cached block n, loaded (the blocks the file holds; zeros beyond its end)
    // when not in memory; null when the load failed.
    Page* LoadPage(std::int32_t n);
    // Block n's bytes in its page.
    std::uint8_t* BlockIn(Page& page, std::int32_t n) const;
    // Marks block n of its page dirty.
    void MarkDirty(Page& page, std::int32_t n);
    // Whether block n is cached and dirty.
    bool IsDirty(std::int32_t n) const;
    // Writes the dirty blocks of [first, end) in runs; false when a write failed.
    bool FlushBlocks(std::int32_t first, std::int32_t end);
    // Writes back and drops the least recently used pages until half the budget is in use.
    void EvictPages();
    std::int32_t PageBytes() const { return kPageBlocks * blockSize; }
    bool FlushCache(); // false when a dirty block could not be written
    bool HeaderFits(std::int32_t size, std::int32_t count, std::int32_t head) const;

    std::int32_t blockSize = 64;
    std::int32_t blockCount = 0;
    std::int32_t freeHead = 0;
    std::vector<std::unique_ptr<Page>> pages; // by page number; null when not in memory
    std::vector<std::uint8_t> runBuffer;      // a run of blocks written together
    std::int32_t residentPages = 0;
    mutable std::uint64_t useClock = 0;
    std::int64_t cacheBudget = kCacheBudget;
    std::int32_t cachedCount = 0;
    std::int32_t cachedExtent = 0; // cached blocks written: 1 + the highest such block
    bool cacheLoaded = false;      // the cached blocks the file holds were loaded from it
    bool headerDeferred = false;
    bool valid = true;
};
