// The page files under a position tree: the visit file's pages and bits, and positions files
// whose header or index was damaged or that hold free pages.
#include "app/books/itemcontainerfile.h"
#include "app/books/positiontree.h"
#include "app/books/tests/booktesthelpers.h"
#include "app/books/treestatus.h"
#include "app/chess/movelist.h"

#include <gtest/gtest.h>

namespace {

class ItemContainerFileTest : public ::testing::Test {
protected:
    std::string Path(const char* name = "book.rtg") const { return folder_.File(name); }

    // A book holding the start position and the positions after 1. e4 and 1. d4 (one page).
    void MakeSmallBook() {
        PositionTree tree{SString(Path().c_str())};
        ASSERT_EQ(tree.AddPosition(*booktest::StartPosition()), 0);
        ASSERT_EQ(tree.AddPosition(*booktest::After({"e2e4"})), 0);
        ASSERT_EQ(tree.AddPosition(*booktest::After({"d2d4"})), 0);
    }

    // Sets a big-endian word of a file's bytes.
    static void PutBE32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(value >> (24 - 8 * i));
    }

    booktest::ScratchFolder folder_;
};

TEST_F(ItemContainerFileTest, TheVisitFileAddsEveryMissingPageAndKeepsEachBitApart) {
    VisitFile visits(SString(Path("walk.rtg").c_str()), SString("ct0"));
    ASSERT_EQ(visits.GetOpenState(), TreeStatus::kCreated);
    ASSERT_EQ(visits.GetPageCount(), 1u);
    ASSERT_EQ(visits.AddPages(5), TreeStatus::kOk);
    EXPECT_EQ(visits.GetPageCount(), 5u);
    ASSERT_EQ(visits.SetBit(7, 3), TreeStatus::kOk);
    EXPECT_EQ(visits.GetPageCount(), 8u) << "pages 5 to 7 added at once";
    struct Bit {
        std::uint32_t page;
        int index;
        bool visited;
    };
    for (const Bit& bit : {Bit{7, 3, true}, Bit{7, 2, false}, Bit{7, 4, false}, Bit{6, 3, false},
                           Bit{8, 3, false}}) {
        bool visited = !bit.visited;
        ASSERT_EQ(visits.TestBit(bit.page, bit.index, visited), TreeStatus::kOk);
        EXPECT_EQ(visited, bit.visited) << "page " << bit.page << " bit " << bit.index;
    }
    // Records 0 to 127 of a page have bits; -1 and 128 have none.
    for (const int index : {0, 127}) {
        bool visited = false;
        ASSERT_EQ(visits.SetBit(2, index), TreeStatus::kOk) << index;
        ASSERT_EQ(visits.TestBit(2, index, visited), TreeStatus::kOk) << index;
        EXPECT_TRUE(visited) << index;
    }
    for (const int index : {-1, 128}) {
        bool visited = true;
        EXPECT_EQ(visits.SetBit(2, index), TreeStatus::kPageFull) << index;
        EXPECT_EQ(visits.TestBit(2, index, visited), TreeStatus::kPageFull) << index;
        EXPECT_FALSE(visited) << index;
    }
}

// An index entry that names the page just past the last one is not read, even where the file
// holds bytes there; the next position of that node gets a page of its own.
TEST_F(ItemContainerFileTest, AnIndexEntryPastTheLastPageIsNotRead) {
    MakeSmallBook();
    auto rtg = booktest::ReadBytes(Path());
    ASSERT_EQ(booktest::BE(rtg, 16, 4), 1u) << "one page";
    ASSERT_EQ(rtg.size(), 8192u);
    rtg.insert(rtg.end(), rtg.begin() + 4096, rtg.end()); // a copy of page 0 as page 1
    booktest::WriteBytes(Path(), rtg);
    auto rto = booktest::ReadBytes(Path("book.rto"));
    PutBE32(rto, 16, 1);
    booktest::WriteBytes(Path("book.rto"), rto);
    PositionTree tree{SString(Path().c_str())};
    ASSERT_EQ(tree.GetOpenError(), 0);
    EXPECT_FALSE(tree.Lookup(*booktest::StartPosition()));
    ASSERT_EQ(tree.AddPosition(*booktest::After({"c2c4"})), 0);
    EXPECT_TRUE(tree.Lookup(*booktest::After({"c2c4"})));
    EXPECT_FALSE(tree.Lookup(*booktest::After({"e2e4"})));
}

// A free-page list whose head is the page count names no page: the book grows at its end.
TEST_F(ItemContainerFileTest, AFreeListHeadAtThePageCountIsPassedOver) {
    MakeSmallBook();
    auto rtg = booktest::ReadBytes(Path());
    PutBE32(rtg, 20, 1);
    booktest::WriteBytes(Path(), rtg);
    std::vector<std::unique_ptr<ChessPosition>> added;
    PositionTree tree{SString(Path().c_str())};
    ASSERT_EQ(tree.GetOpenError(), 0);
    auto start = booktest::StartPosition();
    std::unique_ptr<MoveList> list(start->NewMoveList(true, true));
    for (int i = 0; i < list->GetCount(); ++i) {
        std::unique_ptr<ChessPosition> child(start->CloneChess());
        child->DoMove(list->At(i));
        std::unique_ptr<MoveList> replies(child->NewMoveList(true, true));
        for (int j = 0; j < replies->GetCount(); ++j) {
            added.emplace_back(child->CloneChess());
            added.back()->DoMove(replies->At(j));
            ASSERT_EQ(tree.AddPosition(*added.back()), 0) << i << " " << j;
        }
    }
    EXPECT_GT(tree.GetTotalSize(), 3u * 4096u) << "the book split";
    for (const auto& position : added)
        EXPECT_TRUE(tree.Lookup(*position));
}

// A book with a free page: merging it takes every record of its used page and nothing of the
// free one.
TEST_F(ItemContainerFileTest, AMergeTakesTheUsedPagesOfABookWithAFreePage) {
    MakeSmallBook();
    auto rtg = booktest::ReadBytes(Path());
    std::vector<std::uint8_t> freePage(4096, 0);
    PutBE32(freePage, 0, 0xFFFFFFFF); // the last free page
    rtg.insert(rtg.end(), freePage.begin(), freePage.end());
    PutBE32(rtg, 16, 2);
    PutBE32(rtg, 20, 1);
    booktest::WriteBytes(Path(), rtg);
    PositionTree source{SString(Path().c_str())};
    ASSERT_EQ(source.GetOpenError(), 0);
    PositionTree target{SString(Path("merged.rtg").c_str())};
    ASSERT_EQ(target.MergeTree(source), 0);
    EXPECT_EQ(target.GetPositionCount(), 3u);
    for (const auto& position :
         {booktest::StartPosition(), booktest::After({"e2e4"}), booktest::After({"d2d4"})})
        EXPECT_TRUE(target.Lookup(*position));
}

} // namespace
