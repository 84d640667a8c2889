#pragma once
// Position files ("cpo"): a binary search tree of positions beside the openings key, each node
// naming the key entry its position belongs to. Records are 34 bytes, big-endian:
//   byte 0      side code in bits 0-1: 0 either side to move, 1 and 2 the two sides
//   bytes 1-3   left child record (0 none)
//   bytes 4-6   right child record (0 none)
//   bytes 7-9   value: the key entry (record number in the key file)
//   bytes 10-33 the board in bit form (an empty square one 0 bit, another a 1 bit and its code)
// Record 0 is the header: bytes 1-3 the lookup depth in plies, bytes 7-9 the record count.
// Record 1 is the root of the tree.
#include "app/core/data/packedboard.h"
#include "app/db/files/fileio.h"

#include <cstdint>
#include <memory>

// Bytes of one position file record.
constexpr std::int32_t kPositionRecordSize = 34;
// Result of a successful node operation (the record length); failures answer -1.
constexpr std::int16_t kPositionRecordOk = 34;
// Lookup depth of a new position file.
constexpr std::int32_t kDefaultPositionDepth = 4;

// The extension of the position file of a kind: 256 "ckb", 4096 "cod", any other "cpo".
SString PositionFileExtension(std::uint64_t kind);

// A position file record decoded.
struct CpoNode {
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t value = 0;
    std::uint8_t board[kNibbleBoardSize] = {}; // nibble form, two squares a byte
    std::uint8_t side = 0;                     // side code (bits 0-1)
};

// Encodes a node into 34 bytes; false (bytes of an empty board) when the board holds more
// pieces than the bit form takes.
bool EncodeCpoNode(const CpoNode& node, std::uint8_t* bytes);
// Decodes 34 bytes; false for a board stream that runs past its 24 bytes.
bool DecodeCpoNode(const std::uint8_t* bytes, CpoNode& node);

class CpoIO : public FileIO {
public:
    // Cache flags: bits 0-1 the mode; 8 caches only the first block; 0x10 sizes the cache by
    // the record count alone.
    static constexpr std::int32_t CacheFirstBlockOnly = 8;
    static constexpr std::int32_t CacheRecordCountOnly = 0x10;
    // Nodes of the first cache block.
    static constexpr std::int32_t kFirstBlock = 512;
    // Side arguments of FindPosition.
    static constexpr std::int32_t SideIgnored = 2;

    // Opens the position file of the kind beside the path (created when missing and create is
    // set: header with depth 4 and count 2, an empty root). Status 10 or 11 leaves the object
    // without cache; a header that cannot be read gives status 1.
    CpoIO(const SString& path, bool create, std::int32_t cacheFlags, std::uint64_t kind);
    // Writes changed cached nodes back and closes the file.
    ~CpoIO() override;

    // Makes a new node cache for the flags.
    void SetupCache(std::int32_t flags);
    // Writes changed cached nodes back, closes the file and frees the cache; 0.
    std::int32_t ReleaseCache();
    // The number of cached nodes, -1 without cache.
    std::int32_t GetCachedCount() const { return cachedCount; }
    // The record count held in memory.
    std::int32_t GetRecordCount() const { return recordCount; }

    // Reads node n (from the cache once loaded); 34 or -1.
    std::int16_t ReadNode(std::int32_t n, CpoNode& node);
    // Node n: the cached node, or buffer filled from the file; null on failure.
    const CpoNode* ReadNodeRef(std::int32_t n, CpoNode& buffer);
    // Writes node n, raising the record count to at least n + 1; 34 or -1.
    std::int16_t WriteNode(std::int32_t n, const CpoNode& node);
    // Looks the board (64 piece codes) up in the tree: record out the node found or the last
    // node visited (0 after a read failure), comparison out 0 when found; 0 or -1.
    std::int32_t FindPosition(const std::uint8_t* board, std::int32_t side, std::int32_t* record,
                              std::int32_t* comparison);
    // The lookup depth (bytes 1-3 of record 0); 0 or -1.
    std::int32_t GetDepth(std::int32_t* depth);
    // The value (key entry) of node n; 0 or -1.
    std::int32_t GetEntryRef(std::int32_t n, std::int32_t* value);

private:
    struct CacheEntry {
        CpoNode node;
        std::uint32_t state = 0; // bit 0 loaded, bit 1 changed
    };
    CacheEntry* CachedEntry(std::int32_t n);
    bool ReadRaw34(std::int32_t n, std::uint8_t* bytes);
    bool WriteRaw34(std::int32_t n, const std::uint8_t* bytes);

    std::unique_ptr<CacheEntry[]> firstBlock;
    std::unique_ptr<CacheEntry[]> restBlock;
    std::int32_t cachedCount = -1;
    std::int32_t memoryMeasure = 0;
    std::int32_t recordCount = 0;
    std::int32_t cacheMode = 0;
};

// The position file as the database opens it: created when missing, cache flags 2.
class FileCpo : public CpoIO {
public:
    // Opens (or creates) the position file of the kind beside the path.
    FileCpo(const SString& path, std::uint64_t kind);
};
