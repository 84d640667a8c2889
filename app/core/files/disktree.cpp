/*
 * Keeps fixed-length keys in a height-balanced binary tree inside one file, where a key is
 * addressed by its slot number. AVLTree searches, inserts, deletes and walks in terms of ReadNode,
 * ViewNode and WriteNode; DiskTree supplies these from a NodeCache in front of the file, and
 * ByteKey compares. Unless the tree writes through or the cache is out of room, a changed record
 * waits in the cache until WritePending, which Flush, DeferWrites(false) and the destructor call.
 * Node writes drop the rank table, since ranks hold only for an unchanged tree. A status other
 * than kOk makes every slot invalid, so a tree that failed to open finds nothing.
 */
#include "app/core/files/disktree.h"

#include "app/core/data/byteorder.h"
#include "app/core/files/linkedfile.h"
#include "app/core/log/programlog.h"
#include "app/core/system/systeminfo.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <new>

namespace {

// Stands in a record's left link to mark a free slot, whose right link then names the next free
// slot. Child links are -1 or a slot number, so the mark cannot be taken for a child.
constexpr std::int32_t kFreeMark = -999;
// Header lengths in bytes. The longer form adds keyCount at offset 20 and extraSize at 24; the
// older one ends after the free-list head at 16.
constexpr std::int32_t kCurrentHeader = 28;
constexpr std::int32_t kOlderHeader = 20;
// The bytes a record missed in the cache is read with, the records after it included.
constexpr std::size_t kReadAheadBytes = 8192;
// Bytes of node records a tree keeps cached past a write of its changes: beyond them the cache
// starts again from the file, so that a long run of new entries takes bounded memory.
constexpr std::uint64_t kKeptNodeBytes = std::uint64_t{4} << 20;

// Bytes held by all node caches together. Store adds what it allocates and Clear subtracts it
// again, so the amounts in both must agree.
std::atomic<std::uint64_t> g_cacheMemory{0};

// Damaged-tree signals are reported through the program log; the operation goes on.
void ReportDamage(const char* text) {
    LogAdd(SString(text));
}

} // namespace

// ---- ByteKey

ByteKey::ByteKey(const std::uint8_t* data, std::uint16_t size, KeyCompareFn compareFn,
                 KeySimilarFn similarFn)
    : compare(compareFn), similar(similarFn) {
    SetBytes(data, size);
}

int ByteKey::Compare(const ByteKey& other) const {
    return CompareWith(other.GetBytes(), other.length);
}

int ByteKey::IsSimilar(const ByteKey& other) const {
    return IsSimilarTo(other.GetBytes(), other.length);
}

// Without a compare function the answer is -3, with different lengths -2. Neither is 0, so such
// keys never count as equal, and a search takes both for "smaller" and goes left.
int ByteKey::CompareWith(const std::uint8_t* bytes, std::uint16_t size) const {
    if (!compare)
        return -3;
    if (length != size)
        return -2;
    return compare(GetBytes(), bytes, length);
}

// Without a similarity function, or with different lengths, nothing is similar.
int ByteKey::IsSimilarTo(const std::uint8_t* bytes, std::uint16_t size) const {
    if (!similar || length != size)
        return 0;
    return similar(GetBytes(), bytes, length);
}

void ByteKey::SetBytes(const std::uint8_t* data, std::uint16_t size) {
    length = size;
    // Short keys stay inside the object and need no allocation; going back to a short key empties
    // the long buffer.
    if (size <= kInlineBytes) {
        // An empty key may come without bytes at all: copy_n takes a null source for 0.
        std::copy_n(data, size, inlineBytes.begin());
        longBytes.clear();
    } else {
        longBytes.assign(data, data + size);
    }
}

// ---- NodeCache

std::uint64_t NodeCache::Budget() {
    // Asked once and kept, so the limit does not move while the caches fill. It applies to all
    // trees together.
    static const std::uint64_t budget = GetUsableMemory(20);
    return budget;
}

std::uint64_t NodeCache::MemoryInUse() {
    return g_cacheMemory.load();
}

// Starts with 256 slots more than the tree has, room for new nodes before the table must grow. The
// chunk count is rounded up; the chunks themselves are made when Store first needs them.
NodeCache::NodeCache(std::int32_t length, std::int32_t slots)
    : recordLength(length), tableSlots(std::size_t(std::max(slots, 0)) + 256),
      chunks((tableSlots + kChunkEntries - 1) / kChunkEntries) {}

NodeCache::~NodeCache() {
    Clear();
}

// A record keeps its address when further pages are added, so the pointer holds until Clear.
const std::uint8_t* NodeCache::Get(std::int32_t slot) const {
    const Entry* entry = EntryOf(slot);
    return entry ? entry->record : nullptr;
}

// Gives write access to a cached record and notes it as changed. The slot enters changedSlots
// once, however often it is changed before the next write. Null means that the record is not
// cached and the caller has to take another way.
std::uint8_t* NodeCache::Change(std::int32_t slot) {
    Entry* entry = EntryOf(slot);
    if (!entry || !entry->record)
        return nullptr;
    if (!entry->changed)
        changedSlots.push_back(slot);
    entry->changed = true;
    return entry->record;
}

// Copies the record into the cache; 6 means that it was not stored, for lack of memory or budget
// or because of a bad slot. A slot that already has its record needs no new memory, so an update
// of it succeeds and no outdated copy stays behind.
std::int32_t NodeCache::Store(const std::uint8_t* record, std::int32_t slot, bool changed) {
    if (slot < 0)
        return 6;
    const auto freeBytes = [] {
        const std::uint64_t used = g_cacheMemory.load();
        // Other trees may have used the budget up, so the difference is kept from going below 0 in
        // unsigned arithmetic.
        return Budget() > used ? Budget() - used : 0;
    };
    if (std::size_t(slot) >= tableSlots) {
        const std::uint64_t room = freeBytes();
        // The table grows once per call: by 256 slots with 2048 bytes or more free, else by an
        // eighth of the free bytes, so 800 bytes give 100 slots. A slot still beyond the table is
        // refused.
        std::size_t grow = room >= 2048 ? 256 : (room >= 8 ? std::size_t(room / 8) : 0);
        if (grow == 0)
            return 6;
        tableSlots += grow;
        chunks.resize((tableSlots + kChunkEntries - 1) / kChunkEntries);
        if (std::size_t(slot) >= tableSlots)
            return 6;
    }
    std::unique_ptr<Chunk>& chunk = chunks[std::size_t(slot) / kChunkEntries];
    if (!chunk) {
        if (freeBytes() < sizeof(Chunk))
            return 6;
        // Allocation failure is an ordinary answer here, since the tree can work from the file
        // instead.
        chunk.reset(new (std::nothrow) Chunk());
        if (!chunk)
            return 6;
        g_cacheMemory += sizeof(Chunk);
    }
    Entry& entry = (*chunk)[std::size_t(slot) % kChunkEntries];
    if (!entry.record) {
        // Equal to kPageRecords means that the newest page is full or that there is no page yet;
        // both ask for a new one.
        if (lastUsed == kPageRecords) {
            const std::uint64_t pageBytes = std::uint64_t(recordLength) * kPageRecords;
            if (pageBytes < freeBytes()) {
                auto* page = new (std::nothrow) std::uint8_t[pageBytes];
                if (page) {
                    pages.emplace_back(page);
                    // The 4 extra bytes for each page are taken off again in Clear.
                    g_cacheMemory += pageBytes + 4;
                    lastUsed = 0;
                }
            }
        }
        if (pages.empty() || lastUsed == kPageRecords)
            return 6;
        entry.record = pages.back().get() + std::size_t(lastUsed++) * std::size_t(recordLength);
    }
    std::memcpy(entry.record, record, std::size_t(recordLength));
    if (changed && !entry.changed)
        changedSlots.push_back(slot);
    // A plain read that stores the record again must not cancel a change still waiting to be
    // written.
    entry.changed = entry.changed || changed;
    return 0;
}

// Drops all records, changed ones too, so the caller must have written them first unless they are
// meant to be lost. Pointers from Get and Change end here.
void NodeCache::Clear() {
    g_cacheMemory -= pages.size() * (std::uint64_t(recordLength) * kPageRecords + 4);
    pages.clear();
    lastUsed = kPageRecords;
    for (std::unique_ptr<Chunk>& chunk : chunks) {
        // Chunks that were never made were never counted.
        if (chunk)
            g_cacheMemory -= sizeof(Chunk);
        chunk.reset();
    }
    changedSlots.clear();
}

// ---- AVLTree: search

std::int32_t AVLTree::ViewNode(NodeView& view, std::int32_t slot) {
    // Builds the view from a node read whole into the member viewed, so the key pointer lasts only
    // until the next call.
    const std::int32_t rc = ReadNode(viewed, slot);
    if (rc != 0)
        return rc;
    view.left = viewed.left;
    view.right = viewed.right;
    view.key = viewed.key.GetBytes();
    view.keyLength = viewed.key.GetLength();
    return kOk;
}

// Goes down from the root comparing keys. A hit gives kOk with its slot and stored key; an exact
// miss sets outSlot to -1. A near search (exact false) that misses leaves the last key read in
// outKey and, if outSlot came in as -1, the slot of the last similar key on the path, if there was
// one. Any node that cannot be read ends the path as a miss.
std::int32_t AVLTree::Find(const ByteKey& key, ByteKey& outKey, std::int32_t& outSlot, bool exact) {
    const bool wantSimilar = outSlot == -1;
    std::int32_t similarSlot = -1;
    std::int32_t p = root;
    // The depth limit ends the search even if damaged links form a circle.
    for (int depth = 0; depth <= kMaxDepth; ++depth) {
        NodeView node;
        if (ViewNode(node, p) != 0)
            break;
        const int c = key.CompareWith(node.key, node.keyLength);
        if (c == 0) {
            outSlot = p;
            // Copied at once, because the viewed bytes last only until the next node is read.
            outKey.SetBytes(node.key, node.keyLength);
            return kOk;
        }
        if (!exact) {
            if (key.IsSimilarTo(node.key, node.keyLength))
                similarSlot = p;
            // A near search answers the key of the last node it read.
            outKey.SetBytes(node.key, node.keyLength);
        }
        p = c < 0 ? node.left : node.right;
    }
    if (exact) {
        outSlot = -1;
        return kNotFound;
    }
    if (wantSimilar && similarSlot >= 0)
        outSlot = similarSlot;
    return kNotFound;
}

std::int32_t AVLTree::ReadRecord(ByteKey& outKey, std::int32_t slot) {
    TreeNode node;
    const std::int32_t rc = ReadNode(node, slot);
    if (rc == 0)
        outKey.SetBytes(node.key.GetBytes(), node.key.GetLength());
    return rc;
}

// Replaces the key bytes in a slot only if they compare equal to the stored ones. The order of the
// tree therefore holds, while bytes the compare function ignores may change.
std::int32_t AVLTree::UpdateRecord(const ByteKey& key, std::int32_t slot) {
    TreeNode node;
    std::int32_t rc = ReadNode(node, slot);
    if (rc != 0)
        return rc;
    if (key.Compare(node.key) != 0)
        return kNotFound;
    node.key.SetBytes(key.GetBytes(), key.GetLength());
    return WriteNode(node, slot);
}

// ---- AVLTree: insertion

std::int32_t AVLTree::Insert(const ByteKey& key) {
    std::int32_t slot = -1;
    return Insert(key, slot);
}

std::int32_t AVLTree::Insert(const ByteKey& key, std::int32_t& outSlot) {
    std::int32_t slot = outSlot;
    bool added = false;
    const std::int32_t rc = Insert(key, slot, added);
    // The caller's slot changes only for a new key; one that was already there leaves outSlot
    // alone. The overload with added reports the slot in both cases.
    if (added)
        outSlot = slot;
    return rc;
}

// Adds the key unless an equal one exists, which is no error: the answer is kOk with added false
// and outSlot naming the present slot.
std::int32_t AVLTree::Insert(const ByteKey& key, std::int32_t& outSlot, bool& added) {
    added = false;
    if (status != kOk)
        return status;
    bool grew = false;
    std::int32_t top = root;
    std::int32_t rc = InsertAt(top, key, grew, outSlot, added, 0);
    // Rotations may have put another node on top. Taken over after a failure too, since nodes
    // below may already be written with their new links.
    root = top;
    const std::int32_t header = WriteHeader();
    return rc != 0 ? rc : header;
}

// Inserts below p and rebalances on the way back. p is the caller's link and changes when a new
// node or a rotation puts another slot there. grew tells the level above that this subtree became
// one level deeper; balance is the depth of the right side minus that of the left.
std::int32_t AVLTree::InsertAt(std::int32_t& p, const ByteKey& key, bool& grew,
                               std::int32_t& outSlot, bool& added, int depth) {
    if (depth > kMaxDepth)
        return kIoError;
    NodeView view;
    std::int32_t rc = ViewNode(view, p);
    // An invalid slot is the place for the new key: -1 below a leaf, or root 0 in a tree without
    // slots.
    if (rc == kNoSlot) {
        std::int32_t slot = -1;
        rc = CreateNode(key, slot);
        if (rc != 0)
            return rc;
        p = outSlot = slot;
        grew = true;
        added = true;
        return kOk;
    }
    if (rc != 0)
        return rc;
    const int c = key.CompareWith(view.key, view.keyLength);
    if (c == 0) {
        outSlot = p;
        grew = false;
        return kOk;
    }
    // Both links are read before the recursion, because the calls below reuse the memory the
    // view's key points to.
    const std::int32_t below = c < 0 ? view.left : view.right;
    std::int32_t child = below;
    rc = InsertAt(child, key, grew, outSlot, added, depth + 1);
    if (rc != 0)
        return rc;
    // Most nodes on the way down stay as they are: only a changed link or a grown subtree
    // reads the node whole to write it.
    if (child == below && !grew)
        return kOk;
    TreeNode node;
    if ((rc = ReadNode(node, p)) != 0)
        return rc;
    // The side comes from the first comparison; the key need not be compared again.
    std::int32_t& childRef = c < 0 ? node.left : node.right;
    if (child != childRef) {
        childRef = child;
        // Written now because, without growth, nothing below writes this node again; the later
        // steps then add the new balance.
        WriteNode(node, p);
    }
    if (!grew)
        return kOk;
    const int side = c < 0 ? -1 : 1;
    // The shallower side caught up, as when a left growth meets balance 1: the depth stays the
    // same and the levels above need no change.
    if (node.balance == -side) {
        node.balance = 0;
        grew = false;
        return WriteNode(node, p);
    }
    // An even node now leans to the grown side and is one level deeper, so grew stays true for the
    // level above.
    if (node.balance == 0) {
        node.balance = side;
        return WriteNode(node, p);
    }
    // The side was already deeper, so a rotation is due. It brings the subtree back to its depth
    // before the insertion, and nothing further up changes.
    grew = false;
    return c < 0 ? RotateAfterLeftGrowth(p, node) : RotateAfterRightGrowth(p, node);
}

// Repairs a node whose left side became two levels deeper. If the left child leans left, it moves
// up: keys C, B, A in a chain become B over A and C. If it leans right, its right child moves up
// between the two. p then names the new top. Nodes are read before any is written, so a failed
// read leaves the records alone.
std::int32_t AVLTree::RotateAfterLeftGrowth(std::int32_t& p, TreeNode& node) {
    const std::int32_t nodeSlot = p;
    const std::int32_t leftSlot = node.left;
    TreeNode left;
    if (std::int32_t rc = ReadNode(left, leftSlot))
        return rc;
    if (left.balance == -1) {
        node.left = left.right;
        left.right = nodeSlot;
        node.balance = 0;
        left.balance = 0;
        WriteNode(node, nodeSlot);
        p = leftSlot;
        return WriteNode(left, leftSlot);
    }
    const std::int32_t midSlot = left.right;
    TreeNode mid;
    if (std::int32_t rc = ReadNode(mid, midSlot))
        return rc;
    left.right = mid.left;
    mid.left = leftSlot;
    node.left = mid.right;
    mid.right = nodeSlot;
    // The raised node's children are shared out. If its left side was deeper (-1), node receives
    // the shallower right part and leans right with 1, while left is even; with 1 it is the
    // reverse, and a new leaf with 0 leaves both even.
    node.balance = mid.balance == -1 ? 1 : 0;
    left.balance = mid.balance == 1 ? -1 : 0;
    mid.balance = 0;
    WriteNode(left, leftSlot);
    WriteNode(node, nodeSlot);
    p = midSlot;
    return WriteNode(mid, midSlot);
}

// Mirror image of RotateAfterLeftGrowth, for a right side that became two levels deeper: A, B, C
// in a chain become B over A and C.
std::int32_t AVLTree::RotateAfterRightGrowth(std::int32_t& p, TreeNode& node) {
    const std::int32_t nodeSlot = p;
    const std::int32_t rightSlot = node.right;
    TreeNode right;
    if (std::int32_t rc = ReadNode(right, rightSlot))
        return rc;
    if (right.balance == 1) {
        node.right = right.left;
        right.left = nodeSlot;
        node.balance = 0;
        right.balance = 0;
        WriteNode(node, nodeSlot);
        p = rightSlot;
        return WriteNode(right, rightSlot);
    }
    const std::int32_t midSlot = right.left;
    TreeNode mid;
    if (std::int32_t rc = ReadNode(mid, midSlot))
        return rc;
    right.left = mid.right;
    mid.right = rightSlot;
    node.right = mid.left;
    mid.left = nodeSlot;
    // If the raised node leaned right, node gets its shallower left part and leans left; if it
    // leaned left, the right child gets the shallower part and leans right.
    node.balance = mid.balance == 1 ? -1 : 0;
    right.balance = mid.balance == -1 ? 1 : 0;
    mid.balance = 0;
    WriteNode(right, rightSlot);
    WriteNode(node, nodeSlot);
    p = midSlot;
    return WriteNode(mid, midSlot);
}

// ---- AVLTree: deletion

std::int32_t AVLTree::Delete(const ByteKey& key) {
    if (!deletionAllowed)
        return kNoDelete;
    ByteKey found;
    std::int32_t slot = 0;
    // Searching first keeps a missing key from touching any node or being reported as damage by
    // DeleteAt.
    if (Find(key, found, slot, true) != kOk)
        return kNotFound;
    bool shrank = false;
    bool moved = false;
    std::int32_t removed = -1;
    std::int32_t foundSlot = -1;
    std::int32_t top = root;
    std::int32_t rc = DeleteAt(top, key, shrank, removed, foundSlot, moved, 0);
    root = top;
    const std::int32_t header = WriteHeader();
    if (rc != 0)
        return rc;
    // Runs after the new root is set, because it compares the found slot with root and looks for
    // its parent in the finished tree.
    rc = KeepSlotsAfterDelete(foundSlot, removed, moved);
    return rc != 0 ? rc : header;
}

// Takes the key out below p and rebalances on the way back; shrank tells the level above that this
// subtree lost a level. found receives the slot of the deleted key, removed the slot that fell out
// of the tree. The two differ when moved is set. No slot is freed yet.
std::int32_t AVLTree::DeleteAt(std::int32_t& p, const ByteKey& key, bool& shrank,
                               std::int32_t& removed, std::int32_t& found, bool& moved, int depth) {
    TreeNode node;
    std::int32_t rc = depth > kMaxDepth ? kNoSlot : ReadNode(node, p);
    if (rc == kNoSlot) {
        ReportDamage("AVLdel");
        return kNoSlot;
    }
    if (rc != 0)
        return rc;
    const int c = key.Compare(node.key);
    if (c != 0) {
        std::int32_t& childRef = c < 0 ? node.left : node.right;
        std::int32_t child = childRef;
        rc = DeleteAt(child, key, shrank, removed, found, moved, depth + 1);
        if (rc != 0)
            return rc;
        childRef = child;
        // Stored before balancing, because without a loss of depth no later step writes this node.
        WriteNode(node, p);
        if (!shrank)
            return kOk;
        return c < 0 ? BalanceLeftShrunk(p, node, shrank) : BalanceRightShrunk(p, node, shrank);
    }
    found = p;
    // With at most one child, that child (or -1) simply takes the node's place in the link above.
    if (node.right == -1 || node.left == -1) {
        removed = p;
        p = node.right == -1 ? node.left : node.right;
        shrank = true;
        moved = false;
        return kOk;
    }
    // With two children the next smaller key, the rightmost one of the left subtree, moves into
    // this node, which keeps the order. The node it came from has no right child and is easy to
    // unlink.
    std::int32_t child = node.left;
    rc = DeleteRightmost(child, node, shrank, removed, depth + 1);
    if (rc != 0)
        return rc;
    node.left = child;
    moved = true;
    WriteNode(node, p);
    return shrank ? BalanceLeftShrunk(p, node, shrank) : kOk;
}

// Follows the right links below q to the last node, copies its key into target and unlinks it, its
// left child taking its place. Each level on the way back is rebalanced as after any loss on the
// right.
std::int32_t AVLTree::DeleteRightmost(std::int32_t& q, TreeNode& target, bool& shrank,
                                      std::int32_t& removed, int depth) {
    TreeNode node;
    if (depth > kMaxDepth)
        return kIoError;
    if (std::int32_t rc = ReadNode(node, q))
        return rc;
    if (node.right == -1) {
        target.key.SetBytes(node.key.GetBytes(), node.key.GetLength());
        removed = q;
        q = node.left;
        shrank = true;
        return kOk;
    }
    std::int32_t child = node.right;
    if (std::int32_t rc = DeleteRightmost(child, target, shrank, removed, depth + 1))
        return rc;
    node.right = child;
    WriteNode(node, q);
    return shrank ? BalanceRightShrunk(q, node, shrank) : kOk;
}

// Restores the balance after the left subtree lost a level. shrank comes in true and stays true if
// this subtree as a whole became shallower; it is set to false once the depth is unchanged, which
// ends the work for the levels above.
std::int32_t AVLTree::BalanceLeftShrunk(std::int32_t& p, TreeNode& node, bool& shrank) {
    const std::int32_t nodeSlot = p;
    // The deeper side shrank, so both are even now and the whole subtree is one level shallower.
    if (node.balance == -1) {
        node.balance = 0;
        return WriteNode(node, nodeSlot);
    }
    // The untouched right side still gives the same depth; the node only leans right now.
    if (node.balance == 0) {
        node.balance = 1;
        shrank = false;
        return WriteNode(node, nodeSlot);
    }
    const std::int32_t rightSlot = node.right;
    TreeNode right;
    if (std::int32_t rc = ReadNode(right, rightSlot))
        return rc;
    if (right.balance >= 0) {
        node.right = right.left;
        right.left = nodeSlot;
        // An even right child keeps the depth. With depths 1 on the left and 2 and 2 below the
        // right child, node ends with 1 and 2 (balance 1), and the new top with 3 and 2 (balance
        // -1): 4 levels as before.
        if (right.balance == 0) {
            node.balance = 1;
            right.balance = -1;
            shrank = false;
        } else {
            node.balance = right.balance = 0;
        }
        WriteNode(node, nodeSlot);
        p = rightSlot;
        return WriteNode(right, rightSlot);
    }
    // The right child leans left, so its left child moves up over both. This always costs a level,
    // and shrank stays true.
    const std::int32_t midSlot = right.left;
    TreeNode mid;
    if (std::int32_t rc = ReadNode(mid, midSlot))
        return rc;
    right.left = mid.right;
    mid.right = rightSlot;
    node.right = mid.left;
    mid.left = nodeSlot;
    node.balance = mid.balance == 1 ? -1 : 0;
    right.balance = mid.balance == -1 ? 1 : 0;
    mid.balance = 0;
    WriteNode(node, nodeSlot);
    WriteNode(right, rightSlot);
    p = midSlot;
    return WriteNode(mid, midSlot);
}

// Mirror image of BalanceLeftShrunk, for a right subtree that lost a level.
std::int32_t AVLTree::BalanceRightShrunk(std::int32_t& p, TreeNode& node, bool& shrank) {
    const std::int32_t nodeSlot = p;
    if (node.balance == 1) {
        node.balance = 0;
        return WriteNode(node, nodeSlot);
    }
    if (node.balance == 0) {
        node.balance = -1;
        shrank = false;
        return WriteNode(node, nodeSlot);
    }
    const std::int32_t leftSlot = node.left;
    TreeNode left;
    if (std::int32_t rc = ReadNode(left, leftSlot))
        return rc;
    // A left child leaning left, or even, is raised by a single rotation; only the even one keeps
    // the depth and ends the rebalancing.
    if (left.balance <= 0) {
        node.left = left.right;
        left.right = nodeSlot;
        if (left.balance == 0) {
            node.balance = -1;
            left.balance = 1;
            shrank = false;
        } else {
            node.balance = left.balance = 0;
        }
        WriteNode(node, nodeSlot);
        p = leftSlot;
        return WriteNode(left, leftSlot);
    }
    const std::int32_t midSlot = left.right;
    TreeNode mid;
    if (std::int32_t rc = ReadNode(mid, midSlot))
        return rc;
    left.right = mid.left;
    mid.left = leftSlot;
    node.left = mid.right;
    mid.right = nodeSlot;
    node.balance = mid.balance == -1 ? 1 : 0;
    left.balance = mid.balance == 1 ? -1 : 0;
    mid.balance = 0;
    WriteNode(node, nodeSlot);
    WriteNode(left, leftSlot);
    p = midSlot;
    return WriteNode(mid, midSlot);
}

// After a key moved from slot R into slot F (the deleted key's slot), F's record goes back
// to R, so that every remaining key keeps its slot; F is freed.
std::int32_t AVLTree::KeepSlotsAfterDelete(std::int32_t found, std::int32_t removed, bool moved) {
    // Nothing moved, so the slot that fell out of the tree is the deleted key's own and can be
    // freed directly.
    if (!moved)
        return removed >= 0 ? FreeNode(removed) : kOk;
    TreeNode node;
    if (std::int32_t rc = ReadNode(node, found))
        return rc;
    // Example: key 50 in slot 3 is deleted and its predecessor 40 came from slot 7. Slot 3 now
    // holds 40 with the right links; that record goes back to slot 7, the link to 3 is turned to
    // 7, and slot 3 is freed.
    if (std::int32_t rc = WriteNode(node, removed))
        return rc;
    if (found == root) {
        root = removed;
        WriteHeader();
    } else {
        // Nodes store no parent, so the slots are searched one after another; this makes such a
        // deletion cost time in proportion to the slot count.
        const std::int32_t parentSlot = FindParent(found);
        TreeNode parent;
        if (parentSlot >= 0 && ReadNode(parent, parentSlot) == 0) {
            if (parent.left == found)
                parent.left = removed;
            else if (parent.right == found)
                parent.right = removed;
            else
                ReportDamage("Incons");
            WriteNode(parent, parentSlot);
        } else {
            ReportDamage("Incons");
        }
    }
    return FreeNode(found);
}

// ---- AVLTree: ordered walks

struct AVLTree::Walk {
    // What one walk looks for and what it has found. low and high are set together or not at all;
    // match goes with probe.
    const ByteKey* low = nullptr;
    const ByteKey* high = nullptr;
    const ByteKey* probe = nullptr;
    KeyMatchFn match = nullptr;
    std::vector<std::int32_t>* slots = nullptr;
    const Link* visitLink = nullptr;
    std::int32_t count = 0;
    std::int64_t visits = 0;
    // The visitor's answer; anything but 0 ends the walk.
    long stop = 0;
};

// Visits the subtree in key order: left side, node, right side. The node is a copy of its own at
// each level, so it survives the reads of the levels below. With a range, sides that cannot hold
// keys within it are skipped.
std::int32_t AVLTree::InOrder(std::int32_t slot, Walk& walk, int depth) {
    TreeNode node;
    // A walk visits every node once; more visits or deeper paths mean a damaged file.
    if (depth > kMaxDepth || ++walk.visits > std::int64_t(GetSlotCount()))
        return kIoError;
    if (std::int32_t rc = ReadNode(node, slot))
        return rc;
    const bool ranged = walk.low != nullptr;
    // Without a range these values let the walk enter both sides.
    const int cl = ranged ? walk.low->Compare(node.key) : -1;
    const int ch = ranged ? walk.high->Compare(node.key) : 1;
    // Only if low is smaller than this key can the left side hold keys of the range; at equality
    // it cannot, because a key is stored once.
    if (cl < 0 && node.left != -1)
        if (std::int32_t rc = InOrder(node.left, walk, depth + 1))
            return rc;
    // The visitor stopped somewhere on the left; each level returns here without going on.
    if (walk.stop != 0)
        return kOk;
    bool hit = ranged ? (cl <= 0 && ch >= 0) : true;
    // The match function decides alone, by answering 0.
    if (walk.match)
        hit = walk.match(walk.probe->GetBytes(), node.key.GetBytes(), node.key.GetLength()) == 0;
    if (hit) {
        ++walk.count;
        if (walk.slots)
            walk.slots->push_back(slot);
        if (walk.visitLink) {
            // The key pointer belongs to this level's copy and ends with the call; a visitor that
            // wants the key later has to copy it.
            Visit visit{slot, node.key.GetBytes()};
            walk.stop = walk.visitLink->Call(&visit);
            if (walk.stop != 0)
                return kOk;
        }
    }
    if (ch > 0 && node.right != -1)
        return InOrder(node.right, walk, depth + 1);
    return kOk;
}

// Counts the keys from low to high, both included; an empty tree gives 0. After a read failure the
// answer is what was counted until then.
std::int32_t AVLTree::CountRange(const ByteKey& low, const ByteKey& high) {
    Walk walk;
    walk.low = &low;
    walk.high = &high;
    if (IsBadSlot(root) || InOrder(root, walk, 0) != 0)
        return IsBadSlot(root) ? 0 : walk.count;
    return walk.count;
}

// Appends the slots of the keys from low to high in key order; slots already in the vector stay.
std::int32_t AVLTree::CollectRange(const ByteKey& low, const ByteKey& high,
                                   std::vector<std::int32_t>& slots) {
    Walk walk;
    walk.low = &low;
    walk.high = &high;
    walk.slots = &slots;
    return IsBadSlot(root) ? kOk : InOrder(root, walk, 0);
}

// Tests every key, since the match need not follow the tree's order. slots may be null when only
// the count is wanted.
std::int32_t AVLTree::CollectMatching(const ByteKey& probe, KeyMatchFn match,
                                      std::vector<std::int32_t>* slots) {
    Walk walk;
    walk.probe = &probe;
    walk.match = match;
    walk.slots = slots;
    if (!IsBadSlot(root))
        InOrder(root, walk, 0);
    return walk.count;
}

// Calls the link for each key in order and answers the value that stopped the walk, or 0 if none
// did.
long AVLTree::ForEach(const Link& visitLink) {
    link = visitLink;
    Walk walk;
    walk.visitLink = &link;
    if (!IsBadSlot(root))
        InOrder(root, walk, 0);
    return walk.stop;
}

// ---- DiskTree: file and header

DiskTree::DiskTree(const SString& filePath, std::uint16_t length, KeyCompareFn compareFn,
                   bool create)
    : path(filePath), keyLength(length), recordLength(9 + length), compare(compareFn) {
    // Sized for the current record form of 4 + 4 + 1 bytes before the key; ReadHeader makes it
    // larger for the older form.
    nodeBuffer.assign(std::size_t(recordLength) + 100, 0);
    const std::uint16_t rights = plat::GetFileAccessRights(path.GetStr());
    if (rights != plat::FILE_RIGHTS_NONE) {
        // An existing file is opened for reading and kept, even when create is set; create matters
        // only if there is none.
        status = EnsureOpen(false) != 0 ? 11 : ReadHeader();
    } else if (!create) {
        status = 10;
    } else if (!file.Open(path.GetStr(), true, plat::FileShare::None,
                          plat::FileCreation::CreateAlways)) {
        status = 11;
    } else {
        fileWritable = true;
        root = 0;
        status = WriteHeader();
    }
    // A link to a file that is no index (the user's own file, most likely) is named.
    if (status != kOk && status != 10)
        ReportLinkedFileRefused(path);
    // ReadHeader has already made the cache for the older form, whose records are longer.
    if (!cache)
        cache = std::make_unique<NodeCache>(recordLength, slotCount);
}

DiskTree::~DiskTree() {
    // Must come before the file closes. A tree that failed to open writes nothing.
    if (status == kOk)
        WritePending();
    file.Close();
    cache.reset();
    ranks.reset();
    status = kDestroyed;
}

// Opens the file when needed; 0 means ready. A handle open for writing also serves reads, while
// one for reading is closed and opened again for a write. Writing excludes other openers, reading
// lets them read.
std::int32_t DiskTree::EnsureOpen(bool write) {
    if (file.IsOpen() && (fileWritable || !write))
        return 0;
    file.Close();
    fileWritable = write;
    const auto share = write ? plat::FileShare::None : plat::FileShare::Read;
    if (file.Open(path.GetStr(), write, share, plat::FileCreation::OpenExisting))
        return 0;
    if (write)
        ReportLinkedFileRefused(path);
    return kNotWritable;
}

std::int32_t DiskTree::HeaderSize() const {
    return compact ? kCurrentHeader + extraSize : kOlderHeader;
}

std::uint64_t DiskTree::SlotOffset(std::int32_t slot) const {
    // Calculated in 64 bits, so large files do not overflow: with a 28-byte header and 25-byte
    // records, slot 10 lies at 278.
    return std::uint64_t(HeaderSize()) +
           std::uint64_t(std::uint32_t(slot)) * std::uint64_t(recordLength);
}

// Lays the header out as it goes to the file. WritePending compares the result with diskHeader to
// see whether anything changed.
std::vector<std::uint8_t> DiskTree::BuildHeader() const {
    std::vector<std::uint8_t> header(compact ? kCurrentHeader : kOlderHeader, 0);
    byteorder::PutLE32(&header[0], std::uint32_t(slotCount));
    byteorder::PutLE32(&header[4], std::uint32_t(root));
    byteorder::PutLE32(&header[8], magic);
    byteorder::PutLE16(&header[12], keyLength);
    byteorder::PutLE32(&header[16], std::uint32_t(freeHead));
    if (compact) {
        byteorder::PutLE32(&header[20], std::uint32_t(keyCount));
        byteorder::PutLE32(&header[24], std::uint32_t(extraSize));
    }
    return header;
}

// A copy of the key in a slot, or nothing if the slot is invalid, unreadable or free.
std::optional<std::vector<std::uint8_t>> DiskTree::GetRecord(std::int32_t slot) {
    TreeNode node;
    if (ReadNode(node, slot) != 0 || node.left == kFreeMark)
        return std::nullopt;
    return std::vector<std::uint8_t>(node.key.GetBytes(),
                                     node.key.GetBytes() + node.key.GetLength());
}

// Reads the header into local values and takes them over only when they fit the file, so a refused
// header leaves the counts as they were.
std::int32_t DiskTree::ReadHeader() {
    if (EnsureOpen(false) != 0)
        return kIoError;
    std::uint8_t header[kCurrentHeader];
    if (file.ReadAt(header, kOlderHeader, 0) != kOlderHeader)
        return kIoError;
    // The mark at offset 8 decides the form. The first 20 bytes are enough to see it, and a file
    // of the older form may be no longer than that.
    compact = byteorder::GetLE32(header + 8) == kMagic;
    if (compact && file.ReadAt(header, kCurrentHeader, 0) != kCurrentHeader)
        return kIoError;
    const auto slots = std::int32_t(byteorder::GetLE32(header));
    const auto top = std::int32_t(byteorder::GetLE32(header + 4));
    const auto head = std::int32_t(byteorder::GetLE32(header + 16));
    const std::uint16_t storedKeyLength = byteorder::GetLE16(header + 12);
    const std::int32_t extra = compact ? std::int32_t(byteorder::GetLE32(header + 24)) : 0;
    const std::int64_t fileSize = file.Size();
    if (!compact) {
        recordLength = 12 + keyLength;
        // The older form stores no key length field of its own worth trusting.
    } else if (storedKeyLength != keyLength) {
        return kIoError;
    }
    // Counts that the file cannot hold mark a damaged header.
    if (slots < 0 || extra < 0 || extra > fileSize || (slots > 0 && (top < -1 || top >= slots)) ||
        head < -1 || head >= std::max(slots, 0) ||
        (compact ? kCurrentHeader + std::int64_t(extra) : kOlderHeader) +
                std::int64_t(slots) * recordLength >
            fileSize)
        return kIoError;
    slotCount = slots;
    root = top;
    magic = byteorder::GetLE32(header + 8);
    freeHead = head;
    extraSize = extra;
    keyCount = compact ? std::int32_t(byteorder::GetLE32(header + 20)) : 0;
    diskHeader = BuildHeader();
    if (!compact) {
        if (fileSize <= std::int64_t(keyLength) * root)
            return kNoMemory;
        // Older records have 12 bytes before the key instead of 9, 28 instead of 25 with a 16-byte
        // key. Buffer and cache must have that size before the count below reads nodes.
        nodeBuffer.assign(std::size_t(recordLength) + 100, 0);
        cache = std::make_unique<NodeCache>(recordLength, slotCount);
        // The older header has no key count, so the tree is walked to get it.
        keyCount = CountReachable();
        diskHeader = BuildHeader();
    }
    return kOk;
}

// Stores the header at once, or does nothing while writes are deferred; WritePending then finds
// the difference and stores it.
std::int32_t DiskTree::WriteHeader() {
    if (status != kOk)
        return kIoError;
    return headerWriteThrough ? StoreHeader() : kOk;
}

std::int32_t DiskTree::StoreHeader() {
    std::vector<std::uint8_t> header = BuildHeader();
    if (EnsureOpen(true) != 0 ||
        file.WriteAt(header.data(), header.size(), 0) != std::int64_t(header.size()))
        return kIoError;
    // Remembered only after a complete write, so a failed one is tried again by the next
    // WritePending.
    diskHeader = std::move(header);
    return kOk;
}

// Empties the tree by resetting the header; the file keeps its length. Changed records in the
// cache are dropped on purpose, as their slots no longer exist.
std::int32_t DiskTree::Clear() {
    slotCount = 0;
    freeHead = -1;
    root = 0;
    DropRanks();
    if (cache)
        cache->Clear();
    return WriteHeader();
}

std::int32_t DiskTree::SetRoot(std::int32_t slot) {
    root = slot;
    DropRanks();
    return WriteHeader();
}

// The count is the caller's to keep: inserting and deleting here do not change it.
void DiskTree::SetKeyCount(std::int32_t n) {
    keyCount = n;
    WriteHeader();
    DropRanks();
}

// Counts the free slots along their chain and subtracts them: 10 slots with 3 free give 7. The
// limit on the loop ends it if a damaged chain runs in a circle.
std::int32_t DiskTree::GetLiveCount() {
    std::int32_t freeSlots = 0;
    TreeNode node;
    for (std::int32_t slot = freeHead; slot != -1 && freeSlots < slotCount; ++freeSlots) {
        if (ReadNode(node, slot) != 0)
            break;
        slot = node.right;
    }
    return slotCount - freeSlots;
}

bool DiskTree::IsBadSlot(std::int32_t slot) const {
    return slot < 0 || slot >= slotCount || status != kOk;
}

// Writes the node in the file's form. A shorter key is filled up with zeros and a longer one is
// cut, so the record has a fixed length and no leftovers from the buffer.
void DiskTree::EncodeNode(const TreeNode& node, std::uint8_t* record) const {
    byteorder::PutLE32(record, std::uint32_t(node.left));
    byteorder::PutLE32(record + 4, std::uint32_t(node.right));
    std::int32_t keyAt = 9;
    if (compact) {
        record[8] = static_cast<std::uint8_t>(node.balance);
    } else {
        byteorder::PutLE32(record + 8, std::uint32_t(node.balance));
        keyAt = 12;
    }
    std::memset(record + keyAt, 0, keyLength);
    // An empty key may have no bytes at all: copy_n takes a null source with a count of 0.
    std::copy_n(node.key.GetBytes(), std::min<std::size_t>(keyLength, node.key.GetLength()),
                record + keyAt);
}

bool DiskTree::DecodeNode(const std::uint8_t* record, TreeNode& node) const {
    node.left = std::int32_t(byteorder::GetLE32(record));
    node.right = std::int32_t(byteorder::GetLE32(record + 4));
    // The single byte is signed, so that 255 reads as -1.
    node.balance = compact ? std::int32_t(static_cast<std::int8_t>(record[8]))
                           : std::int32_t(byteorder::GetLE32(record + 8));
    node.key.SetBytes(record + KeyOffset(), keyLength);
    node.key.SetFunctions(compare, nullptr);
    // A balance outside -1 to 1 shows damage. Free records are accepted, and callers that care
    // must look for the mark themselves.
    return node.left == kFreeMark || (node.balance >= -1 && node.balance <= 1);
}

// The stored record of a valid slot, from the node cache or else read from the file into it;
// null when the read fails.
const std::uint8_t* DiskTree::PeekNode(std::int32_t slot) {
    // The answer points into the cache or the node buffer and may be overwritten by the next read
    // or write of a node.
    if (const std::uint8_t* record = cache->Get(slot))
        return record;
    if (EnsureOpen(false) != 0)
        return nullptr;
    // The records after a missed one come along in the same read, and those the cache lacks are
    // kept: a walk through the items (the headers of a database's games) would otherwise read
    // every record by a call of its own. A record the cache holds may be newer than the file's.
    const auto length = std::size_t(recordLength);
    const std::size_t fit =
        std::min<std::size_t>(kReadAheadBytes / length, std::size_t(std::max(slotCount - slot, 1)));
    // Records over 4096 bytes, and the last slot, are read singly. Records of 25 bytes come up to
    // 327 at a time.
    if (fit <= 1) {
        if (file.ReadAt(nodeBuffer.data(), length, SlotOffset(slot)) != recordLength)
            return nullptr;
        cache->Store(nodeBuffer.data(), slot, false);
        return nodeBuffer.data();
    }
    std::array<std::uint8_t, kReadAheadBytes> window;
    const std::int64_t read = file.ReadAt(window.data(), fit * length, SlotOffset(slot));
    if (read < recordLength)
        return nullptr;
    // The wanted record is answered from the node buffer, so it is available even if the cache
    // refuses it.
    std::memcpy(nodeBuffer.data(), window.data(), length);
    cache->Store(nodeBuffer.data(), slot, false);
    // A read that ends early counts only its whole records.
    for (std::size_t i = 1; i < std::size_t(read) / length; ++i) {
        const auto next = slot + std::int32_t(i);
        if (cache->Get(next) == nullptr)
            cache->Store(window.data() + i * length, next, false);
    }
    return nodeBuffer.data();
}

// Decodes into a node of the caller's own, which stays good across further reads.
std::int32_t DiskTree::ReadNode(TreeNode& node, std::int32_t slot) {
    if (IsBadSlot(slot))
        return kNoSlot;
    const std::uint8_t* record = PeekNode(slot);
    if (!record)
        return kIoError;
    return DecodeNode(record, node) ? kOk : kIoError;
}

// Like ReadNode but without copying the key, for searches that look at many nodes. The key pointer
// has the short life of PeekNode's answer.
std::int32_t DiskTree::ViewNode(NodeView& view, std::int32_t slot) {
    if (IsBadSlot(slot))
        return kNoSlot;
    const std::uint8_t* record = PeekNode(slot);
    if (!record)
        return kIoError;
    view.left = std::int32_t(byteorder::GetLE32(record));
    view.right = std::int32_t(byteorder::GetLE32(record + 4));
    const std::int32_t balance = compact ? std::int32_t(static_cast<std::int8_t>(record[8]))
                                         : std::int32_t(byteorder::GetLE32(record + 8));
    view.key = record + KeyOffset();
    view.keyLength = keyLength;
    return view.left == kFreeMark || (balance >= -1 && balance <= 1) ? kOk : kIoError;
}

// Null for a free slot too, so a leftover record is not taken for a key.
const std::uint8_t* DiskTree::PeekKey(std::int32_t slot) {
    NodeView view;
    return ViewNode(view, slot) == kOk && view.left != kFreeMark ? view.key : nullptr;
}

// Calls visit for each used slot in slot order, not key order, reading the file in large pieces
// without filling the cache. The key pointer holds only during the call.
std::int32_t
DiskTree::ForEachUsedSlot(const std::function<void(std::int32_t, const std::uint8_t*)>& visit) {
    if (status != kOk || slotCount <= 0)
        return status != kOk ? kIoError : kOk;
    if (EnsureOpen(false) != 0)
        return kIoError;
    constexpr std::size_t kPieceBytes = std::size_t{256} << 10;
    const auto length = std::size_t(recordLength);
    // 256 KB hold 10485 records of 25 bytes; a record longer than that is read alone.
    const auto perPiece = std::int32_t(std::max<std::size_t>(kPieceBytes / length, 1));
    std::vector<std::uint8_t> piece(std::size_t(perPiece) * length);
    for (std::int32_t first = 0; first < slotCount; first += perPiece) {
        const std::int32_t count = std::min(perPiece, slotCount - first);
        const std::int64_t read =
            file.ReadAt(piece.data(), std::size_t(count) * length, SlotOffset(first));
        // Slots beyond the file's end are new ones that only the cache holds yet.
        const auto inFile = read < 0 ? std::int32_t(0) : std::int32_t(std::size_t(read) / length);
        for (std::int32_t i = 0; i < count; ++i) {
            // The cached record wins, as it may carry a change the file does not have yet.
            const std::uint8_t* record = cache->Get(first + i);
            if (record == nullptr && i >= inFile)
                return kIoError;
            if (record == nullptr)
                record = piece.data() + std::size_t(i) * length;
            const auto left = std::int32_t(byteorder::GetLE32(record));
            const std::int32_t balance = compact ? std::int32_t(static_cast<std::int8_t>(record[8]))
                                                 : std::int32_t(byteorder::GetLE32(record + 8));
            if (left == kFreeMark)
                continue;
            if (balance < -1 || balance > 1)
                return kIoError;
            visit(first + i, record + KeyOffset());
        }
    }
    return kOk;
}

// Overwrites the key in a slot and leaves the links alone. No order is checked, so the new key
// must belong at the same place in the tree.
std::int32_t DiskTree::ReplaceKey(std::int32_t slot, const std::uint8_t* key) {
    if (IsBadSlot(slot))
        return kBeyondSlots;
    DropRanks();
    // A cached record takes the key in place; it reaches the file with the other changes.
    if (std::uint8_t* cached = nodeWriteThrough ? nullptr : cache->Change(slot)) {
        std::memcpy(cached + KeyOffset(), key, keyLength);
        return kOk;
    }
    const std::uint8_t* record = PeekNode(slot);
    if (!record)
        return kIoError;
    // The record may be the node buffer itself when the cache had no room for it.
    if (record != nodeBuffer.data())
        std::memcpy(nodeBuffer.data(), record, std::size_t(recordLength));
    std::memcpy(nodeBuffer.data() + KeyOffset(), key, keyLength);
    return StoreNodeBuffer(slot);
}

bool DiskTree::WriteRecord(const std::uint8_t* record, std::int32_t slot) {
    return EnsureOpen(true) == 0 &&
           file.WriteAt(record, std::size_t(recordLength), SlotOffset(slot)) == recordLength;
}

// Encodes into the node buffer, which ends any pointer into it that PeekNode gave out.
std::int32_t DiskTree::WriteNode(const TreeNode& node, std::int32_t slot) {
    DropRanks();
    if (slot < 0 || slot >= slotCount || status != kOk)
        return kBeyondSlots;
    EncodeNode(node, nodeBuffer.data());
    return StoreNodeBuffer(slot);
}

// Puts the record in the node buffer into the cache as changed, or straight into the file when
// the tree writes through or the cache has no room; 0 or 7.
std::int32_t DiskTree::StoreNodeBuffer(std::int32_t slot) {
    // Writing through keeps a cached copy as well, but not marked as changed, because the file
    // gets the record right away.
    const bool cached = cache->Store(nodeBuffer.data(), slot, !nodeWriteThrough) == 0;
    if ((nodeWriteThrough || !cached) && !WriteRecord(nodeBuffer.data(), slot))
        return kIoError;
    return kOk;
}

// Takes the head of the free list, else a new slot at the end. The new slot is counted at once
// because WriteNode refuses slots beyond slotCount.
std::int32_t DiskTree::AllocSlot() {
    TreeNode node;
    if (freeHead != -1 && ReadNode(node, freeHead) == 0 && node.left == kFreeMark) {
        const std::int32_t slot = freeHead;
        // The next link is followed only if it is -1 or a valid slot other than this one;
        // otherwise the list ends here.
        freeHead =
            (node.right >= -1 && node.right < slotCount && node.right != slot) ? node.right : -1;
        WriteHeader();
        return slot;
    }
    freeHead = -1; // a damaged free list is dropped rather than followed
    return slotCount++;
}

std::int32_t DiskTree::CreateNode(const ByteKey& key, std::int32_t& slot) {
    slot = AllocSlot();
    TreeNode node;
    // The links and the balance keep the values a fresh TreeNode starts with.
    node.key = key;
    return WriteNode(node, slot);
}

// Puts the slot at the head of the free list. Freeing 5 and then 9 chains 9 to 5, and the next new
// key gets 9.
std::int32_t DiskTree::FreeNode(std::int32_t slot) {
    TreeNode node;
    node.left = kFreeMark;
    node.right = freeHead;
    // An empty key, so the encoded record has only zeros where the old key was.
    node.key.SetBytes(nodeBuffer.data(), 0);
    std::int32_t rc = WriteNode(node, slot);
    freeHead = slot;
    const std::int32_t header = WriteHeader();
    return rc != 0 ? rc : header;
}

// Free slots are passed over, because their right link names the next free slot and could look
// like a child.
std::int32_t DiskTree::FindParent(std::int32_t slot) {
    TreeNode node;
    for (std::int32_t s = 0; s < slotCount; ++s)
        if (ReadNode(node, s) == 0 && node.left != kFreeMark &&
            (node.left == slot || node.right == slot))
            return s;
    return -1;
}

std::int32_t DiskTree::OpenForWriting() {
    return EnsureOpen(true) == 0 ? kOk : kNotWritable;
}

std::int32_t DiskTree::FlushCache() {
    std::int32_t rc = kOk;
    // Neighbouring changed records go out in one write: an append run adds its new entries in
    // consecutive slots.
    cache->TakeChangedRuns(
        [&](std::int32_t first, std::int32_t count, const std::uint8_t* records) {
            const std::size_t length = std::size_t(count) * std::size_t(recordLength);
            if (EnsureOpen(true) == 0 &&
                file.WriteAt(records, length, SlotOffset(first)) == std::int64_t(length))
                return true;
            // Remembered for the answer, since a run that did not reach the file must make the
            // flush fail.
            rc = kIoError;
            return false;
        });
    return rc;
}

// Writes what is pending and lets go of the file, which others can then open; the next access
// through EnsureOpen opens it again.
std::int32_t DiskTree::Flush() {
    DropRanks();
    const std::int32_t rc = WritePending();
    file.Close();
    return rc;
}

std::int32_t DiskTree::WritePending() {
    if (status != kOk)
        return status;
    // Records go before the header, so after a deferred run the stored header does not count slots
    // whose records are not written.
    if (FlushCache() != kOk)
        return kIoError;
    // Every cached record is in the file now: dropping them loses nothing.
    if (cache->PageBytes() > kKeptNodeBytes)
        cache->Clear();
    return BuildHeader() != diskHeader ? StoreHeader() : kOk;
}

// While on, header changes stay in memory and save a write for each insertion. Turning it off
// writes all pending changes at once and answers how that went.
std::int32_t DiskTree::DeferWrites(bool on) {
    headerWriteThrough = !on;
    return on ? kOk : WritePending();
}

// Fills the file with zeros up to the end of the given number of slots. A header stored at once
// may count nodes that are still only cached, and ReadHeader refuses a file too short for its
// count.
std::int32_t DiskTree::ReserveSlots(std::int32_t slots) {
    if (status != kOk)
        return kIoError;
    // Deferred, no header counts the slots before WritePending has written their records.
    if (!headerWriteThrough)
        return kOk;
    if (EnsureOpen(true) != 0)
        return kIoError;
    const std::int64_t size = file.Size();
    const std::uint64_t needed = SlotOffset(slots);
    if (size < 0)
        return kIoError;
    if (std::uint64_t(size) >= needed)
        return kOk;
    // With a 28-byte header and 25-byte records, 10 slots need 278 bytes; a file of 253 gets 25
    // zeros.
    const std::vector<std::uint8_t> zeros(std::size_t(needed - std::uint64_t(size)), 0);
    if (file.WriteAt(zeros.data(), zeros.size(), std::uint64_t(size)) == std::int64_t(zeros.size()))
        return kOk;
    file.Truncate(std::uint64_t(size)); // a partly written slot is cut off again
    return kIoError;
}

std::int32_t DiskTree::CountReachable() {
    Walk walk;
    if (!IsBadSlot(root))
        InOrder(root, walk, 0);
    return walk.count;
}

// ---- DiskTree: ranks

void DiskTree::DropRanks() {
    // The user count stays, so those who asked for ranks still release them; the table is missing
    // until BuildRanks runs again.
    ranks.reset();
}

// Builds the tables between slot and position in key order. Each call counts as one user, even if
// it fails or finds the table ready, and needs its own ReleaseRanks.
std::int32_t DiskTree::BuildRanks(bool /*showProgress*/) {
    ++rankUsers;
    if (ranks || slotCount == 0 || status != kOk)
        return status;
    // The links are read straight from the file below, so changes in the cache must be there
    // first.
    if (std::int32_t rc = FlushCache())
        return rc;
    std::vector<std::int32_t> left(std::size_t(slotCount), -1);
    std::vector<std::int32_t> right(std::size_t(slotCount), -1);
    std::uint8_t children[8];
    for (std::int32_t s = 0; s < slotCount; ++s) {
        if (file.ReadAt(children, 8, SlotOffset(s)) != 8)
            return kIoError;
        const auto l = std::int32_t(byteorder::GetLE32(children));
        const auto r = std::int32_t(byteorder::GetLE32(children + 4));
        left[std::size_t(s)] = (l >= 0 && l < slotCount) ? l : -1;
        // A free slot's right link belongs to the free list and must not count as a child.
        right[std::size_t(s)] = (r >= 0 && r < slotCount && l != kFreeMark) ? r : -1;
    }
    auto table = std::make_unique<CompleteCache>();
    // Slots outside the tree keep -1.
    table->rankOfSlot.assign(std::size_t(slotCount) + 1, -1);
    table->slotOfRank.assign(std::size_t(slotCount) + 1, -1);
    std::vector<std::int32_t> stack;
    std::int32_t rank = 0;
    std::int32_t at = IsBadSlot(root) ? -1 : root;
    // An in-order walk with its own stack, so a deep tree cannot exhaust the call stack. If slot 0
    // has children 1 on the left and 2 on the right, the order is 1, 0, 2 and slot 0 gets rank 1.
    // The limits end the loops if damaged links form a circle.
    while ((at != -1 || !stack.empty()) && rank <= slotCount) {
        for (; at != -1 && stack.size() <= std::size_t(slotCount); at = left[std::size_t(at)])
            stack.push_back(at);
        if (stack.empty())
            break;
        at = stack.back();
        stack.pop_back();
        if (table->rankOfSlot[std::size_t(at)] != -1)
            return kIoError; // a slot reached twice: the file is damaged
        table->rankOfSlot[std::size_t(at)] = rank;
        table->slotOfRank[std::size_t(rank++)] = at;
        at = right[std::size_t(at)];
    }
    ranks = std::move(table);
    // Loses nothing after the flush above and gives the memory back.
    cache->Clear();
    return kOk;
}

// The table goes with its last user; a surplus call does nothing.
void DiskTree::ReleaseRanks() {
    if (rankUsers > 0 && --rankUsers == 0)
        ranks.reset();
}

// The position of the slot's key in key order, from 0; -1 without a table or for a slot that holds
// no key of the tree.
std::int32_t DiskTree::GetRank(std::int32_t slot) const {
    return ranks && slot >= 0 && slot < slotCount ? ranks->rankOfSlot[std::size_t(slot)] : -1;
}

// The reverse of GetRank; ranks at or beyond the number of keys in the tree give -1.
std::int32_t DiskTree::GetSlotOfRank(std::int32_t rank) const {
    return ranks && rank >= 0 && rank < slotCount ? ranks->slotOfRank[std::size_t(rank)] : -1;
}
