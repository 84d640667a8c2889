/*
 * Keeps chains of list blocks holding ascending game numbers, reached through a record that names
 * a chain's first and last block. Readers walk from the first block along next; writers change
 * blocks in place and rewrite the record when an end of the chain moves. Records below
 * cachedRecords stay in recordCache until WriteDirtyRecords puts them into the file; those beyond
 * go to the file directly. The list operations hold the record file's lock and call one another
 * while holding it, so that lock has to be re-entrant.
 */
#include "app/db/members/indexcachefile.h"

#include "app/core/data/byteorder.h"
#include "app/db/files/filestatus.h"

#include <algorithm>

namespace {

// Bits of an entry in marks. Dirty means recordCache holds a newer record than the file.
constexpr std::uint16_t kDirty = 1;
// Loaded means the entry is not to be read from the file again.
constexpr std::uint16_t kLoaded = 2;
// Blocks a buffered run finds room for beyond the file's before its cache widens (its pages
// load when used, within the cache's byte budget).
constexpr std::int32_t kSpareBlocks = 1024;

// Word index of a kind's pair: players, tournaments, sources, annotators, teams.
constexpr std::array<std::int32_t, 5> kPairOfKind = {0, 2, 6, 8, 4};

// Has to pass before a kind is used as an index into kPairOfKind.
bool KnownKind(std::int32_t kind) {
    return kind >= 0 && kind < 5;
}

} // namespace

std::int32_t IndexCacheRecord::First(std::int32_t kind) const {
    // Kind 4 has its pair at word 4, so First(4) reads word 4 and Last(4) word 5, while kind 2
    // reads words 6 and 7.
    return KnownKind(kind) ? words[std::size_t(kPairOfKind[std::size_t(kind)])] : -1;
}

std::int32_t IndexCacheRecord::Last(std::int32_t kind) const {
    return KnownKind(kind) ? words[std::size_t(kPairOfKind[std::size_t(kind)] + 1)] : -1;
}

void IndexCacheRecord::SetPair(std::int32_t kind, std::int32_t first, std::int32_t last) {
    // An unknown kind leaves the record as it is.
    if (!KnownKind(kind))
        return;
    words[std::size_t(kPairOfKind[std::size_t(kind)])] = first;
    words[std::size_t(kPairOfKind[std::size_t(kind)] + 1)] = last;
}

IndexCacheRecord IndexCacheRecord::FromBytes(const std::uint8_t* bytes) {
    IndexCacheRecord record;
    for (std::size_t i = 0; i < record.words.size(); ++i)
        record.words[i] = static_cast<std::int32_t>(byteorder::GetLE32(bytes + 4 * i));
    return record;
}

void IndexCacheRecord::ToBytes(std::uint8_t* bytes) const {
    for (std::size_t i = 0; i < words.size(); ++i)
        byteorder::PutLE32(bytes + 4 * i, static_cast<std::uint32_t>(words[i]));
}

bool IndexListBlock::FromBytes(const std::uint8_t* bytes) {
    next = static_cast<std::int32_t>(byteorder::GetLE32(bytes));
    reserved = static_cast<std::int32_t>(byteorder::GetLE32(bytes + 4));
    count = static_cast<std::int32_t>(byteorder::GetLE32(bytes + 8));
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<std::int32_t>(byteorder::GetLE32(bytes + 12 + 4 * i));
    // The fields are filled even when the count is bad, so a caller has to look at the result
    // before it uses count as a bound for values.
    return count >= 0 && count <= kValues;
}

void IndexListBlock::ToBytes(std::uint8_t* bytes) const {
    byteorder::PutLE32(bytes, static_cast<std::uint32_t>(next));
    byteorder::PutLE32(bytes + 4, static_cast<std::uint32_t>(reserved));
    byteorder::PutLE32(bytes + 8, static_cast<std::uint32_t>(count));
    for (std::size_t i = 0; i < values.size(); ++i)
        byteorder::PutLE32(bytes + 12 + 4 * i, static_cast<std::uint32_t>(values[i]));
}

IndexCacheFile::IndexCacheFile(const SString& path, bool create, const SString& listExtension,
                               const SString& recordExtension)
    : BlocFile(path, recordExtension, create, IndexCacheRecord::kSize),
      listFile(std::make_unique<BlocFile>(path, listExtension, create, IndexListBlock::kSize)) {}

IndexCacheFile::~IndexCacheFile() {
    // Runs here because the dirty records need recordCache and listFile, which are gone by the
    // time the base destructor runs. The class is named since a destructor does not dispatch to
    // overrides of derived classes.
    IndexCacheFile::Shutdown();
    listFile.reset();
}

// Writes the dirty entries of the record cache; false when a write failed.
bool IndexCacheFile::WriteDirtyRecords() {
    bool written = true;
    std::uint8_t bytes[IndexCacheRecord::kSize];
    for (std::int32_t item = 0; item < cachedRecords && RecordsFit(); ++item) {
        // Entries that were only read are equal to the file and are passed over.
        if (!(marks[std::size_t(item)] & kDirty))
            continue;
        recordCache[std::size_t(item)].ToBytes(bytes);
        // Items below it that were never written must read as empty entries, not as zeros.
        ExtendTo(item - 1);
        // A failed write leaves the dirty bit set, so a later call tries the entry again. Loaded
        // stays set either way.
        if (WriteRecordBlock(item, bytes) == 0)
            marks[std::size_t(item)] &= static_cast<std::uint16_t>(~kDirty);
        else
            written = false;
    }
    return written;
}

void IndexCacheFile::Shutdown() {
    CritSecGuard guard(GetLock());
    // Has to come before the base Shutdown, as the records go out through WriteBlock of the still
    // open record file.
    WriteDirtyRecords();
    if (listFile)
        listFile->Shutdown();
    BlocFile::Shutdown();
    // A failed write may have left the files shorter than the blocks counted so far.
    knownRecordBlocks = 0;
    knownListBlocks = 0;
}

void IndexCacheFile::SetCacheBoth(bool on, bool load) {
    listFile->SetCache(on, load, kSpareBlocks);
    SetCache(on, load, kSpareBlocks);
}

std::int32_t IndexCacheFile::WriteCached() {
    CritSecGuard guard(GetLock());
    // Comes before WriteCache of the record file, which would otherwise miss these records. A
    // failure here does not stop the steps below; the three results are joined at the end.
    const bool records = WriteDirtyRecords();
    // The lists go first: a record written names only blocks already on disk.
    const std::int32_t lists = listFile->WriteCache();
    const std::int32_t blocks = WriteCache();
    return records && lists == EC_OK && blocks == EC_OK ? EC_OK : EC_BLOCK_IO;
}

std::int32_t IndexCacheFile::RecordBlockCount() {
    // Zero stands for a count not asked for yet, so an empty file is asked again on the next call.
    if (knownRecordBlocks == 0)
        knownRecordBlocks = GetBlockCount();
    return knownRecordBlocks;
}

// With 10 known blocks, writing item 10 raises the count to 11, while rewriting item 3 leaves it
// at 10.
std::int32_t IndexCacheFile::WriteRecordBlock(std::int32_t item, const std::uint8_t* bytes) {
    const std::int32_t result = WriteBlock(item, bytes);
    // An unknown count stays unknown: the file may hold more blocks than this one.
    if (result == 0 && knownRecordBlocks > 0)
        knownRecordBlocks = std::max(knownRecordBlocks, item + 1);
    return result;
}

void IndexCacheFile::ExtendTo(std::int32_t n) {
    // The known count is tested first because it needs no call to the file. Callers that write
    // item 0 pass -1 and return here.
    if (!RecordsFit() || n < knownRecordBlocks)
        return;
    std::int32_t block = RecordBlockCount();
    if (n < block)
        return;
    // With 3 blocks in the file and n = 5, blocks 3, 4 and 5 are written as empty records and the
    // count becomes 6.
    std::uint8_t bytes[IndexCacheRecord::kSize];
    IndexCacheRecord().ToBytes(bytes);
    for (; block <= n; ++block)
        if (WriteBlock(block, bytes) != 0)
            break;
    // After a failed write this is the number of the block that failed, so the count covers only
    // blocks that are there.
    knownRecordBlocks = block;
}

std::int32_t IndexCacheFile::ReadIndexRecord(std::int32_t item, IndexCacheRecord& record) {
    if (item < 0 || !RecordsFit())
        return EC_BLOCK_IO;
    CritSecGuard guard(GetLock());
    std::uint8_t bytes[IndexCacheRecord::kSize];
    if (item < cachedRecords) {
        auto& mark = marks[std::size_t(item)];
        // An entry is read on its first use. An item beyond the file keeps the empty record given
        // by EnableRecordCache and stays unmarked, so it is tested again next time.
        if (!(mark & kLoaded) && item < RecordBlockCount()) {
            // A dirty entry is newer than the file and must not be replaced by the block read.
            if (ReadBlock(item, bytes) == 0 && !(mark & kDirty))
                recordCache[std::size_t(item)] = IndexCacheRecord::FromBytes(bytes);
            mark |= kLoaded;
        }
        record = recordCache[std::size_t(item)];
        return 0;
    }
    // A record the file does not hold was never written, so it names no lists. A read never
    // writes: the item number may come from a damaged header, far beyond any library.
    if (item >= RecordBlockCount()) {
        record = IndexCacheRecord();
        return 0;
    }
    if (ReadBlock(item, bytes) != 0)
        return EC_BLOCK_IO;
    record = IndexCacheRecord::FromBytes(bytes);
    return 0;
}

std::int32_t IndexCacheFile::WriteIndexRecord(std::int32_t item, const IndexCacheRecord& record) {
    if (item < 0 || !RecordsFit())
        return EC_BLOCK_IO;
    CritSecGuard guard(GetLock());
    if (item < cachedRecords) {
        // Only memory changes here; the file gets the record from WriteDirtyRecords. Setting
        // loaded as well keeps a later read from fetching the older block over it.
        recordCache[std::size_t(item)] = record;
        marks[std::size_t(item)] |= kDirty | kLoaded;
        return 0;
    }
    // The gap below the item is filled with -1 words. A zero word would pass as list block 0,
    // which is a valid block number.
    ExtendTo(item - 1);
    std::uint8_t bytes[IndexCacheRecord::kSize];
    record.ToBytes(bytes);
    return WriteRecordBlock(item, bytes);
}

std::int32_t IndexCacheFile::ReadListBlock(std::int32_t block, IndexListBlock& list) {
    std::uint8_t bytes[IndexListBlock::kSize];
    // The size test precedes the read because the buffer holds exactly one 64-byte block. A block
    // that passes has a count of 0 to 13, so callers may index values up to count without a test
    // of their own.
    if (block < 0 || !ListsFit() || listFile->ReadBlock(block, bytes) != 0 ||
        !list.FromBytes(bytes))
        return EC_BLOCK_IO;
    return 0;
}

std::int32_t IndexCacheFile::WriteListBlock(std::int32_t block, const IndexListBlock& list) {
    std::uint8_t bytes[IndexListBlock::kSize];
    list.ToBytes(bytes);
    return block < 0 || !ListsFit() ? EC_BLOCK_IO : listFile->WriteBlock(block, bytes);
}

std::int32_t IndexCacheFile::AllocListBlock(const IndexListBlock& list) {
    // The block is written before its number is returned, so a record or a next field never comes
    // to name a block without content.
    const std::int32_t block = listFile->AllocateBlock();
    if (block < 0)
        return -1;
    // A block that cannot hold the list goes back to the free list unused.
    if (WriteListBlock(block, list) != 0) {
        FreeListBlock(block);
        return -1;
    }
    // The block now lies in the file: the chain limit need not ask the file system for it.
    knownListBlocks = std::max(knownListBlocks, block + 1);
    return block;
}

std::int32_t IndexCacheFile::FreeListBlock(std::int32_t block) {
    return listFile->FreeBlock(block);
}

// Files whose stored block sizes differ from the record and list sizes are not used.
bool IndexCacheFile::RecordsFit() const {
    return GetBlockSize() == IndexCacheRecord::kSize;
}

bool IndexCacheFile::ListsFit() const {
    return listFile->GetBlockSize() == IndexListBlock::kSize;
}

// A chain longer than the list file has blocks is a cycle of a damaged file.
std::int32_t IndexCacheFile::ChainLimit() {
    // The smaller of the two counts is used, so a damaged allocated count cannot stretch the walk
    // beyond the real file. With 4 blocks allocated and 4 in the file, a walk may take 5 steps,
    // one more than the longest sound chain.
    const std::int32_t allocated = listFile->GetAllocatedCount();
    // The file is asked for its size only when fewer blocks are known than are allocated.
    if (knownListBlocks < allocated)
        knownListBlocks = listFile->GetBlockCount();
    return std::min(allocated, knownListBlocks) + 1;
}

void IndexCacheFile::AppendGame(std::int32_t kind, std::int32_t item, std::int32_t game) {
    // Only the last block is searched, so the game has to be above the values in earlier blocks; a
    // smaller one would still land in the last block and break the order.
    AddGame(kind, item, game, true);
}

void IndexCacheFile::InsertGame(std::int32_t kind, std::int32_t item, std::int32_t game) {
    // Starts at the first block, since the game may belong anywhere in the chain.
    AddGame(kind, item, game, false);
}

// The last list block of the item's kind as the cached record names it; -1 when the record is
// not in memory or names none.
std::int32_t IndexCacheFile::CachedLastBlock(std::int32_t kind, std::int32_t item) const {
    if (!RecordsFit())
        return -1;
    // An entry not loaded yet gives -1, which sends AddGame to the general path; that path loads
    // it.
    if (item < cachedRecords)
        return (marks[std::size_t(item)] & kLoaded) ? recordCache[std::size_t(item)].Last(kind)
                                                    : -1;
    // A record beyond the known blocks would first have to be written as an empty one.
    const std::uint8_t* bytes = item < knownRecordBlocks ? PeekCachedBlock(item) : nullptr;
    if (!bytes)
        return -1;
    // Takes the one word from the block's bytes without building a record: for kind 4 it is word
    // 5, at byte 20. The kind has been checked by AddGame.
    return std::int32_t(byteorder::GetLE32(bytes + 4 * (kPairOfKind[std::size_t(kind)] + 1)));
}

// The step an append run takes for nearly every game: a game above every listed one joins the
// last list block in place, when that block is cached, ends the chain and has room. The bytes
// come out as the general path writes them; false when that path has to do it.
bool IndexCacheFile::AppendInLastBlock(std::int32_t kind, std::int32_t item, std::int32_t v) {
    const std::int32_t block = CachedLastBlock(kind, item);
    const std::uint8_t* list =
        block >= 0 && ListsFit() ? listFile->PeekCachedBlock(block) : nullptr;
    if (!list || std::int32_t(byteorder::GetLE32(list)) != -1)
        return false;
    const auto count = std::int32_t(byteorder::GetLE32(list + 8));
    // A full block needs a new one behind it, and a damaged count must not be used as an index;
    // both are left to the general path.
    if (count < 0 || count >= IndexListBlock::kValues)
        return false;
    for (std::int32_t i = 0; i < count; ++i)
        if (std::int32_t(byteorder::GetLE32(list + 12 + 4 * i)) >= v)
            return false;
    // Asked for only after the tests have passed, so a refused game leaves the block untouched.
    // With 4 values in use, the new one goes to byte 28 and the count at byte 8 becomes 5.
    std::uint8_t* changed = listFile->ChangeCachedBlock(block);
    byteorder::PutLE32(changed + 12 + 4 * count, std::uint32_t(v));
    byteorder::PutLE32(changed + 8, std::uint32_t(count + 1));
    return true;
}

void IndexCacheFile::AddGame(std::int32_t kind, std::int32_t item, std::int32_t v, bool fromLast) {
    CritSecGuard guard(GetLock());
    // The item and kind tests stand before AppendInLastBlock, which uses both as indexes. The
    // quick path runs under the same lock as the rest.
    if (item < 0 || !KnownKind(kind) || (fromLast && AppendInLastBlock(kind, item, v)))
        return;
    IndexCacheRecord record;
    if (ReadIndexRecord(item, record) != 0)
        return;
    std::int32_t block = fromLast ? record.Last(kind) : record.First(kind);
    if (block == -1) {
        // The item's first game: its list is one block that holds it.
        IndexListBlock first;
        first.count = 1;
        first.values[0] = v;
        // The block exists before the record names it; when none can be had, the record still says
        // that there is no list.
        block = AllocListBlock(first);
        if (block < 0)
            return;
        record.SetPair(kind, block, block);
        WriteIndexRecord(item, record);
        return;
    }
    IndexListBlock list;
    for (std::int32_t steps = ChainLimit(); steps > 0; --steps) {
        if (ReadListBlock(block, list) != 0)
            return;
        auto* begin = list.values.begin();
        // Finds the place for v. Take a full block 10, 20 to 130 followed by a block holding 140:
        // adding 25 puts it before 30 and pushes out 130, which goes before 140 in the next block,
        // and 140 is then appended there. An equal number is not refused: adding 5 to a list of 5
        // gives 5, 5.
        auto* at = std::find_if(begin, begin + list.count, [v](std::int32_t x) { return x >= v; });
        if (at != begin + list.count) {
            // v goes in here; the value pushed out of the last used place moves on.
            const std::int32_t pushed = list.values[std::size_t(list.count - 1)];
            std::copy_backward(at, begin + list.count - 1, begin + list.count);
            *at = v;
            v = pushed;
            WriteListBlock(block, list);
        }
        if (list.next == -1)
            break;
        block = list.next;
    }
    // The steps ran out before the chain's end, so there is no last block to append to.
    if (list.next != -1)
        return;
    // Here v is at least as large as the values in the last block. If that block is full, v opens
    // a new one, which is written first, then linked, then named as last in the record.
    if (list.count == IndexListBlock::kValues) {
        IndexListBlock fresh;
        fresh.count = 1;
        fresh.values[0] = v;
        const std::int32_t added = AllocListBlock(fresh);
        if (added < 0)
            return;
        list.next = added;
        WriteListBlock(block, list);
        record.SetPair(kind, record.First(kind), added);
        WriteIndexRecord(item, record);
    } else {
        list.values[std::size_t(list.count++)] = v;
        WriteListBlock(block, list);
    }
}

void IndexCacheFile::RemoveGame(std::int32_t kind, std::int32_t item, std::int32_t v) {
    CritSecGuard guard(GetLock());
    IndexCacheRecord record;
    if (item < 0 || !KnownKind(kind) || ReadIndexRecord(item, record) != 0)
        return;
    std::int32_t block = record.First(kind);
    if (block == -1)
        return;
    // The block before the current one, needed when the last block becomes empty and has to be cut
    // off.
    std::int32_t previous = -1;
    IndexListBlock list;
    std::int32_t at = -1;
    for (std::int32_t steps = ChainLimit(); steps > 0 && at < 0; --steps) {
        if (ReadListBlock(block, list) != 0)
            return;
        // As the values ascend, the first one not below v decides: it is v, or v is not listed.
        // Removing 20 from 10, 30 stops at 30 and changes nothing. Of equal numbers only the first
        // is removed.
        for (std::int32_t i = 0; i < list.count && at < 0; ++i)
            if (list.values[std::size_t(i)] >= v)
                at = i;
        if (at < 0) {
            if (list.next == -1)
                return;
            previous = block;
            block = list.next;
        }
    }
    if (at < 0 || list.values[std::size_t(at)] != v)
        return;
    for (std::int32_t steps = ChainLimit(); steps > 0; --steps) {
        // Closes the gap within the block: 10, 20, 30 without 20 becomes 10, 30, 30. The stale
        // last place is then cut off by the count in the last block, or filled from the next
        // block.
        std::copy(list.values.begin() + at + 1, list.values.begin() + list.count,
                  list.values.begin() + at);
        if (list.next == -1) {
            if (--list.count > 0) {
                WriteListBlock(block, list);
                return;
            }
            // Reached only when v was the sole value of the last block. A following block with one
            // value is freed further down before it could become empty here.
            FreeListBlock(block);
            if (previous == -1) {
                record.SetPair(kind, -1, -1);
            } else {
                // Read afresh, because list holds the block just freed.
                IndexListBlock before;
                if (ReadListBlock(previous, before) == 0) {
                    before.next = -1;
                    WriteListBlock(previous, before);
                }
                record.SetPair(kind, record.First(kind), previous);
            }
            WriteIndexRecord(item, record);
            return;
        }
        // The next block's first value fills the freed last place of this block.
        IndexListBlock following;
        if (ReadListBlock(list.next, following) != 0 || following.count == 0)
            return;
        // Blocks before the last stay full this way. With 10 to 130 in one block and 140, 150 in
        // the next, removing 20 moves 140 up and leaves 150 behind.
        list.values[std::size_t(list.count - 1)] = following.values[0];
        // The writers here leave only the last block partly filled, so a block of one value ends
        // the chain. Its value has moved up, and this block becomes the last.
        if (following.count == 1) {
            FreeListBlock(list.next);
            list.next = -1;
            WriteListBlock(block, list);
            record.SetPair(kind, record.First(kind), block);
            WriteIndexRecord(item, record);
            return;
        }
        WriteListBlock(block, list);
        previous = block;
        block = list.next;
        // The following block has given up its first value, so the next round removes its place 0
        // in the same way.
        list = following;
        at = 0;
    }
}

std::vector<std::int32_t> IndexCacheFile::ReadChain(std::int32_t kind, std::int32_t item,
                                                    std::int32_t capacity, bool& listed) {
    CritSecGuard guard(GetLock());
    IndexCacheRecord record;
    std::vector<std::int32_t> games;
    // Tells an item without a list from one whose list yields no values; GetGameList returns null
    // only for the former.
    listed = item >= 0 && KnownKind(kind) && ReadIndexRecord(item, record) == 0 &&
             record.First(kind) != -1;
    if (!listed)
        return games;
    // The capacity is only a hint, held between 0 and 1,048,576 so that a negative or huge one
    // cannot make the reserve fail.
    games.reserve(std::size_t(std::clamp(capacity, 0, 1 << 20)));
    IndexListBlock list;
    std::int32_t block = record.First(kind);
    for (std::int32_t steps = ChainLimit(); steps > 0 && block != -1; --steps) {
        // An unreadable block ends the walk; the values gathered before it are still returned.
        if (ReadListBlock(block, list) != 0)
            break;
        games.insert(games.end(), list.values.begin(), list.values.begin() + list.count);
        block = list.next;
    }
    return games;
}

std::unique_ptr<SortedLONGArr> IndexCacheFile::GetGameList(std::int32_t kind, std::int32_t item,
                                                           std::int32_t capacity) {
    bool listed = false;
    const std::vector<std::int32_t> values = ReadChain(kind, item, capacity, listed);
    if (!listed)
        return nullptr;
    auto games = std::make_unique<SortedLONGArr>(static_cast<std::int32_t>(values.size()));
    for (const std::int32_t game : values)
        games->Append(game);
    return games;
}

std::int32_t IndexCacheFile::GetSecondGame(std::int32_t kind, std::int32_t item) {
    bool listed = false;
    // Reads the whole chain for one value: a list of 7 gives 0, a list of 7, 9 gives 9.
    const std::vector<std::int32_t> games = ReadChain(kind, item, 0, listed);
    return games.size() >= 2 ? games[1] : 0;
}

std::int32_t IndexCacheFile::GetLastGame(std::int32_t kind, std::int32_t item) {
    CritSecGuard guard(GetLock());
    IndexCacheRecord record;
    IndexListBlock list;
    // Needs only the record and the block it names as last, so the cost does not grow with the
    // chain.
    if (item < 0 || !KnownKind(kind) || ReadIndexRecord(item, record) != 0 ||
        record.Last(kind) == -1 || ReadListBlock(record.Last(kind), list) != 0 || list.count == 0)
        return 0;
    return list.values[std::size_t(list.count - 1)];
}

void IndexCacheFile::AppendGames(std::int32_t kind, std::int32_t item, const SortedLONGArr& games) {
    std::vector<std::int32_t> values;
    values.reserve(static_cast<std::size_t>(games.GetCount()));
    for (std::int32_t i = 0; i < games.GetCount(); ++i)
        values.push_back(*games.At(i));
    AppendValues(kind, item, values);
}

void IndexCacheFile::AppendValues(std::int32_t kind, std::int32_t item,
                                  const std::vector<std::int32_t>& games) {
    CritSecGuard guard(GetLock());
    IndexCacheRecord record;
    if (games.empty() || item < 0 || !KnownKind(kind) || ReadIndexRecord(item, record) != 0)
        return;
    // The values are stored as they come, without sorting, so they have to ascend and lie above
    // the list's last value.
    std::int32_t block = record.Last(kind);
    IndexListBlock list;
    if (block == -1) {
        block = AllocListBlock();
        if (block < 0)
            return;
        record.SetPair(kind, block, block);
        WriteIndexRecord(item, record);
    } else if (ReadListBlock(block, list) != 0) {
        return;
    }
    for (std::int32_t game : games) {
        // A block is written once it is full and its successor is known. With 12 values in the
        // last block, three more games put one there and two into a new block.
        if (list.count == IndexListBlock::kValues) {
            const std::int32_t added = AllocListBlock();
            // Without a new block the rest of the games is dropped; the full block is still
            // written below and stays the last one.
            if (added < 0)
                break;
            list.next = added;
            WriteListBlock(block, list);
            block = added;
            list = IndexListBlock();
        }
        list.values[std::size_t(list.count++)] = game;
    }
    // The block being filled has been changed only in memory up to here.
    WriteListBlock(block, list);
    record.SetPair(kind, record.First(kind), block);
    WriteIndexRecord(item, record);
}

void IndexCacheFile::ClearList(std::int32_t kind, std::int32_t item) {
    CritSecGuard guard(GetLock());
    IndexCacheRecord record;
    if (item < 0 || !KnownKind(kind) || ReadIndexRecord(item, record) != 0)
        return;
    std::int32_t block = record.First(kind);
    IndexListBlock list;
    for (std::int32_t steps = ChainLimit(); steps > 0 && block != -1; --steps) {
        // Read before it is freed, since its next field is the only way to the rest of the chain.
        // After an unreadable block the walk ends, and the record is still set to no list.
        const bool readable = ReadListBlock(block, list) == 0;
        FreeListBlock(block);
        block = readable ? list.next : -1;
    }
    record.SetPair(kind, -1, -1);
    WriteIndexRecord(item, record);
}

void IndexCacheFile::MergeLists(std::int32_t kind, std::int32_t source, std::int32_t target) {
    CritSecGuard guard(GetLock());
    bool listed = false;
    // Both lists are in memory before either is cleared. Source and target have to be different
    // items, or the games would be listed twice. A game found in both lists stays twice: 3, 8 and
    // 5, 8 give 3, 5, 8, 8.
    std::vector<std::int32_t> merged = ReadChain(kind, source, 0, listed);
    if (!listed)
        return;
    const std::vector<std::int32_t> existing = ReadChain(kind, target, 0, listed);
    merged.insert(merged.end(), existing.begin(), existing.end());
    std::sort(merged.begin(), merged.end());
    ClearList(kind, source);
    // The target has to be empty first, because AppendValues adds behind what is there.
    ClearList(kind, target);
    AppendValues(kind, target, merged);
}

void IndexCacheFile::EnableRecordCache(std::int32_t count, std::int32_t extra) {
    CritSecGuard guard(GetLock());
    // A second call keeps the existing entries, some of which may be dirty. New entries start
    // empty and unmarked, and ReadIndexRecord fills them on first use.
    if (cachedRecords == 0 && count > 0) {
        recordCache.assign(std::size_t(count), IndexCacheRecord());
        marks.assign(std::size_t(count), 0);
        cachedRecords = count;
    }
    listFile->SetCache(true, true, extra);
}
