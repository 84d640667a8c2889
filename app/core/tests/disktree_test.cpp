#include "app/core/files/disktree.h"

#include "platform/system/filesizelimit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>

namespace {

int Bytewise(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t n) {
    return std::memcmp(a, b, n);
}

class DiskTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own: parallel test processes may place fixtures at equal addresses.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ardenix_disktree_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "tree.idx").string();
        std::filesystem::remove(path_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    SString Path() const { return SString(path_.c_str()); }
    std::vector<std::uint8_t> Bytes() const {
        std::ifstream in(path_, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    void Store(const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::filesystem::path dir_;
    std::string path_;
};

ByteKey Key1(std::uint8_t v) {
    return ByteKey(&v, 1, Bytewise);
}

ByteKey Key4(std::uint32_t v) {
    const std::uint8_t b[4] = {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8),
                               std::uint8_t(v)};
    return ByteKey(b, 4, Bytewise);
}

std::uint32_t Value4(const std::uint8_t* b) {
    return (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) |
           b[3];
}

// Collects the keys of a walk and checks the balance of every subtree.
class Checker : public LinkHdl {
public:
    long OnVisit(void* arg) {
        auto* visit = static_cast<AVLTree::Visit*>(arg);
        keys.push_back(Value4(visit->key));
        slots.push_back(visit->slot);
        return 0;
    }
    std::vector<std::uint32_t> keys;
    std::vector<std::int32_t> slots;
};

int Height(DiskTree& tree, std::int32_t slot, bool& balanced) {
    TreeNode node;
    if (slot == -1 || tree.ReadNode(node, slot) != 0)
        return 0;
    const int l = Height(tree, node.left, balanced);
    const int r = Height(tree, node.right, balanced);
    balanced = balanced && (r - l == node.balance);
    return 1 + std::max(l, r);
}

TEST_F(DiskTreeTest, NewTreeAndFirstInsert) {
    DiskTree tree(Path(), 1, Bytewise, true);
    ASSERT_EQ(tree.GetStatus(), 0);
    EXPECT_EQ(tree.GetSlotCount(), 0);
    ByteKey out;
    std::int32_t slot = 0;
    EXPECT_EQ(tree.Find(Key1(5), out, slot, true), AVLTree::kNotFound);
    ASSERT_EQ(tree.Insert(Key1(5), slot), 0);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(tree.GetRoot(), 0);
    DiskTree missing(SString((dir_ / "none.idx").string().c_str()), 1, Bytewise, false);
    EXPECT_EQ(missing.GetStatus(), 10);
}

TEST_F(DiskTreeTest, SingleRotationLayoutIsByteExact) {
    {
        DiskTree tree(Path(), 1, Bytewise, true);
        for (std::uint8_t v : {1, 2, 3})
            ASSERT_EQ(tree.Insert(Key1(v)), 0);
        EXPECT_EQ(tree.GetRoot(), 1);
    }
    const std::vector<std::uint8_t> expected = {
        // header: 3 slots, root 1, magic, key length 1, unused, free head -1, key count 0, extra 0
        3, 0, 0, 0, 1, 0, 0, 0, 0xD2, 0x02, 0x96, 0x49, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0,
        0, 0, 0, 0, 0,
        // slot 0: key 1, leaf
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 1,
        // slot 1: key 2, children 0 and 2, balanced
        0, 0, 0, 0, 2, 0, 0, 0, 0, 2,
        // slot 2: key 3, leaf
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 3};
    EXPECT_EQ(Bytes(), expected);
}

TEST_F(DiskTreeTest, LeftHeavyBalanceIsStoredAs255) {
    {
        DiskTree tree(Path(), 1, Bytewise, true);
        tree.Insert(Key1(2));
        tree.Insert(Key1(1));
    }
    auto bytes = Bytes();
    ASSERT_EQ(bytes.size(), 28u + 2 * 10);
    EXPECT_EQ(bytes[28 + 8], 0xFF); // slot 0 (key 2): left subtree higher
    EXPECT_EQ(bytes[28], 1);        // its left child is slot 1
}

TEST_F(DiskTreeTest, DeleteKeepsSlotsAndReusesFreedSlot) {
    DiskTree tree(Path(), 4, Bytewise, true);
    std::map<std::uint32_t, std::int32_t> slotOf;
    for (std::uint32_t v : {50, 30, 70, 20, 40, 60, 80, 35}) {
        std::int32_t slot = -1;
        ASSERT_EQ(tree.Insert(Key4(v), slot), 0);
        slotOf[v] = slot;
    }
    ASSERT_EQ(tree.Delete(Key4(30)), 0); // two children: 20 moves up into its place
    for (auto [v, slot] : slotOf) {
        if (v == 30)
            continue;
        ByteKey out;
        std::int32_t found = 0;
        ASSERT_EQ(tree.Find(Key4(v), out, found, true), 0);
        EXPECT_EQ(found, slotOf[v]) << v;
    }
    std::int32_t slot = -1;
    ASSERT_EQ(tree.Insert(Key4(99), slot), 0);
    EXPECT_EQ(slot, slotOf[30]);
    EXPECT_EQ(tree.Delete(Key4(12345)), AVLTree::kNotFound);
    DiskTree empty(SString((dir_ / "e.idx").string().c_str()), 4, Bytewise, true);
    EXPECT_EQ(empty.Delete(Key4(1)), AVLTree::kNotFound);
}

TEST_F(DiskTreeTest, OlderFormOpensAndStaysOlder) {
    // 20-byte header (2 slots, root 0, free head -1), 13-byte nodes with 32-bit balance.
    Store({2,    0,    0,    0,    0,    0,    0,    0,    0,    0, 0, 0, 1, 0, 0, 0,
           0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1,    0, 0, 0, 1, 0, 0, 0,
           5,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 9});
    {
        DiskTree tree(Path(), 1, Bytewise, false);
        ASSERT_EQ(tree.GetStatus(), 0);
        EXPECT_FALSE(tree.IsCompact());
        EXPECT_EQ(tree.GetKeyCount(), 2);
        ByteKey out;
        std::int32_t slot = 0;
        ASSERT_EQ(tree.Find(Key1(9), out, slot, true), 0);
        EXPECT_EQ(slot, 1);
        ASSERT_EQ(tree.Insert(Key1(7)), 0); // double rotation: 7 becomes the root
        EXPECT_EQ(tree.GetRoot(), 2);
    }
    auto bytes = Bytes();
    ASSERT_EQ(bytes.size(), 20u + 3 * 13);
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[4], 2);
    // slot 2: key 7 with children 0 and 1, balance 0 as a 32-bit word
    const std::vector<std::uint8_t> node2 = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 7};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 20 + 26, bytes.end()), node2);
}

TEST_F(DiskTreeTest, RangesMatchingWalksAndRanks) {
    DiskTree tree(Path(), 4, Bytewise, true);
    for (std::uint32_t v = 1; v <= 40; ++v)
        tree.Insert(Key4(v * 10));
    EXPECT_EQ(tree.CountRange(Key4(95), Key4(205)), 11);
    EXPECT_EQ(tree.CountRange(Key4(300), Key4(100)), 0);
    std::vector<std::int32_t> slots;
    ASSERT_EQ(tree.CollectRange(Key4(100), Key4(130), slots), 0);
    EXPECT_EQ(slots, (std::vector<std::int32_t>{9, 10, 11, 12}));
    const std::uint8_t probe[4] = {0, 0, 0, 0};
    std::vector<std::int32_t> matching;
    auto even100 = [](const std::uint8_t*, const std::uint8_t* key, std::uint16_t) {
        return Value4(key) % 100 == 0 ? 0 : 1;
    };
    EXPECT_EQ(tree.CollectMatching(ByteKey(probe, 4, Bytewise), even100, &matching), 4);
    Checker checker;
    EXPECT_EQ(tree.ForEach(Link(&checker, static_cast<Link::Function>(&Checker::OnVisit))), 0);
    ASSERT_EQ(checker.keys.size(), 40u);
    EXPECT_TRUE(std::is_sorted(checker.keys.begin(), checker.keys.end()));
    ASSERT_EQ(tree.BuildRanks(false), 0);
    for (std::size_t rank = 0; rank < checker.slots.size(); ++rank) {
        EXPECT_EQ(tree.GetRank(checker.slots[rank]), std::int32_t(rank));
        EXPECT_EQ(tree.GetSlotOfRank(std::int32_t(rank)), checker.slots[rank]);
    }
    tree.ReleaseRanks();
    EXPECT_EQ(tree.GetRank(checker.slots[0]), -1);
    EXPECT_EQ(tree.GetLiveCount(), 40);

    // Two users share the table: it stays until the second one lets it go.
    ASSERT_EQ(tree.BuildRanks(false), 0);
    ASSERT_EQ(tree.BuildRanks(false), 0);
    tree.ReleaseRanks();
    EXPECT_EQ(tree.GetRank(checker.slots[39]), 39);
    tree.ReleaseRanks();
    EXPECT_EQ(tree.GetRank(checker.slots[39]), -1);
    // A release without a user counts for nothing.
    tree.ReleaseRanks();
    ASSERT_EQ(tree.BuildRanks(false), 0);
    tree.ReleaseRanks();
    EXPECT_EQ(tree.GetRank(checker.slots[39]), -1);
}

TEST_F(DiskTreeTest, RandomizedInsertDeleteKeepsOrderBalanceAndSlots) {
    std::mt19937 rng(1234);
    std::map<std::uint32_t, std::int32_t> model;
    {
        DiskTree tree(Path(), 4, Bytewise, true);
        for (int op = 0; op < 3000; ++op) {
            const std::uint32_t v = rng() % 500;
            if (rng() % 3 != 0) {
                std::int32_t slot = -1;
                ASSERT_EQ(tree.Insert(Key4(v), slot), 0);
                if (!model.count(v))
                    model[v] = slot;
            } else {
                const std::int32_t rc = tree.Delete(Key4(v));
                ASSERT_EQ(rc, model.count(v) ? 0 : AVLTree::kNotFound);
                model.erase(v);
            }
        }
        bool balanced = true;
        Height(tree, tree.GetRoot(), balanced);
        EXPECT_TRUE(balanced);
        tree.SetKeyCount(std::int32_t(model.size()));
    }
    DiskTree reopened(Path(), 4, Bytewise, false);
    ASSERT_EQ(reopened.GetStatus(), 0);
    EXPECT_EQ(reopened.GetKeyCount(), std::int32_t(model.size()));
    EXPECT_EQ(reopened.GetLiveCount(), std::int32_t(model.size()));
    Checker checker;
    reopened.ForEach(Link(&checker, static_cast<Link::Function>(&Checker::OnVisit)));
    ASSERT_EQ(checker.keys.size(), model.size());
    std::size_t i = 0;
    for (auto [v, slot] : model) {
        EXPECT_EQ(checker.keys[i], v);
        EXPECT_EQ(checker.slots[i], slot) << v;
        ++i;
    }
}

TEST_F(DiskTreeTest, GetRecordAnswersLiveSlotsOnly) {
    DiskTree tree(Path(), 4, Bytewise, true);
    std::int32_t slot = -1;
    ASSERT_EQ(tree.Insert(Key4(0x01020304), slot), 0);
    ASSERT_EQ(tree.Insert(Key4(7)), 0);
    const auto record = tree.GetRecord(slot);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(*record, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_FALSE(tree.GetRecord(-1));
    EXPECT_FALSE(tree.GetRecord(tree.GetSlotCount()));
    ASSERT_EQ(tree.Delete(Key4(7)), 0);
    for (std::int32_t s = 0; s < tree.GetSlotCount(); ++s) {
        TreeNode node;
        ASSERT_EQ(tree.ReadNode(node, s), 0);
        EXPECT_EQ(tree.GetRecord(s).has_value(), node.left != -999) << s; // freed slots give none
    }
}

// The slot-order walk visits every used slot once with its key as GetRecord answers it: the
// freed slots are left out, a key changed in the cache and a slot the file does not hold yet
// (an insert whose writes wait) come from the cache, and the records span more than one of the
// walk's pieces of the file. A node with a damaged balance ends the walk with 7.
TEST_F(DiskTreeTest, SlotOrderWalkVisitsEveryUsedSlotWithItsNewestKey) {
    constexpr std::uint32_t kKeys = 25000; // 13-byte nodes: two pieces of 256 KB
    {
        DiskTree tree(Path(), 4, Bytewise, true);
        ASSERT_EQ(tree.DeferWrites(true), 0);
        for (std::uint32_t v = 0; v < kKeys; ++v)
            ASSERT_EQ(tree.Insert(Key4(v * 10)), 0);
        for (std::uint32_t v = 0; v < kKeys; v += 7)
            ASSERT_EQ(tree.Delete(Key4(v * 10)), 0);
        ASSERT_EQ(tree.WritePending(), 0);
    }
    DiskTree tree(Path(), 4, Bytewise, false);
    ASSERT_EQ(tree.DeferWrites(true), 0);
    const std::int32_t fileSlots = tree.GetSlotCount();
    const std::uint8_t changed[4] = {0, 0, 0x0B, 0xB9}; // 3001 in slot 300, whose key was 3000
    ASSERT_EQ(tree.ReplaceKey(300, changed), 0);
    std::int32_t added = -1;
    for (std::uint32_t v = kKeys; added < fileSlots; ++v)
        ASSERT_EQ(tree.Insert(Key4(v * 10), added), 0);
    std::map<std::int32_t, std::uint32_t> expected;
    for (std::int32_t slot = 0; slot < tree.GetSlotCount(); ++slot)
        if (const auto record = tree.GetRecord(slot))
            expected[slot] = Value4(record->data());
    ASSERT_EQ(expected[300], 3001u);
    ASSERT_GE(added, fileSlots);

    std::map<std::int32_t, std::uint32_t> visited;
    int repeated = 0;
    EXPECT_EQ(tree.ForEachUsedSlot([&](std::int32_t slot, const std::uint8_t* key) {
        repeated += visited.count(slot) != 0 ? 1 : 0;
        visited[slot] = Value4(key);
    }),
              0);
    EXPECT_EQ(repeated, 0);
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(std::int32_t(visited.size()), tree.GetLiveCount());
    ASSERT_EQ(tree.WritePending(), 0);

    std::vector<std::uint8_t> bytes = Bytes();
    ASSERT_TRUE(tree.IsCompact());
    const std::size_t node = 13;
    const std::size_t header = bytes.size() - std::size_t(tree.GetSlotCount()) * node;
    bytes[header + 5 * node + 8] = 7; // slot 5's balance
    Store(bytes);
    DiskTree damaged(Path(), 4, Bytewise, false);
    int seen = 0;
    EXPECT_EQ(damaged.ForEachUsedSlot([&](std::int32_t, const std::uint8_t*) { ++seen; }),
              AVLTree::kIoError);
    EXPECT_LE(seen, 5);
}

TEST_F(DiskTreeTest, DamagedFilesAreRefusedOrSurvived) {
    {
        DiskTree tree(Path(), 4, Bytewise, true);
        for (std::uint32_t v = 0; v < 60; ++v)
            tree.Insert(Key4(v * 7 % 61));
    }
    const auto good = Bytes();
    std::mt19937 rng(99);
    for (int trial = 0; trial < 100; ++trial) {
        auto bytes = good;
        if (trial % 4 == 0)
            bytes.resize(rng() % bytes.size());
        for (int k = 0; k < 1 + trial % 6; ++k)
            if (!bytes.empty())
                bytes[rng() % bytes.size()] = std::uint8_t(rng());
        Store(bytes);
        DiskTree tree(Path(), 4, Bytewise, false);
        if (tree.GetStatus() != 0)
            continue;
        ByteKey out;
        std::int32_t slot = 0;
        tree.Find(Key4(14), out, slot, true);
        tree.CountRange(Key4(0), Key4(100));
        Checker checker;
        tree.ForEach(Link(&checker, static_cast<Link::Function>(&Checker::OnVisit)));
        EXPECT_LE(checker.keys.size(), std::size_t(tree.GetSlotCount()));
        for (std::int32_t slot = -1; slot <= tree.GetSlotCount(); ++slot)
            if (const auto record = tree.GetRecord(slot)) {
                EXPECT_EQ(record->size(), 4u);
            }
        tree.BuildRanks(false);
        tree.Insert(Key4(1000));
        tree.Delete(Key4(21));
        tree.GetLiveCount();
    }
    Store({1, 2, 3});
    EXPECT_EQ(DiskTree(Path(), 4, Bytewise, false).GetStatus(), AVLTree::kIoError);
}

// The header of the three-node tree of SingleRotationLayoutIsByteExact with one field changed:
// a count the file cannot hold is refused, each limit on both of its sides.
TEST_F(DiskTreeTest, AHeaderWithCountsTheFileCannotHoldIsRefused) {
    {
        DiskTree tree(Path(), 1, Bytewise, true);
        for (std::uint8_t v : {1, 2, 3})
            ASSERT_EQ(tree.Insert(Key1(v)), 0);
    }
    const std::vector<std::uint8_t> good = Bytes();
    ASSERT_EQ(good.size(), 58u);
    struct Case {
        const char* name;
        std::size_t offset; // of the 32-bit field
        std::int32_t value;
        std::size_t length; // of the file
        int status;
    };
    const int refused = AVLTree::kIoError;
    const Case cases[] = {
        {"as written", 0, 3, 58, 0},
        {"no slots", 0, 0, 58, 0},
        {"negative slots", 0, -1, 58, refused},
        {"a slot more than the file holds", 0, 4, 58, refused},
        {"a byte short of the last slot", 0, 3, 57, refused},
        {"no root", 4, -1, 58, 0},
        {"root below none", 4, -2, 58, refused},
        {"root at the last slot", 4, 2, 58, 0},
        {"root beyond the last slot", 4, 3, 58, refused},
        {"free head below none", 16, -2, 58, refused},
        {"free head beyond the last slot", 16, 3, 58, refused},
        {"negative extra", 24, -1, 58, refused},
        {"extra the file does not hold", 24, 1, 58, refused},
        {"extra beyond the file", 24, 59, 58, refused},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        bytes.resize(c.length);
        for (int i = 0; i < 4; ++i)
            bytes[c.offset + i] = std::uint8_t(std::uint32_t(c.value) >> (8 * i));
        Store(bytes);
        EXPECT_EQ(DiskTree(Path(), 1, Bytewise, false).GetStatus(), c.status) << c.name;
    }
}

// Deferred, a run of inserts leaves the file as it was until WritePending, which writes the
// nodes and then the header: the same bytes as inserting with every write going through. A
// write that fails for want of room leaves the header counting only what the file holds.
// A record missed in the cache is read with the records after it: every record of a reopened
// tree reads back as stored, and one changed in the cache but not yet written keeps its change
// when a read of an earlier record brings the file's copy along.
TEST_F(DiskTreeTest, ReadAheadKeepsRecordsChangedInTheCache) {
    std::map<std::int32_t, std::uint32_t> keyOfSlot;
    {
        DiskTree tree(Path(), 4, Bytewise, true);
        for (std::uint32_t v = 0; v < 300; ++v) {
            std::int32_t slot = -1;
            ASSERT_EQ(tree.Insert(Key4(v * 10), slot), 0);
            keyOfSlot[slot] = v * 10;
        }
    }
    {
        DiskTree tree(Path(), 4, Bytewise, false);
        ASSERT_EQ(tree.DeferWrites(true), 0);
        const std::uint8_t changed[4] = {0, 0, 0x0B, 0xB9}; // 3001: the same place in the order
        ASSERT_EQ(tree.ReplaceKey(250, changed), 0);
        keyOfSlot[250] = 3001;
        for (const auto& [slot, key] : keyOfSlot) {
            const auto record = tree.GetRecord(slot);
            ASSERT_TRUE(record.has_value()) << slot;
            EXPECT_EQ(Value4(record->data()), key) << slot;
        }
        ASSERT_EQ(tree.WritePending(), 0);
    }
    DiskTree reopened(Path(), 4, Bytewise, false);
    const auto record = reopened.GetRecord(250);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(Value4(record->data()), 3001u);
}

TEST_F(DiskTreeTest, DeferredWritesLandAtWritePendingAsDirectOnesDo) {
    {
        DiskTree direct(Path(), 4, Bytewise, true);
        std::int32_t slot = 0;
        for (std::uint32_t v = 0; v < 300; ++v)
            ASSERT_EQ(direct.Insert(Key4(v * 7919 % 1000), slot), 0);
    }
    const std::vector<std::uint8_t> expected = Bytes();
    std::filesystem::remove(path_);

    DiskTree deferred(Path(), 4, Bytewise, true);
    const std::vector<std::uint8_t> empty = Bytes();
    ASSERT_EQ(deferred.DeferWrites(true), 0);
    std::int32_t slot = 0;
    for (std::uint32_t v = 0; v < 300; ++v) {
        ASSERT_EQ(deferred.ReserveSlots(deferred.GetSlotCount() + 1), 0);
        ASSERT_EQ(deferred.Insert(Key4(v * 7919 % 1000), slot), 0);
    }
    EXPECT_EQ(Bytes(), empty);
    ASSERT_EQ(deferred.WritePending(), 0);
    EXPECT_EQ(Bytes(), expected);
}

// A long deferred run keeps bounded memory: once its changes are written, a node cache past
// 4 MB is dropped, and the tree goes on from its file with every key in place.
TEST_F(DiskTreeTest, LargeNodeCacheIsDroppedOnceWritten) {
    // 60-byte keys, the value in the first four bytes: 69-byte nodes, 5.5 MB of records.
    constexpr std::uint32_t kKeys = 80000;
    constexpr std::uint16_t kLength = 60;
    const auto key = [](std::uint32_t v) {
        std::uint8_t b[kLength] = {std::uint8_t(v >> 24), std::uint8_t(v >> 16),
                                   std::uint8_t(v >> 8), std::uint8_t(v)};
        return ByteKey(b, kLength, Bytewise);
    };
    const std::uint64_t before = NodeCache::MemoryInUse();
    DiskTree tree(Path(), kLength, Bytewise, true);
    ASSERT_EQ(tree.DeferWrites(true), 0);
    std::int32_t slot = 0;
    for (std::uint32_t v = 0; v < kKeys; ++v) {
        ASSERT_EQ(tree.ReserveSlots(tree.GetSlotCount() + 1), 0);
        ASSERT_EQ(tree.Insert(key(v * 7919 % kKeys), slot), 0);
    }
    EXPECT_GT(NodeCache::MemoryInUse() - before, std::uint64_t{5} << 20);
    ASSERT_EQ(tree.WritePending(), 0);
    // Neither the records nor the table's entries stay.
    EXPECT_EQ(NodeCache::MemoryInUse(), before);
    for (std::uint32_t v = 0; v < kKeys; v += 97) {
        ByteKey found;
        std::int32_t at = 0;
        ASSERT_EQ(tree.Find(key(v), found, at, true), 0) << v;
        EXPECT_EQ(Value4(found.GetBytes()), v);
    }
    ASSERT_EQ(tree.Insert(key(kKeys), slot), 0);
    ASSERT_EQ(tree.WritePending(), 0);
    EXPECT_EQ(Bytes().size(), 28u + (kKeys + 1) * (9u + kLength));
}

TEST_F(DiskTreeTest, DeferredHeaderStaysUnwrittenWhenItsNodesFail) {
    { DiskTree create(Path(), 4, Bytewise, true); }
    const std::vector<std::uint8_t> empty = Bytes();
    // Slots the header on disk counts, and whether the file holds their records (28-byte
    // header, 13-byte nodes).
    const auto countedSlotsFit = [this] {
        const std::vector<std::uint8_t> bytes = Bytes();
        const std::uint32_t slots = std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) |
                                    (std::uint32_t(bytes[2]) << 16);
        return 28u + std::uint64_t(slots) * 13u <= bytes.size();
    };
    DiskTree tree(Path(), 4, Bytewise, false);
    ASSERT_EQ(tree.OpenForWriting(), 0);
    ASSERT_EQ(tree.DeferWrites(true), 0);
    std::int32_t slot = 0;
    for (std::uint32_t v = 0; v < 200; ++v)
        ASSERT_EQ(tree.Insert(Key4(v), slot), 0);
    {
        plat::FileSizeLimit cap(empty.size() + 500);
        ASSERT_TRUE(cap.IsActive());
        EXPECT_NE(tree.WritePending(), 0);
        const std::vector<std::uint8_t> bytes = Bytes();
        ASSERT_GE(bytes.size(), 28u);
        EXPECT_TRUE(std::equal(empty.begin(), empty.begin() + 28, bytes.begin()));
        EXPECT_TRUE(countedSlotsFit());
    }
    ASSERT_EQ(tree.WritePending(), 0);
    EXPECT_TRUE(countedSlotsFit());
    EXPECT_EQ(Bytes().size(), 28u + 200u * 13u);
}

} // namespace
