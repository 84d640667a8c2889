#pragma once
// The library index cache: per library item and kind, the ascending game numbers that use
// it, kept as chains of list blocks. The record file ("cit") holds one index record per item;
// it owns the list file ("cib").
#include "app/db/files/blocfile.h"
#include "app/db/files/sortedlongarr.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// One 40-byte block of the record file: ten signed 32-bit little-endian words, pairs of
// (first list block, last list block) per library kind, -1 for no list. Pair order by word:
// 0-1 players (kind 0), 2-3 tournaments (1), 4-5 teams (4), 6-7 sources (2), 8-9 annotators (3).
struct IndexCacheRecord {
    // Size of the stored record in bytes.
    static constexpr std::int32_t kSize = 40;
    std::array<std::int32_t, 10> words;

    // A record of ten -1 words (no lists).
    IndexCacheRecord() { words.fill(-1); }
    // The first list block of a kind (0 to 4), -1 for none or an unknown kind.
    std::int32_t First(std::int32_t kind) const;
    // The last list block of a kind.
    std::int32_t Last(std::int32_t kind) const;
    // Sets both words of a kind's pair.
    void SetPair(std::int32_t kind, std::int32_t first, std::int32_t last);
    // Reads the ten words from 40 bytes.
    static IndexCacheRecord FromBytes(const std::uint8_t* bytes);
    // Writes the ten words into 40 bytes.
    void ToBytes(std::uint8_t* bytes) const;
};

// One 64-byte block of the list file, little-endian signed 32-bit words:
//   0 next block (-1 at the end)   4 reserved (0)   8 value count (0 to 13)
//  12 thirteen game numbers, ascending, the first count of them in use.
struct IndexListBlock {
    // Size of the stored block in bytes.
    static constexpr std::int32_t kSize = 64;
    // Game numbers a block holds.
    static constexpr std::int32_t kValues = 13;
    std::int32_t next = -1;
    std::int32_t reserved = 0;
    std::int32_t count = 0;
    std::array<std::int32_t, kValues> values{};

    // Reads the block from 64 bytes; false when the count lies outside 0 to 13.
    bool FromBytes(const std::uint8_t* bytes);
    // Writes the block into 64 bytes.
    void ToBytes(std::uint8_t* bytes) const;
};

class IndexCacheFile : public BlocFile {
public:
    // Opens or creates the record file (40-byte blocks) and its list file (64-byte blocks)
    // beside path; the library manager passes "cib" and "cit".
    IndexCacheFile(const SString& path, bool create, const SString& listExtension,
                   const SString& recordExtension);
    // Shutdown, then releases the list file and the record cache.
    ~IndexCacheFile() override;

    // Writes dirty cached records, shuts the list file down, then the record file.
    void Shutdown() override;
    // Switches the block caches of both files (1,024 spare blocks each), each within its byte
    // budget.
    virtual void SetCacheBoth(bool on, bool load);
    // Writes the dirty cached records and the cached blocks of both files with their headers,
    // the caches kept in use; EC_OK, or EC_BLOCK_IO when a write failed.
    std::int32_t WriteCached();

    // Reads the index record of an item, writing nothing: EC_OK, with an empty record for an
    // item beyond the file; EC_BLOCK_IO for a negative item, unusable files or a failed read.
    std::int32_t ReadIndexRecord(std::int32_t item, IndexCacheRecord& record);
    // Writes the index record of an item; EC_OK or EC_BLOCK_IO.
    std::int32_t WriteIndexRecord(std::int32_t item, const IndexCacheRecord& record);
    // Writes empty records from the current block count up to item n.
    void ExtendTo(std::int32_t n);
    // Reads a list block; EC_OK or EC_BLOCK_IO (also for a damaged count).
    std::int32_t ReadListBlock(std::int32_t block, IndexListBlock& list);
    // Writes a list block; EC_OK or EC_BLOCK_IO.
    std::int32_t WriteListBlock(std::int32_t block, const IndexListBlock& list);
    // A new list block written as the list (next -1, reserved 0, count 0 unless given); its
    // number or -1.
    std::int32_t AllocListBlock(const IndexListBlock& list = IndexListBlock());
    // Frees a list block.
    std::int32_t FreeListBlock(std::int32_t block);

    // Adds a game number larger than all stored ones, ordering it within the last block.
    void AppendGame(std::int32_t kind, std::int32_t item, std::int32_t game);
    // Adds a game number in sorted position.
    void InsertGame(std::int32_t kind, std::int32_t item, std::int32_t game);
    // Removes the game number when present.
    void RemoveGame(std::int32_t kind, std::int32_t item, std::int32_t game);
    // The second game number of the item's list, 0 when there are fewer than two.
    std::int32_t GetSecondGame(std::int32_t kind, std::int32_t item);
    // The last game number of the item's list, 0 when there is none.
    std::int32_t GetLastGame(std::int32_t kind, std::int32_t item);
    // The item's game numbers in order (capacity as a size hint), or null without a list.
    std::unique_ptr<SortedLONGArr> GetGameList(std::int32_t kind, std::int32_t item,
                                               std::int32_t capacity);
    // The library manager's name for GetGameList.
    std::unique_ptr<SortedLONGArr> GetGames(std::int32_t kind, std::int32_t item,
                                            std::int32_t capacity) {
        return GetGameList(kind, item, capacity);
    }
    // Appends the values, in order, behind the list's last value.
    void AppendGames(std::int32_t kind, std::int32_t item, const SortedLONGArr& games);
    // Frees every block of the list; the item has none afterwards.
    void ClearList(std::int32_t kind, std::int32_t item);
    // Both lists together, sorted, become the target's list; the source keeps none.
    void MergeLists(std::int32_t kind, std::int32_t source, std::int32_t target);
    // Creates a record cache of count records (once) and caches the list file's blocks.
    void EnableRecordCache(std::int32_t count, std::int32_t extra);
    // The library manager's name for EnableRecordCache: the first items entries of the item
    // table are kept in memory until Shutdown, the list file's blocks within its cache budget.
    void SetTableCapacity(std::int32_t items, std::int32_t spareBlocks) {
        EnableRecordCache(items, spareBlocks);
    }

    // The list file.
    BlocFile& GetListFile() { return *listFile; }

private:
    std::vector<std::int32_t> ReadChain(std::int32_t kind, std::int32_t item, std::int32_t capacity,
                                        bool& listed);
    void AppendValues(std::int32_t kind, std::int32_t item, const std::vector<std::int32_t>& games);
    void AddGame(std::int32_t kind, std::int32_t item, std::int32_t game, bool fromLast);
    bool AppendInLastBlock(std::int32_t kind, std::int32_t item, std::int32_t game);
    std::int32_t CachedLastBlock(std::int32_t kind, std::int32_t item) const;
    std::int32_t ChainLimit();
    bool WriteDirtyRecords();
    // The record blocks the file holds, its cache included.
    std::int32_t RecordBlockCount();
    // Writes the bytes as record block item and counts it.
    std::int32_t WriteRecordBlock(std::int32_t item, const std::uint8_t* bytes);
    bool RecordsFit() const;
    bool ListsFit() const;

    std::unique_ptr<BlocFile> listFile;
    std::vector<IndexCacheRecord> recordCache;
    std::vector<std::uint16_t> marks; // bit 0 dirty, bit 1 loaded
    std::int32_t cachedRecords = 0;
    // Blocks known to be in each file (they never shrink while it is open), so that the hot
    // paths ask the file system for its size only when a block beyond them is wanted.
    // Once asked of the file, the record count is kept exact: every record block written goes
    // through this class and raises it.
    std::int32_t knownRecordBlocks = 0;
    std::int32_t knownListBlocks = 0;
};
