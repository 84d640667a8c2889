#pragma once
// The sorted index files of the header libraries: an AVL tree kept in a single file of
// equal-sized node records. The slot of a key's record identifies the key
// for as long as it stays in the tree.
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "platform/system/file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Compares two key records of the given length: negative, 0 or positive.
using KeyCompareFn = int (*)(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t length);
// Nonzero when two key records are similar (near search).
using KeySimilarFn = int (*)(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t length);
// Matching function of CollectMatching: 0 when the key record matches the probe.
using KeyMatchFn = int (*)(const std::uint8_t* probe, const std::uint8_t* key,
                           std::uint16_t length);

// A key in memory: its bytes with the comparison and similarity functions.
class ByteKey {
public:
    // An empty key without functions.
    ByteKey() = default;
    // A key owning a copy of length bytes.
    ByteKey(const std::uint8_t* bytes, std::uint16_t length, KeyCompareFn compare,
            KeySimilarFn similar = nullptr);
    // -3 without a comparison function, -2 for keys of different lengths, else its result.
    int Compare(const ByteKey& other) const;
    // Nonzero when a similarity function says the keys are similar.
    int IsSimilar(const ByteKey& other) const;
    // Compare against key bytes held elsewhere (a record in place): as Compare.
    int CompareWith(const std::uint8_t* bytes, std::uint16_t size) const;
    // IsSimilar against key bytes held elsewhere.
    int IsSimilarTo(const std::uint8_t* bytes, std::uint16_t size) const;
    // Copies the bytes of length bytes (functions kept).
    void SetBytes(const std::uint8_t* bytes, std::uint16_t length);
    // The key record.
    const std::uint8_t* GetBytes() const {
        return length <= kInlineBytes ? inlineBytes.data() : longBytes.data();
    }
    // The key length.
    std::uint16_t GetLength() const { return length; }
    // Replaces the functions.
    void SetFunctions(KeyCompareFn compareFn, KeySimilarFn similarFn) {
        compare = compareFn;
        similar = similarFn;
    }

private:
    // Keys up to this length (every library record) are held without an allocation, so that
    // reading a node on a tree walk allocates nothing.
    static constexpr std::size_t kInlineBytes = 96;

    std::array<std::uint8_t, kInlineBytes> inlineBytes{};
    std::vector<std::uint8_t> longBytes; // a longer key
    std::uint16_t length = 0;
    KeyCompareFn compare = nullptr;
    KeySimilarFn similar = nullptr;
};

// A node in memory: children (-1 none, -999 left marks a free slot), balance -1/0/+1, key.
struct TreeNode {
    std::int32_t left = -1;
    std::int32_t right = -1;
    std::int32_t balance = 0;
    ByteKey key;
};

// A node's links and key bytes where they are stored, for a walk that only compares keys: the
// bytes stay valid until the tree is next read or changed.
struct NodeView {
    std::int32_t left = -1;
    std::int32_t right = -1;
    const std::uint8_t* key = nullptr;
    std::uint16_t keyLength = 0;
};

// Node records in memory, in pages of 4096 records, within a budget shared by all trees.
class NodeCache {
public:
    // Records per page.
    static constexpr std::int32_t kPageRecords = 4096;
    // Most records TakeChangedRuns hands over in one run.
    static constexpr std::size_t kRunRecords = 1024;
    // Most unchanged records between two changed ones that a run takes along (from the cache)
    // rather than ending: one write of a few more bytes costs less than a system call more.
    static constexpr std::size_t kGapRecords = 16;

    // A cache for records of recordLength bytes with a table covering slots + 256 slots.
    NodeCache(std::int32_t recordLength, std::int32_t slots);
    // Frees the pages and the table.
    ~NodeCache();
    NodeCache(const NodeCache&) = delete;
    NodeCache& operator=(const NodeCache&) = delete;

    // The cached record of a slot, or null.
    const std::uint8_t* Get(std::int32_t slot) const;
    // The cached record of a slot for a change in place, marked changed; null when the slot
    // has no record in the cache.
    std::uint8_t* Change(std::int32_t slot);
    // Stores a record (changed when asked or already changed); 0, or 6 without memory.
    std::int32_t Store(const std::uint8_t* record, std::int32_t slot, bool changed);
    // The changed records in rising slot order, in runs of neighbouring slots (at most
    // kRunRecords each): fn(first slot, record count, the run's records one after another)
    // answers whether it wrote the run, whose changed records are then marked unchanged. A run
    // goes on over at most kGapRecords unchanged slots the cache holds, their records as the
    // cache holds them (what the file holds), so that changes scattered over a region go out in
    // one write. Only the changed slots are visited, so that writing them costs no walk of the
    // table.
    template <typename Fn> void TakeChangedRuns(Fn fn) {
        std::vector<std::int32_t> slots;
        for (const std::int32_t s : changedSlots)
            if (const Entry* entry = EntryOf(s); entry && entry->record && entry->changed)
                slots.push_back(s);
        std::sort(slots.begin(), slots.end());
        std::vector<std::int32_t> kept;
        std::vector<std::uint8_t> run;
        for (std::size_t begin = 0; begin < slots.size();) {
            std::size_t end = begin + 1;
            while (end < slots.size() && JoinsRun(slots[begin], slots[end - 1], slots[end]))
                ++end;
            const std::int32_t first = slots[begin];
            const std::int32_t last = slots[end - 1];
            run.clear();
            for (std::int32_t slot = first; slot <= last; ++slot) {
                const std::uint8_t* record = EntryOf(slot)->record;
                run.insert(run.end(), record, record + recordLength);
            }
            const bool written = fn(first, last - first + 1, run.data());
            for (std::size_t i = begin; i < end; ++i) {
                if (written)
                    EntryOf(slots[i])->changed = false;
                else
                    kept.push_back(slots[i]);
            }
            begin = end;
        }
        changedSlots = std::move(kept);
    }
    // Frees all pages and the entries' chunks; the table keeps the slots it covers.
    void Clear();
    // Bytes of the record pages this cache holds.
    std::uint64_t PageBytes() const {
        return pages.size() * std::uint64_t(recordLength) * kPageRecords;
    }

    // Bytes in use by all node caches.
    static std::uint64_t MemoryInUse();
    // The budget of all node caches (20 % of the usable memory, computed once).
    static std::uint64_t Budget();

private:
    struct Entry {
        std::uint8_t* record = nullptr;
        bool changed = false;
    };
    // Entries of one chunk of the table, allocated when a record of its slots is stored.
    static constexpr std::size_t kChunkEntries = 4096;
    using Chunk = std::array<Entry, kChunkEntries>;

    // Whether the changed slot next joins the run from first to the changed slot last: the run
    // stays within kRunRecords and every slot between last and next has a cached record.
    bool JoinsRun(std::int32_t first, std::int32_t last, std::int32_t next) const {
        if (std::size_t(next - first) >= kRunRecords || std::size_t(next - last) > kGapRecords + 1)
            return false;
        for (std::int32_t slot = last + 1; slot < next; ++slot)
            if (const Entry* entry = EntryOf(slot); !entry || !entry->record)
                return false;
        return true;
    }
    // The entry of a slot, or null beyond the table or in a chunk not allocated.
    Entry* EntryOf(std::int32_t slot) const {
        if (slot < 0 || std::size_t(slot) >= tableSlots)
            return nullptr;
        Chunk* chunk = chunks[std::size_t(slot) / kChunkEntries].get();
        return chunk ? &(*chunk)[std::size_t(slot) % kChunkEntries] : nullptr;
    }

    std::int32_t recordLength;
    // The table by chunks: its memory follows the slots in use since the last Clear, not the
    // tree's size.
    std::size_t tableSlots;
    std::vector<std::unique_ptr<Chunk>> chunks;
    std::vector<std::int32_t> changedSlots; // slots whose entry is changed, each once
    std::vector<std::unique_ptr<std::uint8_t[]>> pages;
    std::int32_t lastUsed = kPageRecords;
};

// The in-order ranks of all slots, for positional access.
struct CompleteCache {
    std::vector<std::int32_t> rankOfSlot;
    std::vector<std::int32_t> slotOfRank;
    std::int32_t users = 0;
};

// Balancing algorithms over abstract node storage.
class AVLTree {
public:
    // Tree status codes.
    static constexpr std::int32_t kOk = 0;
    static constexpr std::int32_t kNoDelete = 1;
    static constexpr std::int32_t kDestroyed = 4;
    static constexpr std::int32_t kNoSlot = 5;
    static constexpr std::int32_t kNoMemory = 6;
    static constexpr std::int32_t kIoError = 7;
    static constexpr std::int32_t kNotFound = 10;
    static constexpr std::int32_t kBeyondSlots = 16;
    static constexpr std::int32_t kNotWritable = 25;
    // Deepest path followed; deeper paths only occur in damaged files.
    static constexpr int kMaxDepth = 64;

    // What ForEach passes to its link for each node.
    struct Visit {
        std::int32_t slot;
        const std::uint8_t* key;
    };

    AVLTree() = default;
    virtual ~AVLTree() = default;
    AVLTree(const AVLTree&) = delete;
    AVLTree& operator=(const AVLTree&) = delete;

    // Empties the tree.
    virtual std::int32_t Clear() = 0;
    // Number of node records, free ones included.
    virtual std::int32_t GetSlotCount() const = 0;
    // True for -1, a slot at or above the slot count, or an unusable tree.
    virtual bool IsBadSlot(std::int32_t slot) const = 0;
    // Reads a node; 0, 5 (no such slot) or 7.
    virtual std::int32_t ReadNode(TreeNode& node, std::int32_t slot) = 0;
    // The node's links and key bytes without a copy, answered as ReadNode answers; a walk down
    // the tree reads each node this way and copies only the nodes it changes.
    virtual std::int32_t ViewNode(NodeView& view, std::int32_t slot);
    // Writes a node; 0, 16 or 7.
    virtual std::int32_t WriteNode(const TreeNode& node, std::int32_t slot) = 0;
    // Makes a leaf node for the key; 0 or a failure code.
    virtual std::int32_t CreateNode(const ByteKey& key, std::int32_t& slot) = 0;
    // Writes the header (nothing here).
    virtual std::int32_t WriteHeader() { return 0; }
    // Frees a slot.
    virtual std::int32_t FreeNode(std::int32_t slot) = 0;
    // The first used slot with the given child, -1 when none.
    virtual std::int32_t FindParent(std::int32_t slot) = 0;
    // Does nothing.
    virtual void Commit() {}

    // Exact (iterative) or near (with similarity) search; 0 with the slot, or 10.
    std::int32_t Find(const ByteKey& key, ByteKey& outKey, std::int32_t& outSlot, bool exact);
    // The key record of a slot; 0 or the read's code.
    std::int32_t ReadRecord(ByteKey& outKey, std::int32_t slot);
    // Replaces the record of a slot whose key compares equal; 0, 10 or a failure code.
    std::int32_t UpdateRecord(const ByteKey& key, std::int32_t slot);
    // Inserts a key (an equal key is left alone); 0 or a failure code.
    std::int32_t Insert(const ByteKey& key);
    // The same, answering the new node's slot.
    std::int32_t Insert(const ByteKey& key, std::int32_t& outSlot);
    // The same in one walk for a key that may be present: answers the slot of the new node or
    // of the equal key left alone, and whether the key was added.
    std::int32_t Insert(const ByteKey& key, std::int32_t& outSlot, bool& added);
    // Deletes a key, keeping every other key's slot; 0, 1, 10 or a failure code.
    std::int32_t Delete(const ByteKey& key);
    // Number of keys k with low <= k <= high.
    std::int32_t CountRange(const ByteKey& low, const ByteKey& high);
    // Appends the slots of keys low <= k <= high in key order.
    std::int32_t CollectRange(const ByteKey& low, const ByteKey& high,
                              std::vector<std::int32_t>& slots);
    // Counts (and appends to slots, when given) the keys whose record matches the probe.
    std::int32_t CollectMatching(const ByteKey& probe, KeyMatchFn match,
                                 std::vector<std::int32_t>* slots);
    // Calls the link with a Visit* for every node in key order; a nonzero answer stops.
    long ForEach(const Link& link);
    // The status (0 while usable).
    std::int32_t GetStatus() const { return status; }
    // The root slot.
    std::int32_t GetRoot() const { return root; }

protected:
    std::int32_t status = kOk;
    std::int32_t root = 0;
    Link link;
    // The node ViewNode reads into for a tree that keeps no records in place.
    TreeNode viewed;
    bool compact = true;
    bool deletionAllowed = true;

    struct Walk;
    // Visits the subtree at slot in key order for a walk; 0 or 7 for a damaged tree.
    std::int32_t InOrder(std::int32_t slot, Walk& walk, int depth);

private:
    std::int32_t InsertAt(std::int32_t& p, const ByteKey& key, bool& grew, std::int32_t& outSlot,
                          bool& added, int depth);
    std::int32_t RotateAfterLeftGrowth(std::int32_t& p, TreeNode& node);
    std::int32_t RotateAfterRightGrowth(std::int32_t& p, TreeNode& node);
    std::int32_t DeleteAt(std::int32_t& p, const ByteKey& key, bool& shrank, std::int32_t& removed,
                          std::int32_t& found, bool& moved, int depth);
    std::int32_t DeleteRightmost(std::int32_t& q, TreeNode& target, bool& shrank,
                                 std::int32_t& removed, int depth);
    std::int32_t BalanceLeftShrunk(std::int32_t& p, TreeNode& node, bool& shrank);
    std::int32_t BalanceRightShrunk(std::int32_t& p, TreeNode& node, bool& shrank);
    std::int32_t KeepSlotsAfterDelete(std::int32_t found, std::int32_t removed, bool moved);
};

// The tree stored in one index file. Header, current form (28 bytes + extra block), LE:
//   0 slot count (s32)   4 root slot (s32)   8 magic 1234567890   12 key length (u16)
//  14 unused (0)        16 free head (s32, -1 empty)   20 key count (s32)   24 extra size (s32)
// Older form: the first 20 bytes only (no magic; key count counted from the tree).
// Node record of slot i at header size + i × record length:
//   0 left (s32, -1 none, -999 free)   4 right (s32; next free slot in a free one)
//   8 balance: u8 (255 = -1) in the current form, s32 in the older form   then the key bytes.
class DiskTree : public AVLTree {
public:
    // The magic marking the current form.
    static constexpr std::uint32_t kMagic = 1234567890u;

    // Opens (or, with create, creates) the index file; GetStatus tells whether it is usable
    // (10 missing, 11 not openable, 7 damaged header, 6 no memory).
    DiskTree(const SString& path, std::uint16_t keyLength, KeyCompareFn compare, bool create);
    // Writes a changed header and the changed cached nodes, then closes; status 4.
    ~DiskTree() override;

    std::int32_t Clear() override;
    std::int32_t GetSlotCount() const override { return slotCount; }
    bool IsBadSlot(std::int32_t slot) const override;
    std::int32_t ReadNode(TreeNode& node, std::int32_t slot) override;
    std::int32_t ViewNode(NodeView& view, std::int32_t slot) override;
    std::int32_t WriteNode(const TreeNode& node, std::int32_t slot) override;
    std::int32_t CreateNode(const ByteKey& key, std::int32_t& slot) override;
    std::int32_t WriteHeader() override;
    std::int32_t FreeNode(std::int32_t slot) override;
    std::int32_t FindParent(std::int32_t slot) override;

    // The key record of a slot, from the node cache or the file; none for a bad or free slot
    // or when the record cannot be read.
    std::optional<std::vector<std::uint8_t>> GetRecord(std::int32_t slot);
    // The key bytes of a used slot in place, without a copy: null for a bad or free slot, a
    // damaged node or a failed read. They stay valid until the tree is next read or changed.
    const std::uint8_t* PeekKey(std::int32_t slot);
    // Calls visit(slot, key bytes) for every used slot in slot order: a record the cache holds
    // (which may be newer than the file's) from there, the others read from the file in pieces
    // of many records, which the cache does not keep. For a walk over every key that needs no
    // key order, such as a search of the names that hold a text. 0, or 7 when a piece cannot be
    // read or a node is damaged; the slots before it were visited.
    std::int32_t
    ForEachUsedSlot(const std::function<void(std::int32_t, const std::uint8_t*)>& visit);
    // Overwrites the key bytes of a used slot with a key of the same length that compares
    // equal, links and balance kept, written as WriteNode writes; 0, 16 for a bad slot, 7 when
    // the node cannot be read or written.
    std::int32_t ReplaceKey(std::int32_t slot, const std::uint8_t* key);
    // Reads the header; 0, 6 or 7.
    std::int32_t ReadHeader();
    // Makes the slot the root (a tree built node by node); the header is written with it.
    std::int32_t SetRoot(std::int32_t slot);
    // Sets the key count and writes the header.
    void SetKeyCount(std::int32_t n);
    // The key count kept by the owner.
    std::int32_t GetKeyCount() const { return keyCount; }
    // Slot count minus the length of the free list.
    std::int32_t GetLiveCount();
    // A slot from the free list or the end.
    std::int32_t AllocSlot();
    // 0 when the file opens for reading and writing (exclusive), else 25.
    std::int32_t OpenForWriting();
    // Writes the changed cached nodes and closes the file.
    std::int32_t Flush();
    // Writes the changed cached nodes, then a header held back by DeferWrites, and keeps the
    // file open; 0 or 7 (a header whose nodes did not all reach the file stays unwritten).
    std::int32_t WritePending();
    // While on, header writes and the room for new slots wait for WritePending, which writes
    // the nodes before the header that counts them: a run of inserts then costs no system call
    // per insert. Off writes what is pending; 0 or 7.
    std::int32_t DeferWrites(bool on);
    // Whether DeferWrites is on.
    bool IsDeferring() const { return !headerWriteThrough; }
    // Makes the file long enough for the given number of node slots, zeros written behind its
    // end through the tree's own open file; 0, or 7 when the write failed (the file is cut
    // back to its former length) or the file cannot be opened for writing.
    std::int32_t ReserveSlots(std::int32_t slots);
    // Builds the rank table (once; counted users); 0, 6 or a failure code.
    std::int32_t BuildRanks(bool showProgress);
    // Drops one user of the rank table; the last one deletes it.
    void ReleaseRanks();
    // The in-order rank of a slot, -1 without a table or for a free slot.
    std::int32_t GetRank(std::int32_t slot) const;
    // The slot of an in-order rank, -1 without a table.
    std::int32_t GetSlotOfRank(std::int32_t rank) const;
    // Whether the file is of the current form.
    bool IsCompact() const { return compact; }

private:
    std::int32_t HeaderSize() const;
    std::uint64_t SlotOffset(std::int32_t slot) const;
    std::vector<std::uint8_t> BuildHeader() const;
    std::int32_t StoreHeader();
    std::int32_t EnsureOpen(bool write);
    bool WriteRecord(const std::uint8_t* record, std::int32_t slot);
    const std::uint8_t* PeekNode(std::int32_t slot);
    std::int32_t StoreNodeBuffer(std::int32_t slot);
    std::int32_t KeyOffset() const { return compact ? 9 : 12; }
    void EncodeNode(const TreeNode& node, std::uint8_t* record) const;
    bool DecodeNode(const std::uint8_t* record, TreeNode& node) const;
    std::int32_t CountReachable();
    void DropRanks();
    std::int32_t FlushCache();

    SString path;
    plat::File file;
    bool fileWritable = false;
    std::uint16_t keyLength;
    std::int32_t recordLength;
    KeyCompareFn compare;
    std::int32_t slotCount = 0;
    std::uint32_t magic = kMagic;
    std::int32_t freeHead = -1;
    std::int32_t extraSize = 0;
    std::int32_t keyCount = 0;
    std::vector<std::uint8_t> nodeBuffer;
    std::vector<std::uint8_t> diskHeader;
    std::unique_ptr<NodeCache> cache;
    std::unique_ptr<CompleteCache> ranks;
    std::int32_t rankUsers = 0;
    bool headerWriteThrough = true;
    bool nodeWriteThrough = false;
};
