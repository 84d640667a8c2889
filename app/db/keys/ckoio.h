#pragma once
// Classification key files ("cko" and its family): a tree of named key entries in which every
// entry lists its sub-entries and the numbers of the games that belong to it. The file is a
// sequence of 80-byte big-endian records; CkoIO reads and writes them through a record cache,
// FileCko is the form the program opens (created when missing, write-through cache).
#include "app/db/files/fileio.h"

#include <cstdint>
#include <memory>
#include <vector>

class Container;
class SortedLONGArr;

// Record types of a key file.
constexpr std::uint8_t kKeyRecordFree = 0;      // on the free list
constexpr std::uint8_t kKeyRecordRoot = 1;      // record 0: the root and the file header
constexpr std::uint8_t kKeyRecordEntry = 2;     // a named key entry
constexpr std::uint8_t kKeyRecordShortList = 3; // 24 values of 24 bits
constexpr std::uint8_t kKeyRecordLongList = 4;  // 18 values of 32 bits
// Expected types that accept any stored type 0 to 4.
constexpr std::uint8_t kKeyRecordAnyA = 5;
constexpr std::uint8_t kKeyRecordAnyB = 6;

// Bytes of one key file record.
constexpr std::int32_t kKeyRecordSize = 80;
// Result of a successful record operation (the record length); failures answer -1.
constexpr std::int16_t kKeyRecordOk = 80;
// Values of a short and of a long list record.
constexpr std::int32_t kShortListCapacity = 24;
constexpr std::int32_t kLongListCapacity = 18;
// In memory a sub-entry reference is the entry's record number with this bit set.
constexpr std::int32_t kKeyReferenceBit = 0x40000000;
// The largest game number a short list record can hold.
constexpr std::int32_t kShortListMaxGame = 0x7FFFFF;
// The 24-bit count fields hold this when the count does not fit.
constexpr std::int32_t kKeyCountSaturated = 0xFFFFFF;
// Room of a key entry's name (bytes 11-78), the NUL included.
constexpr std::int32_t kKeyNameSize = 68;

// Key kinds (bit values shared with the database manager).
constexpr std::uint64_t kKeyKindOpenings = 4;
constexpr std::uint64_t kKeyKindTheme1 = 0x200000;
constexpr std::uint64_t kKeyKindTheme2 = 0x400000;
constexpr std::uint64_t kKeyKindTheme3 = 0x800000;
constexpr std::uint64_t kKeyKindTheme4 = 0x1000000;

// In place up to the zero byte: a key name stored in text form 0 (the older database character
// set) into the program's character set.
void CharForm0ToAnsi(char* text);
// In place up to the zero byte: a key name stored in text form 1 (the earliest database
// character set) into the program's character set.
void CharForm1ToAnsi(char* text);

// The extension of the key file of a kind: 16 "ckm", 32 "ckp", 64 "cke", 128 "cku", 256 "ckb",
// 0x200000 "ckn", 0x400000 "ck1", 0x800000 "ck2", 0x1000000 "ck3", any other kind "cko".
SString KeyFileExtension(std::uint64_t kind);

// A key file record decoded, the form in which records are exchanged.
//   byte 0      type
//   byte 1      flags (key entry: bits 0-1 the text form of the name)
//   bytes 2-4   A, 24-bit: free: next free; root: first list record; entry: first list record;
//               list: next list record
//   bytes 5-7   B, 24-bit: root: free-list head; entry: parent; list: previous list record
//   entry       bytes 8-10 last list record (third), 11-78 the NUL-terminated name
//   short list  bytes 8-79: 24 values of 24 bits, bit 23 standing for the reference bit 30
//   long list   bytes 8-79: 18 values of 32 bits
//   root        bytes 8-10 entry count word (third), 11-13 record count (24-bit),
//               14-16 classified count (24-bit), 47-62 four 32-bit words,
//               63-66 record count (32-bit), 67-70 classified count (32-bit)
struct KeyRecord {
    std::uint8_t type = 0;  // record type 0 to 4
    std::uint8_t flags = 0; // key entry: the text form of the name
    std::int32_t a = 0;     // A: next free, first list record or next list record
    std::int32_t b = 0;     // B: free-list head, parent or previous list record
    // List records: the capacity (24 or 18); entries: the last list record; root: the entry
    // count word.
    std::int32_t third = 0;
    // List values (the first 0 ends the list).
    std::int32_t values[kShortListCapacity] = {};
    // The name of a key entry.
    char name[kKeyNameSize] = {};
    // Root: the record count and the classified-game count (the 32-bit fields, replaced by the
    // 24-bit ones when these are below 0xFFFFFF).
    std::int32_t recordCount = 0;
    std::int32_t classifiedCount = 0;
    // Root: four words not interpreted here.
    std::uint32_t words[4] = {};

    // An empty list record of the type (3 or 4) with the previous record.
    static KeyRecord EmptyList(std::uint8_t type, std::int32_t previous);
    // A free record whose A is the next free record.
    static KeyRecord Free(std::int32_t next);
};

// Encodes the record into 80 bytes (unused bytes zero).
void EncodeKeyRecord(const KeyRecord& record, std::uint8_t* bytes);
// Decodes 80 bytes; false (record untouched) for a stored type above 4.
bool DecodeKeyRecord(const std::uint8_t* bytes, KeyRecord& record);

class CkoIO : public FileIO {
public:
    // Cache modes.
    static constexpr std::int32_t CacheNone = 0;
    static constexpr std::int32_t CacheWriteBack = 1;
    static constexpr std::int32_t CacheWriteThrough = 2;
    // Value flags of CollectValues.
    static constexpr std::int32_t CollectGamesFlag = 1;
    static constexpr std::int32_t CollectReferencesFlag = 2;
    static constexpr std::int32_t CollectStopOnKey = 4;
    // Modes of AddEntry.
    static constexpr std::int32_t AddReference = 0;
    static constexpr std::int32_t AddGame = 1;

    // Opens the key file of the kind beside the path (created when missing and create is set);
    // a new file gets the root record and an empty short list record. Status 10 or 11 leaves
    // the object without cache.
    CkoIO(const SString& path, bool create, std::int32_t cacheMode, std::uint64_t kind);
    // Writes back the cache and closes the file.
    ~CkoIO() override;

    // --- cache ---
    // Makes a new cache (large for a classification run) of the mode and loads the first
    // records; no cache with mode 0 or without memory.
    void SetupCache(bool large, std::int32_t mode);
    // Rebuild: the large write-back cache or the normal write-through one; otherwise only
    // switches the mode (leaving write-back flushes).
    void SetCacheMode(bool writeBack, bool rebuild);
    // Loads the first cached records with one read.
    void LoadCache();
    // Writes every changed cached record and closes the file.
    void FlushCache();
    // Flushes and frees the cache; mode 0.
    void ReleaseCache();
    // The number of cached records.
    std::int32_t GetCachedCount() const { return cachedCount; }
    // The cache mode.
    std::int32_t GetCacheMode() const { return cacheMode; }

    // --- records ---
    // Reads record n; a record read from the file must have the expected type (5 and 6 accept
    // any). 80 or -1.
    std::int16_t ReadRecord(std::int32_t n, KeyRecord& record, std::int32_t expectedType);
    // Writes record n (into the cache, through to the file in write-through mode); 80 or -1.
    std::int16_t WriteRecord(std::int32_t n, const KeyRecord& record);
    // Takes a record from the free list or the end of the file; 80 or -1.
    std::int16_t AllocRecord(std::int32_t* n);
    // Puts record n at the head of the free list; 80 or -1.
    std::int16_t FreeRecord(std::int32_t n);
    // Writes an empty list record of the type with no next and the given previous record.
    std::int16_t WriteEmptyList(std::int32_t n, std::int32_t previous, std::uint8_t type);
    // A new empty list record linked behind the record after (the entry itself: as the first
    // list record); its number or -1.
    std::int32_t NewListRecord(std::int32_t entry, std::int32_t after, std::uint8_t type);

    // --- entries and values ---
    // Mode 1 adds a game number, mode 0 a sub-entry reference, other modes only give the entry
    // a list; 0 or a negative code.
    std::int32_t AddEntry(std::int32_t entry, std::int32_t value, std::int32_t mode);
    // Removes every game number above lastGame from the entry (and its sub-entries when
    // recursive); 0 or -1.
    std::int32_t RemoveGamesAfter(std::int32_t entry, std::int32_t lastGame, bool recursive);
    // Adds the game numbers of the entry and, down to the depth, of its sub-entries to *count;
    // 0 or -1.
    std::int32_t CountGames(std::int32_t entry, std::int32_t* count, std::int32_t depth);
    // Copies at most maximum values of the entry (the root for 0) into array; see the flags.
    std::int32_t CollectValues(std::int32_t entry, std::int32_t* array, std::int32_t maximum,
                               std::int32_t depth, std::int32_t* skip, std::int32_t* count,
                               std::int32_t flags);
    // The same into a container of values, enlarged as it fills.
    std::int32_t CollectValuesInto(std::int32_t entry, Container& values, std::int32_t depth,
                                   std::int32_t* skip, std::int32_t* count, std::int32_t flags);
    // Appends the game numbers of the entry and its sub-entries down to the depth; EC_OK or
    // EC_BLOCK_IO.
    std::int32_t CollectGames(std::int32_t entry, SortedLONGArr& games, std::int32_t depth);
    // Every game number of the values and every game below every referenced entry, ascending.
    std::unique_ptr<SortedLONGArr> GamesOfSelection(const SortedLONGArr& values);
    // The entry's name converted by its text form into buffer; 0 or -1.
    std::int32_t GetKeyName(std::int32_t entry, char* buffer, std::int32_t size);
    // The entry's name, empty on failure.
    SString GetKeyNameText(std::int32_t entry);
    // The entry's parent, 0 on failure.
    std::int32_t GetParent(std::int32_t entry);
    // The ECO code of the nearest entry towards the root named like "B12 -"; 0 when none.
    std::uint16_t FindEco(std::int32_t entry);

    // --- header values (0 or -1; the value 0 on failure) ---
    // The entry count word.
    std::int32_t GetEntryCount(std::int32_t* count);
    // The 32-bit record count.
    std::int32_t GetRecordCount(std::int32_t* count);
    // The classified-game count.
    std::int32_t GetClassifiedCount(std::int32_t* count);
    // Stores the classified-game count.
    std::int32_t SetClassifiedCount(std::int32_t count);

    // --- list walking ---
    // Where the game g goes in the entry's lists (from its last list record backwards):
    // record and slot, or 1 when g is already present; 0 or a negative code.
    std::int32_t FindInsertPos(std::int32_t entry, std::int32_t g, std::int32_t* record,
                               std::int32_t* slot);
    // Inserts value at the slot of the record, rippling the last value on; 0 or a negative code.
    std::int32_t InsertValue(std::int32_t entry, std::int32_t record, std::int32_t value,
                             std::int32_t slot);
    // Walks from the start record: mode 0 stops at the first game number, 2 at the first game
    // above value, 3 at value itself, or at a free slot of the last record; 0, -1 or -111.
    std::int32_t FindSlot(std::int32_t* record, std::int32_t* slot, std::int32_t value,
                          std::int32_t mode);

private:
    std::uint8_t* CachedBytes(std::int32_t n);
    std::uint8_t* CacheEntry(std::int32_t n) const;
    bool ReadRaw80(std::int32_t n, std::uint8_t* bytes);
    bool WriteRaw80(std::int32_t n, const std::uint8_t* bytes);
    void RaiseRecordCount(std::int32_t n);
    std::int32_t LastListRecord(std::int32_t entry, std::int32_t* last);
    std::int32_t AddGameNumber(std::int32_t entry, std::int32_t g);
    std::int32_t AddReferenceValue(std::int32_t entry, std::int32_t reference);
    std::int32_t RemoveAfterIn(std::int32_t entry, std::int32_t lastGame);
    std::int32_t FreeChain(std::int32_t first);
    template <class Sink>
    std::int32_t WalkValues(std::int32_t entry, std::int32_t depth, std::int32_t* skip,
                            std::int32_t flags, Sink& sink);

    // The record cache in blocks allocated as records are first reached: a large cache costs
    // only the memory of the records a run touches, never its whole size up front.
    std::vector<std::unique_ptr<std::uint8_t[]>> cacheBlocks;
    // The most records the cache may hold.
    std::int32_t cachedCount = 0;
    // Cache entries below this are allocated and have had their state cleared; the rest are
    // allocated and cleared on first use.
    std::int32_t clearedCount = 0;
    std::int32_t recordCount = 0;
    std::int32_t cacheMode = CacheNone;
};

// The key file as the program opens it: created when missing, write-through cache.
class FileCko : public CkoIO {
public:
    // Opens (or creates) the key file of the kind beside the path.
    FileCko(const SString& path, std::uint64_t kind);

    // Bulk writing for a classification run: on switches to the large write-back cache, off
    // writes it back and returns to the write-through cache. The flag is not used.
    void SetBulkMode(bool on, int flag);
    // Forgets the classification of every game above fromGame in the node; mode 8 includes
    // the node's sub-nodes, 0 only the node. 0 or -1.
    std::int32_t ClearClassification(std::int32_t node, std::int32_t fromGame, std::int32_t mode);
    // The number the root record counts (its entry count word); 1 or less means that the key
    // is practically empty. 0 when it cannot be read.
    std::int32_t GetGameCount();
    // Whether the key file may be written (its file exists and is writable, or is not yet made).
    bool IsWritable() const;
    // Mode of ClearClassification that includes the sub-nodes.
    static constexpr std::int32_t ClearWithSubNodes = 8;
};
