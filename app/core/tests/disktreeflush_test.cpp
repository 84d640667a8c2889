// The changed nodes of a tree reach its file in runs that take unchanged cached neighbours
// along: whatever the cache holds around them, the reopened tree has every key in its slot
// and stays balanced.
#include "app/core/files/disktree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>

namespace disktreeflush {

int Bytewise(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t n) {
    return std::memcmp(a, b, n);
}

ByteKey KeyOf(std::uint32_t v) {
    const std::uint8_t b[4] = {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8),
                               std::uint8_t(v)};
    return ByteKey(b, 4, Bytewise);
}

std::uint32_t ValueOf(const std::uint8_t* b) {
    return (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) |
           b[3];
}

class KeyWalk : public LinkHdl {
public:
    long OnVisit(void* arg) {
        auto* visit = static_cast<AVLTree::Visit*>(arg);
        keys.emplace_back(ValueOf(visit->key), visit->slot);
        return 0;
    }
    std::vector<std::pair<std::uint32_t, std::int32_t>> keys;
};

// The height of the subtree; balanced turns false where a stored balance is not its heights'.
int Height(DiskTree& tree, std::int32_t slot, bool& balanced) {
    TreeNode node;
    if (slot == -1 || tree.ReadNode(node, slot) != 0)
        return 0;
    const int l = Height(tree, node.left, balanced);
    const int r = Height(tree, node.right, balanced);
    balanced = balanced && (r - l == node.balance);
    return 1 + std::max(l, r);
}

class DiskTreeFlushTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ardenix_disktreeflush_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = SString((dir / "tree.idx").string().c_str());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Inserts the keys, each model entry keeping the slot its key was given.
    void Insert(DiskTree& tree, const std::vector<std::uint32_t>& keys) {
        for (const std::uint32_t v : keys) {
            std::int32_t slot = -1;
            ASSERT_EQ(tree.Insert(KeyOf(v), slot), 0) << v;
            model.emplace(v, slot);
        }
    }
    // Reopens the file and checks that it holds the model's keys in order, each in its slot,
    // in a balanced tree.
    void ExpectModelInFile() {
        DiskTree reopened(path, 4, Bytewise, false);
        ASSERT_EQ(reopened.GetStatus(), 0);
        KeyWalk walk;
        reopened.ForEach(Link(&walk, static_cast<Link::Function>(&KeyWalk::OnVisit)));
        const std::vector<std::pair<std::uint32_t, std::int32_t>> expected(model.begin(),
                                                                           model.end());
        EXPECT_EQ(walk.keys, expected);
        bool balanced = true;
        Height(reopened, reopened.GetRoot(), balanced);
        EXPECT_TRUE(balanced);
    }

    std::filesystem::path dir;
    SString path;
    std::map<std::uint32_t, std::int32_t> model;
};

// Keys spread over a tree far larger than one read brings into the cache: the nodes their
// inserts change lie between cached and uncached ones.
TEST_F(DiskTreeFlushTest, ScatteredChangesOfAReopenedTreeLandWhole) {
    std::vector<std::uint32_t> first;
    for (std::uint32_t v = 0; v < 20000; ++v)
        first.push_back(v * 2);
    {
        DiskTree tree(path, 4, Bytewise, true);
        ASSERT_NO_FATAL_FAILURE(Insert(tree, first));
    }
    std::mt19937 random(176);
    std::vector<std::uint32_t> second;
    for (int i = 0; i < 300; ++i)
        second.push_back(std::uint32_t(random() % 40000) | 1u);
    {
        DiskTree tree(path, 4, Bytewise, false);
        ASSERT_EQ(tree.OpenForWriting(), 0);
        ASSERT_NO_FATAL_FAILURE(Insert(tree, second));
    }
    ExpectModelInFile();
}

// The same through a deferred run, written in the middle and at its end.
TEST_F(DiskTreeFlushTest, DeferredRunWrittenTwiceLandsWhole) {
    std::mt19937 random(1760);
    std::vector<std::uint32_t> keys;
    for (int i = 0; i < 6000; ++i)
        keys.push_back(std::uint32_t(random()));
    {
        DiskTree tree(path, 4, Bytewise, true);
        ASSERT_EQ(tree.DeferWrites(true), 0);
        ASSERT_EQ(tree.ReserveSlots(6000), 0);
        ASSERT_NO_FATAL_FAILURE(
            Insert(tree, std::vector<std::uint32_t>(keys.begin(), keys.begin() + 3000)));
        ASSERT_EQ(tree.WritePending(), 0);
        ASSERT_NO_FATAL_FAILURE(
            Insert(tree, std::vector<std::uint32_t>(keys.begin() + 3000, keys.end())));
        ASSERT_EQ(tree.WritePending(), 0);
        tree.SetKeyCount(std::int32_t(model.size()));
    }
    ExpectModelInFile();
}

} // namespace disktreeflush
