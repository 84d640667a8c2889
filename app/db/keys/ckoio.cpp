/*
 * Keeps a classification key as a tree in a file of 80-byte records: record 0 is the root, and the
 * root and each entry head a doubly linked chain of list records holding references to other
 * entries, then game numbers in rising order. Record access goes through ReadRecord and
 * WriteRecord, which share a cache that is filled on demand; in write-back mode changes reach the
 * file only when the cache is flushed. Number 0 means "none" in links, and freed records are
 * chained from the root for reuse. Chain walks are bounded by recordCount, so a damaged file with
 * looping links ends in an error answer.
 */
#include "app/db/keys/ckoio.h"

#include "app/chess/ecocode.h"
#include "app/core/data/byteorder.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/charclass.h"
#include "app/db/files/filestatus.h"
#include "app/db/files/sortedlongarr.h"
#include "framework/base/container.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

using namespace byteorder;

namespace {

// Cache entry: a 16-bit state (bit 0 loaded, bit 1 changed) and the 80 raw bytes.
constexpr std::uint16_t kCacheEntrySize = 2 + kKeyRecordSize;
// Entries per cache block: about 330 KB, small beside a bulk run's cache, large enough that
// the block table stays short.
constexpr std::int32_t kEntriesPerBlock = 4096;
constexpr std::uint16_t kStateLoaded = 1;
// Set together with the loaded bit, so storing kStateLoaded alone after a successful write marks
// the entry as unchanged.
constexpr std::uint16_t kStateDirty = 2;
// Record numbers must fit the 24-bit link fields.
constexpr std::int32_t kMaxRecordNumber = 0xFFFFFF;
// The cache is sized for at most this much memory, the address space of the 32-bit process
// the sizing rule was made for; more would only reserve memory a key never uses.
constexpr std::uint64_t kMemoryForSizing = 0x80000000ULL;
// Spare records the normal cache holds beyond the file's records.
constexpr std::int32_t kCacheSpare = 512;
// Most references followed below one another; a deeper chain only comes from a damaged file.
constexpr std::int32_t kMaxNesting = 10000;
// Depth for "every entry below".
constexpr std::int32_t kAllLevels = 9999;
// Room of a name with its NUL as GetKeyNameText reads it.
constexpr std::int32_t kNameTextSize = 72;

// Games and references share the same slots; this one bit is what tells them apart.
bool IsReference(std::int32_t v) {
    return (v & kKeyReferenceBit) != 0;
}
// Zero marks an unused slot, so it is neither a game nor a reference.
bool IsGame(std::int32_t v) {
    return v > 0 && !IsReference(v);
}
std::int32_t ReferencedEntry(std::int32_t v) {
    return v & ~kKeyReferenceBit;
}
bool IsList(const KeyRecord& r) {
    return r.type == kKeyRecordShortList || r.type == kKeyRecordLongList;
}
// Anything but a short list gets the long capacity, so the record must already be known to be a
// list.
std::int32_t Capacity(const KeyRecord& r) {
    return r.type == kKeyRecordShortList ? kShortListCapacity : kLongListCapacity;
}
// Values are packed from slot 0 and the first zero ends them. A full record has no closing zero,
// hence the bound.
std::int32_t UsedValues(const KeyRecord& r) {
    std::int32_t used = 0;
    while (used < Capacity(r) && r.values[used] != 0)
        ++used;
    return used;
}

// Packs a value into 24 bits: the low 23 bits carry the number and bit 23 the reference mark.
// Higher bits are dropped, so larger game numbers must go into a long list.
std::uint32_t ShortValue(std::int32_t v) {
    return (static_cast<std::uint32_t>(v) & 0x7FFFFF) | (IsReference(v) ? 0x800000u : 0u);
}
// Moves the mark back to its 32-bit place: 0x800005 becomes 5 with kKeyReferenceBit set, while
// 0x000005 stays 5.
std::int32_t FromShortValue(std::uint32_t s) {
    const auto low = static_cast<std::int32_t>(s & 0x7FFFFF);
    return (s & 0x800000) ? (low | kKeyReferenceBit) : low;
}
// Negative counts become 0, and counts from kKeyCountSaturated up all store that one value, which
// sends DecodeKeyRecord to the 32-bit copy.
std::uint32_t Saturated24(std::int32_t v) {
    return static_cast<std::uint32_t>(std::clamp<std::int32_t>(v, 0, kKeyCountSaturated));
}

// Without a feedback manager no key counts as waiting, so counting and collecting then run to
// their end.
bool KeyPressed() {
    FeedBackManager* manager = GetFeedBackManager();
    return manager && manager->IsKeyWaiting();
}

void ShowStepError(std::int32_t code) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ShowError(SString(code));
}

} // namespace

void CharForm0ToAnsi(char* text) {
    OldTextToAnsi(text);
}

void CharForm1ToAnsi(char* text) {
    EarlyTextToAnsi(text);
}

// The whole value is compared, not its bits, so a combination of kinds without a case of its own
// gets the default extension.
SString KeyFileExtension(std::uint64_t kind) {
    switch (kind) {
    case 16:
        return "ckm";
    case 32:
        return "ckp";
    case 64:
        return "cke";
    case 128:
        return "cku";
    case 256:
        return "ckb";
    case kKeyKindTheme1:
        return "ckn";
    case kKeyKindTheme2:
        return "ck1";
    case kKeyKindTheme3:
        return "ck2";
    case kKeyKindTheme4:
        return "ck3";
    default:
        return "cko";
    }
}

// The capacity in third is not written to the file; DecodeKeyRecord sets it again from the type,
// so new and reread list records agree.
KeyRecord KeyRecord::EmptyList(std::uint8_t type, std::int32_t previous) {
    KeyRecord r;
    r.type = type;
    r.b = previous;
    r.third = type == kKeyRecordShortList ? kShortListCapacity : kLongListCapacity;
    return r;
}

// Free records form a stack linked through a, with its head in the root's b; a next of 0 ends it.
KeyRecord KeyRecord::Free(std::int32_t next) {
    KeyRecord r;
    r.type = kKeyRecordFree;
    r.a = next;
    return r;
}

// Common part: type in byte 0, flags in byte 1, then the links a and b as big-endian 24-bit
// numbers at bytes 2 and 5. What follows from byte 8 depends on the type. The caller provides
// kKeyRecordSize bytes, which are zeroed first so that unused ones have a fixed value.
void EncodeKeyRecord(const KeyRecord& r, std::uint8_t* bytes) {
    std::memset(bytes, 0, kKeyRecordSize);
    bytes[0] = r.type;
    bytes[1] = r.type == kKeyRecordEntry ? r.flags : 0;
    PutBE24(bytes + 2, static_cast<std::uint32_t>(r.a));
    PutBE24(bytes + 5, r.type == kKeyRecordFree ? 0u : static_cast<std::uint32_t>(r.b));
    switch (r.type) {
    case kKeyRecordRoot:
        PutBE24(bytes + 8, static_cast<std::uint32_t>(r.third));
        // Both counts are stored twice: capped to 24 bits here and in full from byte 63. The
        // reader uses the full copy only if the short one is saturated.
        PutBE24(bytes + 11, Saturated24(r.recordCount));
        PutBE24(bytes + 14, Saturated24(r.classifiedCount));
        for (int i = 0; i < 4; ++i)
            PutBE32(bytes + 47 + 4 * i, r.words[i]);
        PutBE32(bytes + 63, static_cast<std::uint32_t>(r.recordCount));
        PutBE32(bytes + 67, static_cast<std::uint32_t>(r.classifiedCount));
        break;
    case kKeyRecordEntry:
        PutBE24(bytes + 8, static_cast<std::uint32_t>(r.third));
        // Stopping one character short leaves the last name byte at the zero from the memset, so
        // the stored name stays terminated.
        for (int i = 0; i < kKeyNameSize - 1 && r.name[i] != 0; ++i)
            bytes[11 + i] = static_cast<std::uint8_t>(r.name[i]);
        break;
    case kKeyRecordShortList:
        for (int i = 0; i < kShortListCapacity; ++i)
            PutBE24(bytes + 8 + 3 * i, ShortValue(r.values[i]));
        break;
    case kKeyRecordLongList:
        for (int i = 0; i < kLongListCapacity; ++i)
            PutBE32(bytes + 8 + 4 * i, static_cast<std::uint32_t>(r.values[i]));
        break;
    default:
        break;
    }
}

// Only the type byte is checked; links and values are passed on as they are, so code following
// them must do its own checks. The result is built in a local and copied at the end, which leaves
// record untouched on failure.
bool DecodeKeyRecord(const std::uint8_t* bytes, KeyRecord& record) {
    if (bytes[0] > kKeyRecordLongList)
        return false;
    KeyRecord r;
    r.type = bytes[0];
    r.flags = bytes[1];
    r.a = static_cast<std::int32_t>(GetBE24(bytes + 2));
    r.b = static_cast<std::int32_t>(GetBE24(bytes + 5));
    switch (r.type) {
    case kKeyRecordRoot: {
        r.third = static_cast<std::int32_t>(GetBE24(bytes + 8));
        for (int i = 0; i < 4; ++i)
            r.words[i] = GetBE32(bytes + 47 + 4 * i);
        const auto records24 = static_cast<std::int32_t>(GetBE24(bytes + 11));
        const auto classified24 = static_cast<std::int32_t>(GetBE24(bytes + 14));
        // A short field below kKeyCountSaturated is the count itself, for example 500 means 500
        // records; the saturated value means the count is in the 32-bit field.
        r.recordCount = records24 < kKeyCountSaturated
                            ? records24
                            : static_cast<std::int32_t>(GetBE32(bytes + 63));
        r.classifiedCount = classified24 < kKeyCountSaturated
                                ? classified24
                                : static_cast<std::int32_t>(GetBE32(bytes + 67));
        break;
    }
    case kKeyRecordEntry:
        r.third = static_cast<std::int32_t>(GetBE24(bytes + 8));
        std::memcpy(r.name, bytes + 11, kKeyNameSize);
        // The file may fill the whole field without a NUL; GetKeyName takes strlen of the name and
        // would run past it without this.
        r.name[kKeyNameSize - 1] = 0;
        break;
    case kKeyRecordShortList:
        r.third = kShortListCapacity;
        for (int i = 0; i < kShortListCapacity; ++i)
            r.values[i] = FromShortValue(GetBE24(bytes + 8 + 3 * i));
        break;
    case kKeyRecordLongList:
        r.third = kLongListCapacity;
        for (int i = 0; i < kLongListCapacity; ++i)
            r.values[i] = static_cast<std::int32_t>(GetBE32(bytes + 8 + 4 * i));
        break;
    default:
        break;
    }
    record = r;
    return true;
}

// ---- construction and cache ----

CkoIO::CkoIO(const SString& path, bool create, std::int32_t mode, std::uint64_t kind)
    : FileIO(path, KeyFileExtension(kind), create, 0, 0, 1) {
    // There is no file to read, so the reason stays in status_ for the caller.
    if (status_ == EC_MISSING || status_ == EC_CANNOT_OPEN)
        return;
    // A new file gets a root and one empty short list: a = 1 links the root to that list, and
    // recordCount = 2 counts both records.
    if (status_ == EC_CREATED) {
        KeyRecord root;
        root.type = kKeyRecordRoot;
        root.a = 1;
        root.third = 1;
        root.recordCount = 2;
        WriteRecord(0, root);
        WriteRecord(1, KeyRecord::EmptyList(kKeyRecordShortList, 0));
    }
    KeyRecord root;
    if (ReadRecord(0, root, kKeyRecordRoot) != kKeyRecordOk) {
        // Without a readable root nothing in the file can be trusted.
        status_ = EC_BAD_PROLOG;
        Shutdown();
        return;
    }
    // Walks through the records are bounded by this count: a header that claims more records
    // than the file holds must not let a looping chain run for billions of steps.
    recordCount = static_cast<std::int32_t>(
        std::min<std::int64_t>(root.recordCount, std::int64_t(GetSize64() / kKeyRecordSize)));
    // Must come after recordCount is set, because LoadCache reads no more records than that.
    SetupCache(false, mode);
    // Like every database file the key file stays closed until an operation needs it.
    Shutdown();
}

// Changes still waiting in the cache are written here, while the FileIO base that does the writing
// still exists.
CkoIO::~CkoIO() {
    ReleaseCache();
}

// Chooses how many records to cache, then preloads them. The large form takes memory / 640
// entries; the normal one takes memory / 2560, or the file's records plus kCacheSpare if that is
// less. With 2 GB and 100 records the normal cache has 612 entries. If the root cannot be read,
// the existing cache stays as it is.
void CkoIO::SetupCache(bool large, std::int32_t mode) {
    KeyRecord root;
    if (ReadRecord(0, root, kKeyRecordRoot) != kKeyRecordOk)
        return;
    // Changes must reach the file before the blocks go, since LoadCache below fills the new cache
    // from the file.
    ReleaseCache();
    if (mode != CacheNone) {
        const std::uint64_t memory =
            std::min<std::uint64_t>(std::uint64_t(GetPhysicalMemoryKB()) * 1024, kMemoryForSizing);
        const std::int64_t records = root.recordCount;
        const std::int64_t entries = std::int64_t(root.third) + kCacheSpare;
        std::int64_t count = static_cast<std::int64_t>(large ? memory / 640 : memory / 2560);
        if (!large && records + kCacheSpare < count)
            count = records + kCacheSpare;
        // A cache that would hold more than two thirds of the records is raised to hold them all:
        // with 1000000 records, the 838860 entries that 2 GB allow become 1000000. Failing that,
        // the same rule is tried with the entry count plus spare.
        if (count * 3 > records * 2 && count < records)
            count = records;
        else if (count * 3 > entries * 2 && count < entries)
            count = entries;
        if (count > 0) {
            // Only the limit is set here; CachedBytes allocates the blocks as entries are reached.
            cachedCount = static_cast<std::int32_t>(std::min<std::int64_t>(count, INT32_MAX));
            cacheMode = mode;
        }
    }
    LoadCache();
}

// With rebuild the cache is flushed, sized anew and loaded again. Without it the cached records
// stay and only the handling of later writes changes.
void CkoIO::SetCacheMode(bool writeBack, bool rebuild) {
    if (rebuild) {
        if (writeBack)
            SetupCache(true, CacheWriteBack);
        else
            SetupCache(false, CacheWriteThrough);
        return;
    }
    if (writeBack) {
        cacheMode = CacheWriteBack;
        return;
    }
    // Write-through does not mark entries as changed, so the changes left from write-back are
    // written before the mode switches.
    FlushCache();
    cacheMode = CacheWriteThrough;
}

// Fills the cache from the start of the file with one read instead of one for each record. If that
// read fails nothing is marked as loaded, and ReadRecord fetches records singly.
void CkoIO::LoadCache() {
    const std::int32_t n = std::min(recordCount, cachedCount);
    if (n <= 0)
        return;
    const std::uint64_t wanted = std::uint64_t(n) * kKeyRecordSize;
    const auto length = static_cast<std::int32_t>(std::min<std::uint64_t>(GetSize64(), wanted));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    if (length <= 0 || Read(bytes.data(), 0, length) != 0)
        return;
    // A file shorter than its header says: only the records read in full count as loaded.
    const std::int32_t complete = length / kKeyRecordSize;
    for (std::int32_t i = 0; i < complete; ++i) {
        std::uint8_t* entry = CachedBytes(i);
        std::memcpy(entry + 2, bytes.data() + std::size_t(i) * kKeyRecordSize, kKeyRecordSize);
        PutLE16(entry, kStateLoaded);
    }
}

// Looks only at entries below clearedCount, since later ones have no state yet. An entry whose
// write fails keeps its changed bit, so the next flush tries it again. The file is closed
// afterwards.
void CkoIO::FlushCache() {
    for (std::int32_t i = 0; i < clearedCount; ++i) {
        std::uint8_t* entry = CacheEntry(i);
        if ((GetLE16(entry) & kStateDirty) && WriteRaw80(i, entry + 2))
            PutLE16(entry, kStateLoaded);
    }
    Shutdown();
}

void CkoIO::ReleaseCache() {
    FlushCache();
    cacheBlocks.clear();
    cachedCount = 0;
    clearedCount = 0;
    cacheMode = CacheNone;
}

// Gives the cache entry of record n, or null if n lies outside the cache. Entries are made ready
// in rising order: in a cache of 10000 entries, a first call with n = 5000 allocates two blocks
// and clears the states of entries 0 to 5000. Loaded or not is for the caller to test.
std::uint8_t* CkoIO::CachedBytes(std::int32_t n) {
    if (n < 0 || n >= cachedCount)
        return nullptr;
    while (clearedCount <= n) {
        if (clearedCount % kEntriesPerBlock == 0) {
            // The last block covers only what is left of cachedCount.
            const std::int32_t entries = std::min(kEntriesPerBlock, cachedCount - clearedCount);
            std::unique_ptr<std::uint8_t[]> block(
                new (std::nothrow) std::uint8_t[std::size_t(entries) * kCacheEntrySize]);
            // Out of memory: the record goes to the file directly, as without a cache.
            if (!block)
                return nullptr;
            cacheBlocks.push_back(std::move(block));
        }
        // The new block holds arbitrary bytes; without a zero state an entry could pass for loaded
        // or changed.
        PutLE16(CacheEntry(clearedCount), 0);
        ++clearedCount;
    }
    return CacheEntry(n);
}

// Valid only for n below clearedCount, where the block exists. Record 5000 is in block 1 at entry
// 904, which is byte 74128 with 82 bytes an entry.
std::uint8_t* CkoIO::CacheEntry(std::int32_t n) const {
    return cacheBlocks[std::size_t(n / kEntriesPerBlock)].get() +
           std::size_t(n % kEntriesPerBlock) * kCacheEntrySize;
}

// The 32-bit offset is enough as long as n stays within kMaxRecordNumber: record 0xFFFFFF starts
// at byte 1342177200.
bool CkoIO::ReadRaw80(std::int32_t n, std::uint8_t* bytes) {
    return Read(bytes, static_cast<std::uint32_t>(n) * kKeyRecordSize, kKeyRecordSize) == 0;
}

bool CkoIO::WriteRaw80(std::int32_t n, const std::uint8_t* bytes) {
    return Write(bytes, static_cast<std::uint32_t>(n) * kKeyRecordSize, kKeyRecordSize) == 0;
}

// The count is one past the highest number written and is not lowered here, so the step limits of
// the chain walks cover newly added records too.
void CkoIO::RaiseRecordCount(std::int32_t n) {
    recordCount = std::max(recordCount, n + 1);
}

// ---- records ----

std::int16_t CkoIO::ReadRecord(std::int32_t n, KeyRecord& record, std::int32_t expectedType) {
    if (n < 0 || n > kMaxRecordNumber)
        return -1;
    std::uint8_t* entry = CachedBytes(n);
    // A cached record is answered whatever its type; expectedType is compared only when the bytes
    // come from the file. Callers that depend on the type therefore test record.type or IsList
    // themselves.
    if (entry && (GetLE16(entry) & kStateLoaded))
        return DecodeKeyRecord(entry + 2, record) ? kKeyRecordOk : -1;
    std::uint8_t bytes[kKeyRecordSize];
    if (!ReadRaw80(n, bytes))
        return -1;
    const bool anyType = expectedType == kKeyRecordAnyA || expectedType == kKeyRecordAnyB;
    if (bytes[0] > kKeyRecordLongList || (!anyType && bytes[0] != expectedType))
        return -1;
    if (!DecodeKeyRecord(bytes, record))
        return -1;
    // The bytes are kept only after the type check and decoding have passed, so a rejected record
    // is read from the file again next time.
    if (entry) {
        std::memcpy(entry + 2, bytes, kKeyRecordSize);
        PutLE16(entry, kStateLoaded);
    }
    return kKeyRecordOk;
}

std::int16_t CkoIO::WriteRecord(std::int32_t n, const KeyRecord& record) {
    if (n < 0 || n > kMaxRecordNumber)
        return -1;
    std::uint8_t bytes[kKeyRecordSize];
    EncodeKeyRecord(record, bytes);
    RaiseRecordCount(n);
    std::uint8_t* entry = CachedBytes(n);
    // Outside the cache the record goes straight to the file, whatever the cache mode.
    if (!entry)
        return WriteRaw80(n, bytes) ? kKeyRecordOk : -1;
    std::memcpy(entry + 2, bytes, kKeyRecordSize);
    if (cacheMode == CacheWriteThrough) {
        PutLE16(entry, kStateLoaded);
        return WriteRaw80(n, bytes) ? kKeyRecordOk : -1;
    }
    // In write-back mode success means only that the cache holds the record; an error in writing
    // it can first show at the flush.
    PutLE16(entry, kStateLoaded | kStateDirty);
    return kKeyRecordOk;
}

// Takes the head of the free chain or, if that is empty, adds a record at the end: in a new file
// the first call gives number 2 and raises the count to 3. The number is handed out only on
// success, and the record reads as free until the caller writes it.
std::int16_t CkoIO::AllocRecord(std::int32_t* n) {
    KeyRecord root;
    if (ReadRecord(0, root, kKeyRecordRoot) != kKeyRecordOk)
        return -1;
    std::int32_t number = root.b;
    if (number != 0) {
        KeyRecord free;
        // The second test is needed for cached records. Handing out a record that is still in use
        // would let the caller overwrite it.
        if (ReadRecord(number, free, kKeyRecordFree) != kKeyRecordOk || free.type != kKeyRecordFree)
            return -1;
        root.b = free.a;
    } else {
        number = root.recordCount;
        // A record beyond 24 bits could not be linked from any other record.
        if (number > kMaxRecordNumber || number < 1)
            return -1;
        if (WriteRecord(number, KeyRecord::Free(0)) != kKeyRecordOk)
            return -1;
        root.recordCount = number + 1;
    }
    // The root is written last, so a failure before this point leaves the free chain and the
    // stored count as they were.
    if (WriteRecord(0, root) != kKeyRecordOk)
        return -1;
    *n = number;
    return kKeyRecordOk;
}

// Pushes the record onto the free chain: after freeing 7 and then 9, the root names 9, 9 names 7,
// and AllocRecord hands out 9 first. The old content is overwritten, so its links must be read
// beforehand. The root itself is refused.
std::int16_t CkoIO::FreeRecord(std::int32_t n) {
    KeyRecord root;
    if (n <= 0 || ReadRecord(0, root, kKeyRecordRoot) != kKeyRecordOk)
        return -1;
    if (WriteRecord(n, KeyRecord::Free(root.b)) != kKeyRecordOk)
        return -1;
    root.b = n;
    return WriteRecord(0, root);
}

std::int16_t CkoIO::WriteEmptyList(std::int32_t n, std::int32_t previous, std::uint8_t type) {
    return WriteRecord(n, KeyRecord::EmptyList(type, previous));
}

// Links a new empty list behind the record after and answers its number, or a negative value. With
// 5 followed by 8, adding 12 after 5 gives 5, 12, 8, with the back links of 12 and 8 set to match.
// When after is the owner itself, its a link is the start of the chain, so the same steps create
// or precede the first list.
std::int32_t CkoIO::NewListRecord(std::int32_t entry, std::int32_t after, std::uint8_t type) {
    std::int32_t n = 0;
    if (AllocRecord(&n) != kKeyRecordOk)
        return -1;
    // Read after the allocation, which rewrites the root (the record after may be the root).
    KeyRecord before;
    if (ReadRecord(after, before, kKeyRecordAnyA) != kKeyRecordOk) {
        FreeRecord(n);
        return -1;
    }
    KeyRecord record = KeyRecord::EmptyList(type, after);
    const std::int32_t oldNext = before.a;
    record.a = oldNext;
    if (WriteRecord(n, record) != kKeyRecordOk)
        return -1;
    // Keep the chain doubly linked: the old next record now comes after the new one.
    if (oldNext != 0) {
        KeyRecord next;
        if (ReadRecord(oldNext, next, kKeyRecordAnyA) != kKeyRecordOk || !IsList(next))
            return -1;
        next.b = n;
        if (WriteRecord(oldNext, next) != kKeyRecordOk)
            return -1;
    }
    before.a = n;
    // The root is left out because its third field holds the entry count, not the number of a last
    // list.
    const bool becomesLast = oldNext == 0 && entry != 0;
    // Here before is the owner, so both links are changed in this one copy and written together;
    // otherwise the owner is read and updated separately below.
    if (after == entry && becomesLast)
        before.third = n;
    if (WriteRecord(after, before) != kKeyRecordOk)
        return -1;
    if (becomesLast && after != entry) {
        KeyRecord owner;
        if (ReadRecord(entry, owner, kKeyRecordEntry) != kKeyRecordOk)
            return -1;
        owner.third = n;
        if (WriteRecord(entry, owner) != kKeyRecordOk)
            return -1;
    }
    return n;
}

// ---- entries and values ----

namespace {

// Failure codes of the key file's list operations, each naming the step that failed (callers
// treat any negative answer as a failure; FindSlot's kSlotPastLastRecord is a real answer).
constexpr std::int32_t kAddOwnerUnread = -2;
constexpr std::int32_t kAddFirstListNotMade = -3;
constexpr std::int32_t kAddReferenceListNotMade = -4;
constexpr std::int32_t kAddNotAGameNumber = -6;
constexpr std::int32_t kAddListUnread = -8;
constexpr std::int32_t kAddListNotMade = -9;
constexpr std::int32_t kInsertNoLastList = -6;
constexpr std::int32_t kInsertListUnread = -7;
constexpr std::int32_t kInsertNoPlace = -7;
constexpr std::int32_t kSlotPastLastRecord = -111;
constexpr std::int32_t kFreeListUnread = -12;
constexpr std::int32_t kFreeRecordNotFreed = -13;
constexpr std::int32_t kCutRecordUnread = -2;
constexpr std::int32_t kCutRecordNotWritten = -3;
constexpr std::int32_t kCutOwnerNotWritten = -4;
constexpr std::int32_t kCutPreviousUnread = -5;
constexpr std::int32_t kCutPreviousNotWritten = -6;

// Reads the entry (the root for 0) with its own record type.
std::int16_t ReadEntry(CkoIO& file, std::int32_t entry, KeyRecord& record) {
    // The root and the entries both keep their first list in a, so callers can treat 0 like any
    // other entry.
    const std::uint8_t type = entry == 0 ? kKeyRecordRoot : kKeyRecordEntry;
    if (file.ReadRecord(entry, record, type) != kKeyRecordOk || record.type != type)
        return -1;
    return kKeyRecordOk;
}

} // namespace

// Makes sure the entry has a first list, then adds the value as a game or a reference. With any
// other mode it only creates that list.
std::int32_t CkoIO::AddEntry(std::int32_t entry, std::int32_t value, std::int32_t mode) {
    KeyRecord owner;
    if (ReadEntry(*this, entry, owner) != kKeyRecordOk)
        return kAddOwnerUnread;
    if (owner.a == 0) {
        // The first list is made wide at once if the game number does not fit a short slot;
        // references start in a short list.
        const bool wide = mode == AddGame && value > kShortListMaxGame;
        if (NewListRecord(entry, entry, wide ? kKeyRecordLongList : kKeyRecordShortList) < 0)
            return kAddFirstListNotMade;
    }
    if (mode == AddGame)
        return AddGameNumber(entry, value);
    if (mode == AddReference)
        return AddReferenceValue(entry, value);
    return 0;
}

// An entry knows its last list from third, which is 0 if it has none and then counts as a failure.
std::int32_t CkoIO::LastListRecord(std::int32_t entry, std::int32_t* last) {
    KeyRecord owner;
    if (ReadEntry(*this, entry, owner) != kKeyRecordOk)
        return -1;
    if (entry != 0) {
        *last = owner.third;
        return *last > 0 ? 0 : -1;
    }
    // The root keeps no last list record: follow its chain.
    std::int32_t r = owner.a;
    // A sound chain has no more lists than the file has records, so exceeding the limit means that
    // it loops.
    for (std::int32_t steps = 0; r != 0 && steps <= recordCount; ++steps) {
        KeyRecord list;
        if (ReadRecord(r, list, kKeyRecordAnyA) != kKeyRecordOk || !IsList(list))
            return -1;
        if (list.a == 0) {
            *last = r;
            return 0;
        }
        r = list.a;
    }
    return -1;
}

// Finds where game g belongs, walking from the last list towards the first. Answers 1 if g is
// already there, 0 with record and slot set, or a negative code. With a last list of a reference,
// 10 and 20, the number 15 gets slot 2. The slot may equal the capacity, meaning the start of the
// next list.
std::int32_t CkoIO::FindInsertPos(std::int32_t entry, std::int32_t g, std::int32_t* record,
                                  std::int32_t* slot) {
    std::int32_t r = 0;
    if (LastListRecord(entry, &r) != 0)
        return kInsertNoLastList;
    for (std::int32_t steps = 0; steps <= recordCount; ++steps) {
        KeyRecord list;
        if (ReadRecord(r, list, kKeyRecordAnyA) != kKeyRecordOk || !IsList(list))
            return kInsertListUnread;
        *record = r;
        // A short list cannot hold g, so the place is behind the list even if it has free slots.
        if (list.type == kKeyRecordShortList && g > kShortListMaxGame) {
            *slot = kShortListCapacity;
            return 0;
        }
        for (std::int32_t i = UsedValues(list) - 1; i >= 0; --i) {
            const std::int32_t v = list.values[i];
            if (v == g)
                return 1;
            // References stand before the games, so a game smaller than the others still goes
            // after the last reference.
            if (IsReference(v) || v < g) {
                *slot = i + 1;
                return 0;
            }
        }
        // The first list's b names the owner instead of another list, so nothing lies further in
        // front and g becomes the first value.
        if (list.b == entry || list.b == 0) {
            *slot = 0;
            return 0;
        }
        r = list.b;
    }
    return kInsertNoPlace;
}

// Adds a game at its sorted place; one that is already listed counts as success and changes
// nothing.
std::int32_t CkoIO::AddGameNumber(std::int32_t entry, std::int32_t g) {
    if (g <= 0 || IsReference(g))
        return kAddNotAGameNumber;
    std::int32_t r = 0;
    std::int32_t slot = 0;
    const std::int32_t found = FindInsertPos(entry, g, &r, &slot);
    if (found == 1)
        return 0;
    if (found != 0)
        return found;
    KeyRecord list;
    if (ReadRecord(r, list, kKeyRecordAnyA) != kKeyRecordOk)
        return kAddListUnread;
    const bool fits = g <= kShortListMaxGame;
    // The place is past this list's end, so the value goes to the start of the next list, which is
    // made if the chain ends here.
    if (slot >= Capacity(list)) {
        if (list.a == 0) {
            r = NewListRecord(entry, r, fits ? kKeyRecordShortList : kKeyRecordLongList);
            if (r < 0)
                return kAddListNotMade;
        } else {
            r = list.a;
        }
        slot = 0;
        if (ReadRecord(r, list, kKeyRecordAnyA) != kKeyRecordOk || !IsList(list))
            return kAddListUnread;
    }
    // A number that fits a short slot is not put in front of a long list's values; it gets a short
    // list of its own before it. list.b is the previous list or the owner, and NewListRecord
    // accepts either.
    if (slot == 0 && list.type == kKeyRecordLongList && fits) {
        r = NewListRecord(entry, list.b, kKeyRecordShortList);
        if (r < 0)
            return kAddListNotMade;
    }
    return InsertValue(entry, r, g, slot) == 0 ? 0 : -10;
}

// Puts the reference behind the existing ones and before the first game. The entry must already
// have a list, which AddEntry sees to, because FindSlot fails on an empty chain.
std::int32_t CkoIO::AddReferenceValue(std::int32_t entry, std::int32_t value) {
    const std::int32_t reference = value | kKeyReferenceBit;
    KeyRecord owner;
    if (ReadEntry(*this, entry, owner) != kKeyRecordOk)
        return -1;
    std::int32_t r = owner.a;
    std::int32_t slot = 0;
    const std::int32_t found = FindSlot(&r, &slot, 0, 0);
    // Every list is full of references, and r now names the last one, so a new list is added
    // behind it.
    if (found == kSlotPastLastRecord) {
        r = NewListRecord(entry, r, kKeyRecordShortList);
        if (r < 0)
            return kAddReferenceListNotMade;
        slot = 0;
    } else if (found != 0) {
        return -1;
    }
    return InsertValue(entry, r, reference, slot) == 0 ? 0 : -5;
}

// Inserts the value and pushes later ones up by one. If the list was full, its last value moves to
// slot 0 of the next list, and so on until a list had room: inserting 25 into a full list ending
// in 30, 40 leaves it ending in 25, 30 and carries 40 onwards.
std::int32_t CkoIO::InsertValue(std::int32_t entry, std::int32_t record, std::int32_t value,
                                std::int32_t slot) {
    for (std::int32_t steps = 0; steps <= recordCount + 1; ++steps) {
        KeyRecord list;
        if (ReadRecord(record, list, kKeyRecordAnyA) != kKeyRecordOk || !IsList(list))
            return -1;
        const std::int32_t capacity = Capacity(list);
        if (slot < 0 || slot >= capacity)
            return -1;
        const std::int32_t carried = list.values[capacity - 1];
        for (std::int32_t i = capacity - 1; i > slot; --i)
            list.values[i] = list.values[i - 1];
        list.values[slot] = value;
        // Must happen before NewListRecord below, which reads this record again to change its
        // links; writing this copy later would undo them.
        if (WriteRecord(record, list) != kKeyRecordOk)
            return -1;
        // A zero in the last slot means the list had room, so nothing is left to move.
        if (carried == 0)
            return 0;
        std::int32_t target = list.a;
        if (target == 0) {
            target = NewListRecord(entry, record, list.type);
        } else if (list.type == kKeyRecordShortList) {
            KeyRecord next;
            if (ReadRecord(target, next, kKeyRecordAnyA) != kKeyRecordOk || !IsList(next))
                return -1;
            // A value pushed out of a short list goes into a new short list placed between the
            // two, not into the long one.
            if (next.type == kKeyRecordLongList)
                target = NewListRecord(entry, record, kKeyRecordShortList);
        }
        if (target < 0)
            return -1;
        record = target;
        value = carried;
        slot = 0;
    }
    return -1;
}

// Searches the chain from *record on and reports the list and slot where it stopped. If every list
// is full and nothing matched, it answers kSlotPastLastRecord, with record at the last list and
// slot at its capacity.
std::int32_t CkoIO::FindSlot(std::int32_t* record, std::int32_t* slot, std::int32_t value,
                             std::int32_t mode) {
    std::int32_t r = *record;
    for (std::int32_t steps = 0; r != 0 && steps <= recordCount; ++steps) {
        KeyRecord list;
        if (ReadRecord(r, list, kKeyRecordAnyA) != kKeyRecordOk || !IsList(list))
            return -1;
        *record = r;
        const std::int32_t capacity = Capacity(list);
        for (std::int32_t i = 0; i < capacity; ++i) {
            const std::int32_t v = list.values[i];
            // An empty slot stops the search in each mode, so the caller must look at the slot to
            // know whether a match was found. Beyond that, mode 0 stops at the first game, 2 at
            // the first game above value and 3 at value itself.
            const bool stop = v == 0 || (mode == 0 && IsGame(v)) ||
                              (mode == 2 && IsGame(v) && v > value) || (mode == 3 && v == value);
            if (stop) {
                *slot = i;
                return 0;
            }
        }
        *slot = capacity;
        if (list.a == 0)
            return kSlotPastLastRecord;
        r = list.a;
    }
    return -1;
}

// Frees a chain of lists; a first of 0 is an empty chain and succeeds.
std::int32_t CkoIO::FreeChain(std::int32_t first) {
    std::int32_t r = first;
    for (std::int32_t steps = 0; r != 0 && steps <= recordCount; ++steps) {
        KeyRecord list;
        if (ReadRecord(r, list, kKeyRecordAnyA) != kKeyRecordOk || !IsList(list))
            return kFreeListUnread;
        // The next link is still in the local copy, since freeing overwrites the record's own.
        if (FreeRecord(r) != kKeyRecordOk)
            return kFreeRecordNotFreed;
        r = list.a;
    }
    return r == 0 ? 0 : -12;
}

// Cuts the entry's games above lastGame and keeps its references. Answers 1 when done or when
// there was nothing to cut, while 0 means the entry could not be read and negative values name a
// failed step. With 10, 20, 30 and lastGame 20, only 30 goes.
std::int32_t CkoIO::RemoveAfterIn(std::int32_t entry, std::int32_t lastGame) {
    KeyRecord owner;
    if (ReadEntry(*this, entry, owner) != kKeyRecordOk)
        return 0;
    if (owner.a == 0)
        return 1;
    std::int32_t r = owner.a;
    std::int32_t slot = 0;
    const std::int32_t found = FindSlot(&r, &slot, lastGame, 2);
    if (found == kSlotPastLastRecord)
        return 1;
    if (found != 0)
        return -1;
    KeyRecord cut;
    if (ReadRecord(r, cut, kKeyRecordAnyA) != kKeyRecordOk)
        return kCutRecordUnread;
    // The search stopped at an unused slot, so no game is above lastGame.
    if (cut.values[slot] == 0)
        return 1;
    std::int32_t chain = 0;
    // The cut falls inside this list: it keeps its first values and becomes the last, and only the
    // lists behind it are freed.
    if (slot > 0) {
        chain = cut.a;
        std::fill(cut.values + slot, cut.values + kShortListCapacity, 0);
        cut.a = 0;
        if (WriteRecord(r, cut) != kKeyRecordOk)
            return kCutRecordNotWritten;
        owner.third = entry != 0 ? r : owner.third;
    } else if (r == owner.a) {
        // Even the first list goes, leaving the entry without any; AddEntry makes a new one when
        // needed.
        chain = r;
        owner.a = 0;
        owner.third = entry != 0 ? 0 : owner.third;
    } else {
        // This list goes as a whole, so the one before it becomes the last.
        chain = r;
        KeyRecord previous;
        if (ReadRecord(cut.b, previous, kKeyRecordAnyA) != kKeyRecordOk || !IsList(previous))
            return kCutPreviousUnread;
        previous.a = 0;
        if (WriteRecord(cut.b, previous) != kKeyRecordOk)
            return kCutPreviousNotWritten;
        owner.third = entry != 0 ? cut.b : owner.third;
    }
    // Written before the chain is freed. For entry 0 the owner is the root, whose free chain
    // FreeRecord changes; writing this older copy afterwards would lose that. It also means no
    // link leads to a list by the time it is freed.
    if (WriteRecord(entry, owner) != kKeyRecordOk)
        return kCutOwnerNotWritten;
    const std::int32_t freed = FreeChain(chain);
    return freed == 0 ? 1 : freed;
}

// Works through a list of pending entries instead of calling itself, so deep trees do not use up
// the stack. On a failure it shows the code and stops; entries handled until then stay cut.
std::int32_t CkoIO::RemoveGamesAfter(std::int32_t entry, std::int32_t lastGame, bool recursive) {
    std::vector<std::int32_t> pending{entry};
    std::vector<std::int32_t> done;
    while (!pending.empty()) {
        const std::int32_t current = pending.back();
        pending.pop_back();
        // A damaged file may reference an entry twice (or in a cycle): each is cut once.
        if (std::find(done.begin(), done.end(), current) != done.end())
            continue;
        done.push_back(current);
        const std::int32_t step = RemoveAfterIn(current, lastGame);
        // Zero is a failure here too: RemoveAfterIn answers 1 for success.
        if (step <= 0) {
            ShowStepError(step);
            return -1;
        }
        if (!recursive)
            break;
        // Read again because the cut may have changed the entry's first list.
        KeyRecord owner;
        if (ReadEntry(*this, current, owner) != kKeyRecordOk) {
            ShowStepError(-13);
            return -1;
        }
        for (std::int32_t r = owner.a, steps = 0; r != 0 && steps <= recordCount; ++steps) {
            KeyRecord list;
            if (ReadRecord(r, list, kKeyRecordAnyA) != kKeyRecordOk || !IsList(list)) {
                ShowStepError(-13);
                return -1;
            }
            if (list.type == kKeyRecordLongList)
                break;
            std::int32_t i = 0;
            for (; i < kShortListCapacity && IsReference(list.values[i]); ++i)
                pending.push_back(ReferencedEntry(list.values[i]));
            // The first slot that is not a reference ends the search, as references are stored
            // first.
            if (i < kShortListCapacity)
                break;
            r = list.a;
        }
    }
    return 0;
}

// Walks the values of the entry's lists (the root's for 0), following references down to the
// depth. The sink answers false to stop the whole walk. Answers 0, or -1 for an unreadable record.
template <class Sink>
std::int32_t CkoIO::WalkValues(std::int32_t entry, std::int32_t depth, std::int32_t* skip,
                               std::int32_t flags, Sink& sink) {
    // The entries from the start down to the current one. Meeting one of them again is a cycle and
    // fails, while an entry reached through two separate branches is walked twice.
    std::vector<std::int32_t> path;
    bool stopped = false;
    auto walk = [&](auto& self, std::int32_t e, std::int32_t level) -> std::int32_t {
        // Keys are looked for only while more than two levels remain below. A stop by key still
        // answers 0, so the caller cannot tell it from a complete walk.
        if ((flags & CollectStopOnKey) && level > 2 && KeyPressed()) {
            stopped = true;
            return 0;
        }
        if (std::find(path.begin(), path.end(), e) != path.end() ||
            std::int32_t(path.size()) >= kMaxNesting)
            return -1;
        KeyRecord owner;
        if (ReadEntry(*this, e, owner) != kKeyRecordOk)
            return -1;
        path.push_back(e);
        std::int32_t result = 0;
        std::int32_t r = owner.a;
        for (std::int32_t steps = 0; r != 0 && !stopped && steps <= recordCount; ++steps) {
            KeyRecord list;
            if (ReadRecord(r, list, kKeyRecordAnyA) != kKeyRecordOk || !IsList(list)) {
                result = -1;
                break;
            }
            for (std::int32_t i = 0; i < Capacity(list) && !stopped; ++i) {
                const std::int32_t v = list.values[i];
                if (v == 0)
                    break;
                // Without games wanted, the first game ends this entry, since the references come
                // before it. Clearing r also keeps the loop check below from taking this for an
                // endless chain.
                if (IsGame(v) && !(flags & CollectGamesFlag)) {
                    r = 0;
                    break;
                }
                const bool wanted = IsGame(v) || (flags & CollectReferencesFlag);
                if (wanted) {
                    // The skip counter runs on across the whole walk and counts only wanted
                    // values; a skipped reference is still followed.
                    if (skip && *skip > 0)
                        --*skip;
                    else if (!sink(v))
                        stopped = true;
                }
                // Depth 0 covers only the entry's own values, and depth 1 also those of the
                // entries it refers to directly.
                if (IsReference(v) && level > 0 && !stopped) {
                    result = self(self, ReferencedEntry(v), level - 1);
                    if (result != 0)
                        break;
                }
            }
            if (result != 0 || r == 0)
                break;
            r = list.a;
        }
        // A chain longer than the file has records loops back on itself.
        if (result == 0 && r != 0 && !stopped)
            result = -1;
        path.pop_back();
        return result;
    };
    return walk(walk, entry, depth);
}

// Adds to *count without clearing it, so the caller sets the start value. A game listed under
// several entries is counted each time. A negative depth or a waiting key leaves the count as it
// was and answers 0.
std::int32_t CkoIO::CountGames(std::int32_t entry, std::int32_t* count, std::int32_t depth) {
    if (depth < 0)
        return 0;
    if (KeyPressed())
        return 0;
    auto sink = [count](std::int32_t v) {
        if (IsGame(v))
            ++*count;
        return true;
    };
    return WalkValues(entry, depth, nullptr, CollectGamesFlag, sink);
}

std::int32_t CkoIO::CollectValues(std::int32_t entry, std::int32_t* array, std::int32_t maximum,
                                  std::int32_t depth, std::int32_t* skip, std::int32_t* count,
                                  std::int32_t flags) {
    *count = 0;
    auto sink = [&](std::int32_t v) {
        // Needed for a maximum of 0 or less, when not even the first value has room.
        if (*count >= maximum)
            return false;
        array[(*count)++] = v;
        // Stops the walk as soon as the array is full. The answer is then still 0, so a count
        // equal to maximum may mean that more values exist.
        return *count < maximum;
    };
    return WalkValues(entry, depth, skip, flags, sink);
}

std::int32_t CkoIO::CollectValuesInto(std::int32_t entry, Container& values, std::int32_t depth,
                                      std::int32_t* skip, std::int32_t* count, std::int32_t flags) {
    *count = 0;
    auto sink = [&](std::int32_t v) {
        // Grows the container by a third plus 10 when fewer than six places are left: at size 30
        // the 26th value raises it to 50. The container is thus larger than its content, and
        // *count tells how many values are real.
        if (std::uint32_t(*count) + 5 >= values.Count())
            values.ChangeSize(values.Count() + values.Count() / 3 + 10);
        // The number itself is stored in the pointer slot; it must not be followed as an address.
        values.Replace(reinterpret_cast<void*>(static_cast<std::intptr_t>(v)),
                       static_cast<std::uint32_t>(*count));
        ++*count;
        return true;
    };
    return WalkValues(entry, depth, skip, flags, sink);
}

// Appends to what games already holds, in the order of the walk, so a caller that needs sorted
// numbers sorts afterwards, as GamesOfSelection does.
std::int32_t CkoIO::CollectGames(std::int32_t entry, SortedLONGArr& games, std::int32_t depth) {
    auto sink = [&games](std::int32_t v) {
        if (IsGame(v))
            games.Append(v);
        return true;
    };
    return WalkValues(entry, depth, nullptr, CollectGamesFlag, sink) == 0 ? 0 : EC_BLOCK_IO;
}

std::unique_ptr<SortedLONGArr> CkoIO::GamesOfSelection(const SortedLONGArr& values) {
    auto games = std::make_unique<SortedLONGArr>(10000);
    for (std::int32_t i = 0; i < values.GetCount(); ++i) {
        const std::int32_t v = *values.At(i);
        // A selected reference stands for all games at and below its entry, a selected game for
        // itself.
        if (IsReference(v))
            CollectGames(ReferencedEntry(v), *games, kAllLevels);
        else if (v > 0)
            games->Append(v);
    }
    games->Sort();
    return games;
}

// Copies the name, cut to size - 1 characters, and converts it in place. On failure the answer is
// -1 and the buffer is not touched; entry 0 is refused because the root has no name.
std::int32_t CkoIO::GetKeyName(std::int32_t entry, char* buffer, std::int32_t size) {
    KeyRecord record;
    if (size <= 0 || entry <= 0 || ReadRecord(entry, record, kKeyRecordEntry) != kKeyRecordOk ||
        record.type != kKeyRecordEntry)
        return -1;
    const auto length = std::min<std::size_t>(std::strlen(record.name), std::size_t(size) - 1);
    std::memcpy(buffer, record.name, length);
    buffer[length] = 0;
    // The low two flag bits tell which character form the name is stored in; 2 and 3 are left as
    // they are.
    switch (record.flags & 3) {
    case 0:
        CharForm0ToAnsi(buffer);
        break;
    case 1:
        CharForm1ToAnsi(buffer);
        break;
    default:
        break;
    }
    return 0;
}

SString CkoIO::GetKeyNameText(std::int32_t entry) {
    char buffer[kNameTextSize] = {};
    if (GetKeyName(entry, buffer, kNameTextSize) != 0)
        return SString();
    return SString(buffer);
}

// Answers 0 on failure, which is also the number of the root.
std::int32_t CkoIO::GetParent(std::int32_t entry) {
    KeyRecord record;
    if (entry <= 0 || ReadRecord(entry, record, kKeyRecordEntry) != kKeyRecordOk ||
        record.type != kKeyRecordEntry)
        return 0;
    return record.b;
}

// Climbs from the entry through its parents until a name starts with a code in the form "B90 -".
// An entry "Main line" below "B90 - Najdorf" thus gets the code of B90. Without such a name the
// answer is 0.
std::uint16_t CkoIO::FindEco(std::int32_t entry) {
    for (std::int32_t steps = 0; entry > 0 && steps <= recordCount; ++steps) {
        KeyRecord record;
        if (ReadRecord(entry, record, kKeyRecordEntry) != kKeyRecordOk ||
            record.type != kKeyRecordEntry)
            return 0;
        const char* n = record.name;
        // The tests run from left to right and stop at the first mismatch, so a short name is not
        // read past its NUL.
        const bool isEco = n[0] >= 'A' && n[0] <= 'E' && n[1] >= '0' && n[1] <= '9' &&
                           n[2] >= '0' && n[2] <= '9' && n[3] == ' ' && n[4] == '-';
        if (isEco)
            return EcoCodeFromText(n, false);
        entry = record.b;
    }
    return 0;
}

// ---- header values ----

namespace {

// The member pointer selects which root field is read. On failure the output is set to 0, so it
// has a value even if the caller ignores the answer.
std::int32_t ReadRootValue(CkoIO& file, std::int32_t* out, std::int32_t KeyRecord::*field) {
    KeyRecord root;
    if (file.ReadRecord(0, root, kKeyRecordRoot) != kKeyRecordOk || root.type != kKeyRecordRoot) {
        *out = 0;
        return -1;
    }
    *out = root.*field;
    return 0;
}

} // namespace

// In the root, third is the number of entries; the constructor starts it at 1.
std::int32_t CkoIO::GetEntryCount(std::int32_t* count) {
    return ReadRootValue(*this, count, &KeyRecord::third);
}

// This is the count as the file states it, not the bounded recordCount member, so loops over it
// need a limit of their own.
std::int32_t CkoIO::GetRecordCount(std::int32_t* count) {
    return ReadRootValue(*this, count, &KeyRecord::recordCount);
}

std::int32_t CkoIO::GetClassifiedCount(std::int32_t* count) {
    return ReadRootValue(*this, count, &KeyRecord::classifiedCount);
}

std::int32_t CkoIO::SetClassifiedCount(std::int32_t count) {
    KeyRecord root;
    if (ReadRecord(0, root, kKeyRecordRoot) != kKeyRecordOk || root.type != kKeyRecordRoot)
        return -1;
    // The root is read in full and written back with this one field changed, which keeps its links
    // and other counts.
    root.classifiedCount = count;
    return WriteRecord(0, root) == kKeyRecordOk ? 0 : -1;
}

// Asks for the file to be created if missing, and starts in write-through mode, so each change
// goes to the file at once.
FileCko::FileCko(const SString& path, std::uint64_t kind)
    : CkoIO(path, true, CacheWriteThrough, kind) {}

// Switching on builds the large write-back cache; switching off writes the collected changes and
// returns to the normal write-through one.
void FileCko::SetBulkMode(bool on, int /*flag*/) {
    SetCacheMode(on, true);
}

// Games above fromGame are removed and fromGame itself stays. With any mode but ClearWithSubNodes
// the entries below the node are left alone.
std::int32_t FileCko::ClearClassification(std::int32_t node, std::int32_t fromGame,
                                          std::int32_t mode) {
    return RemoveGamesAfter(node, fromGame, mode == ClearWithSubNodes);
}

// Despite the name this is the root's entry count; CountGames counts the games.
std::int32_t FileCko::GetGameCount() {
    std::int32_t count = 0;
    return GetEntryCount(&count) == 0 ? count : 0;
}

bool FileCko::IsWritable() const {
    std::error_code error;
    const std::filesystem::path file(GetPath().GetStr());
    const auto state = std::filesystem::status(file, error);
    // A file that is missing or cannot be queried counts as writable. Otherwise only the owner's
    // write permission is looked at, without trying to open the file.
    if (error || !std::filesystem::exists(state))
        return true;
    return (state.permissions() & std::filesystem::perms::owner_write) !=
           std::filesystem::perms::none;
}
