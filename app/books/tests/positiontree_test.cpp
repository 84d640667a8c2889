/*
 * Writes positions into books in a scratch folder and checks that the tree gives back what went
 * in, after splits, reopening, damage to the index and a failed write. Data goes in through
 * AddPosition, through Insert with a filled PositionItem or through the Set calls, and comes out
 * through Lookup and LookupMoves. Several tests also read the raw files: .rtg holds a header page
 * and the record pages, .rto the page number of each node, and .rtb the bits that tell which nodes
 * have split. Tests that edit a file or check what closing wrote let the first tree go out of
 * scope before they go on. The closing tests use PositionItem and BookMoveCoder without a tree.
 */
#include "app/books/positiontree.h"
#include "app/books/recordpage.h"
#include "app/books/tests/booktesthelpers.h"
#include "app/books/treestatus.h"
#include "app/chess/movelist.h"
#include "app/core/data/databuffer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Black is to move here. The book keeps such a position turned round, with the colours exchanged,
// so tests that use it also check the turning back.
constexpr const char* kAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";

// GoogleTest builds a new fixture, and with it a new folder object, for each test. The folder
// outlives the trees declared in a test body, so their files are still in place when they close.
class PositionTreeTest : public ::testing::Test {
protected:
    std::string BookPath(const char* name = "book.rtg") const { return folder.File(name); }
    booktest::ScratchFolder folder;
};

TEST_F(PositionTreeTest, AddedPositionIsFoundWithItsStatistics) {
    PositionTree tree{SString(BookPath().c_str())};
    auto start = booktest::StartPosition();
    EXPECT_FALSE(tree.Lookup(*start));
    ASSERT_EQ(tree.AddPosition(*start), 0);
    // Adding a known position makes no second record but counts another game. Each add brings 5
    // tenths for White, the half point of a draw, so two give 10.
    ASSERT_EQ(tree.AddPosition(*start), 0);
    StatisticItem statistics;
    BookMoveList moves;
    ASSERT_TRUE(tree.Lookup(*start, &statistics, nullptr, nullptr, &moves));
    EXPECT_EQ(statistics.games, 2u);
    EXPECT_EQ(statistics.whiteScoreTenths, 10u);
    EXPECT_EQ(moves.count, 0);
    EXPECT_EQ(tree.GetPositionCount(), 1u);
}

TEST_F(PositionTreeTest, BlackToMoveStatisticsComeBackInTheirColours) {
    PositionTree tree{SString(BookPath().c_str())};
    auto afterE4 = booktest::FromFen(kAfterE4);
    PositionItem item(0);
    ASSERT_TRUE(item.SetPosition(*afterE4));
    // Bit 0 of the flags is set for a position with Black to move.
    EXPECT_EQ(item.GetFlags() & 1, 1);
    StatisticItem whiteWon;
    whiteWon.whiteWins = 1;
    whiteWon.whiteScoreTenths = 10;
    whiteWon.whiteRatingCount = 1;
    whiteWon.whiteRatingSum = 2500;
    item.statistics = whiteWon;
    // Insert expects the numbers from the side of the player to move. White's win is therefore
    // handed over as blackWins = 1, and Lookup exchanges the colours again to report whiteWins =
    // 1. Without this swap the result would come back as a win for Black.
    item.statistics.SwapColours();
    ASSERT_EQ(tree.Insert(item), 0);
    StatisticItem found;
    ASSERT_TRUE(tree.Lookup(*afterE4, &found));
    EXPECT_EQ(found.whiteWins, 1u);
    EXPECT_EQ(found.blackWins, 0u);
    EXPECT_EQ(found.whiteScoreTenths, 10u);
    EXPECT_EQ(found.whiteRatingSum, 2500u);
}

TEST_F(PositionTreeTest, MovesAreKeptInOrderAndTurnedBackForBlack) {
    PositionTree tree{SString(BookPath().c_str())};
    auto afterE4 = booktest::FromFen(kAfterE4);
    PositionItem item(0);
    ASSERT_TRUE(item.SetPosition(*afterE4));
    // c7-c5 then e7-e5 (square = file * 8 + rank).
    ASSERT_TRUE(item.SetCurrentMove(CompactMove(2 * 8 + 6, 2 * 8 + 4, 0, 0), 1, 3));
    ASSERT_EQ(tree.Insert(item), 0);
    // An item carries one current move at a time, so a second move needs a second Insert of the
    // same item. It is added behind the first, which keeps its place.
    ASSERT_TRUE(item.SetCurrentMove(CompactMove(4 * 8 + 6, 4 * 8 + 4, 0, 0), 0, 0));
    ASSERT_EQ(tree.Insert(item), 0);
    BookMoveList moves;
    ASSERT_TRUE(tree.Lookup(*afterE4, nullptr, nullptr, nullptr, &moves));
    ASSERT_EQ(moves.count, 2);
    // 2 * 8 + 6 = 22 is c7. Had the move come back in its turned form, it would start from c2,
    // which is 17.
    EXPECT_EQ(moves.moves[0].from, 2 * 8 + 6);
    EXPECT_EQ(moves.moves[0].to, 2 * 8 + 4);
    EXPECT_EQ(moves.moveSymbols[0], 1);
    EXPECT_EQ(moves.secondSymbols[0], 3);
    EXPECT_EQ(moves.moves[1].from, 4 * 8 + 6);
}

TEST_F(PositionTreeTest, KnownMoveOnlyRewritesItsAnnotationInPlace) {
    PositionTree tree{SString(BookPath().c_str())};
    auto start = booktest::StartPosition();
    PositionItem item(0);
    ASSERT_TRUE(item.SetPosition(*start));
    ASSERT_TRUE(item.SetCurrentMove(CompactMove(4 * 8 + 1, 4 * 8 + 3, 0, 0), 0, 0));
    ASSERT_EQ(tree.Insert(item), 0);
    // The same move again, now with symbol 1 in place of 0. The list must stay at one move and
    // take the new symbol, while the game count still rises to 2.
    ASSERT_TRUE(item.SetCurrentMove(CompactMove(4 * 8 + 1, 4 * 8 + 3, 0, 0), 1, 0));
    ASSERT_EQ(tree.Insert(item), 0);
    BookMoveList moves;
    StatisticItem statistics;
    ASSERT_TRUE(tree.Lookup(*start, &statistics, nullptr, nullptr, &moves));
    EXPECT_EQ(moves.count, 1);
    EXPECT_EQ(moves.moveSymbols[0], 1);
    EXPECT_EQ(statistics.games, 2u);
}

TEST_F(PositionTreeTest, WriteMoveListWithAnEmptyListLeavesAnEmptyMoveList) {
    PositionTree tree{SString(BookPath().c_str())};
    auto start = booktest::StartPosition();
    PositionItem item(0);
    ASSERT_TRUE(item.SetPosition(*start));
    item.SetCurrentMove(CompactMove(4 * 8 + 1, 4 * 8 + 3, 0, 0), 0, 0);
    ASSERT_EQ(tree.Insert(item), 0);
    // SetMoves replaces the stored list and does not merge into it, so an empty list removes the
    // one move. The moves part of the record shrinks from 3 bytes to its length byte alone.
    ASSERT_EQ(tree.SetMoves(*start, BookMoveList()), 0);
    BookMoveList moves;
    StatisticItem statistics;
    ASSERT_TRUE(tree.Lookup(*start, &statistics, nullptr, nullptr, &moves));
    EXPECT_EQ(moves.count, 0);
    EXPECT_EQ(statistics.games, 1u) << "statistics are kept";
}

TEST_F(PositionTreeTest, UpdateLearnAndEvaluationInPlace) {
    PositionTree tree{SString(BookPath().c_str())};
    auto afterE4 = booktest::FromFen(kAfterE4);
    ASSERT_EQ(tree.AddPosition(*afterE4), 0);
    QuarnItem learn;
    learn.userFlags = 0x84;
    learn.weight = 40;
    ASSERT_EQ(tree.SetLearnItem(*afterE4, learn), 0);
    EvalItem eval;
    eval.symbol = 14;
    // Both parts are read back only after the second write, so the test would notice if storing
    // the evaluation disturbed the learn values.
    ASSERT_EQ(tree.SetEvalItem(*afterE4, eval), 0);
    QuarnItem learnBack;
    EvalItem evalBack;
    // Each output is optional: a null pointer leaves out a part the caller does not want.
    ASSERT_TRUE(tree.Lookup(*afterE4, nullptr, &learnBack, &evalBack));
    EXPECT_EQ(learnBack.userFlags, 0x84);
    EXPECT_EQ(learnBack.weight, 40);
    EXPECT_EQ(evalBack.symbol, 14);
    // SetLearnItem changes existing records only. The start position was never added, so the call
    // reports this and creates nothing.
    EXPECT_EQ(tree.SetLearnItem(*booktest::StartPosition(), learn), TreeStatus::kNotApplicable);
}

TEST_F(PositionTreeTest, RemovedPositionIsGone) {
    PositionTree tree{SString(BookPath().c_str())};
    auto start = booktest::StartPosition();
    ASSERT_EQ(tree.AddPosition(*start), 0);
    ASSERT_EQ(tree.RemovePosition(*start), 0);
    EXPECT_FALSE(tree.Lookup(*start));
    // Removing what is no longer there is reported, not taken as success.
    EXPECT_EQ(tree.RemovePosition(*start), TreeStatus::kNotApplicable);
}

// Every position up to depth plies from the start, each added once.
void AddPerftPositions(PositionTree& tree, ChessPosition& position, int depth,
                       std::vector<std::unique_ptr<ChessPosition>>& added) {
    // A position reached by another move order is neither added nor followed again, so added holds
    // one entry for each record in the book.
    if (tree.Lookup(position))
        return;
    // On a failure this returns from the current call only; the callers further up carry on with
    // their own moves.
    ASSERT_EQ(tree.AddPosition(position), 0);
    // The vector owns the clones, in the order in which they were added. The test of the split
    // order relies on that order.
    added.emplace_back(position.CloneChess());
    if (depth == 0)
        return;
    std::unique_ptr<MoveList> list(position.NewMoveList(true, true));
    for (int i = 0; i < list->GetCount(); ++i) {
        // Each move is played on its own copy, so the parent position is unchanged for the next
        // one.
        std::unique_ptr<ChessPosition> child(position.CloneChess());
        child->DoMove(list->At(i));
        AddPerftPositions(tree, *child, depth - 1, added);
    }
}

TEST_F(PositionTreeTest, ThousandsOfPositionsSplitAndStayFindable) {
    std::vector<std::unique_ptr<ChessPosition>> added;
    {
        PositionTree tree{SString(BookPath().c_str())};
        auto start = booktest::StartPosition();
        AddPerftPositions(tree, *start, 3, added);
        EXPECT_EQ(tree.GetPositionCount(), added.size());
    }
    // The first tree was closed at the end of the block above, so everything found from here on
    // comes from the files.
    PositionTree reopened{SString(BookPath().c_str())};
    ASSERT_EQ(reopened.GetOpenError(), 0);
    for (const auto& position : added)
        ASSERT_TRUE(reopened.Lookup(*position));
    // 12 bytes is the size of this file in a book that has never split.
    EXPECT_GT(std::filesystem::file_size(folder.File("book.rtb")), 12u);
    const auto rto = booktest::ReadBytes(folder.File("book.rto"));
    // The index has 16 bytes in front and then four bytes for each node, so offset 16 is node 0.
    // Once split, that node only leads to others, and 0xFFFFFFFF stands for no page.
    EXPECT_EQ(booktest::BE(rto, 16, 4), 0xFFFFFFFFu) << "the split root has no page";
}

TEST_F(PositionTreeTest, SplitKeepsTheRecordsWithTheBitClearInOrder) {
    std::vector<std::unique_ptr<ChessPosition>> added;
    PositionTree tree{SString(BookPath().c_str())};
    auto start = booktest::StartPosition();
    AddPerftPositions(tree, *start, 2, added); // 1 + 20 + 400 positions: one split at least
    const auto rtb = booktest::ReadBytes(folder.File("book.rtb"));
    ASSERT_GT(rtb.size(), 12u);
    // The node bits begin at byte 12, with node 0 in the lowest bit.
    ASSERT_EQ(rtb[12] & 1, 1) << "node 0 split";
    // Every page holds records in the order they were added, and all of one node's records
    // agree on the hash bits that chose the node.
    const auto rtg = booktest::ReadBytes(BookPath());
    // Maps the bytes of each key to the turn in which its position was added, so a record on a
    // page can be traced back to that turn.
    std::map<std::string, std::size_t> order;
    for (std::size_t i = 0; i < added.size(); ++i) {
        PositionItem item(0);
        item.SetPosition(*added[i]);
        order[std::string(reinterpret_cast<const char*>(item.GetKey()),
                          PositionKey::LengthOf(item.GetKey()))] = i;
    }
    const std::uint32_t pages = booktest::BE(rtg, 16, 4);
    for (std::uint32_t p = 0; p < pages; ++p) {
        // The header takes up the first 4096 bytes, so page 0 starts at 4096 and page 1 at 8192.
        std::vector<std::uint8_t> page(rtg.begin() + 4096 + p * 4096,
                                       rtg.begin() + 8192 + p * 4096);
        // 33 is the fixed part that follows the key and the moves in each record; the page needs
        // it to work out record sizes.
        RecordPage records(page.data(), 4096, 33);
        int at = RecordPage::kHeaderSize;
        std::size_t last = 0;
        std::uint32_t lowBit = 0;
        for (int i = 0; i < records.GetCount(); ++i) {
            const std::string key(reinterpret_cast<const char*>(records.At(at)),
                                  PositionKey::LengthOf(records.At(at)));
            ASSERT_TRUE(order.count(key));
            // The first record has no predecessor to compare with. From the second on, its turn
            // must be later than the last one, and the lowest hash bit, on which node 0 split,
            // must be the same.
            if (i > 0) {
                EXPECT_GT(order[key], last);
                EXPECT_EQ(PositionKey::Hash(records.At(at)) & 1, lowBit);
            }
            last = order[key];
            lowBit = PositionKey::Hash(records.At(at)) & 1;
            // Records differ in length, so the next one can only be found by adding the size of
            // this one.
            at += records.RecordSizeAt(at);
        }
    }
}

TEST_F(PositionTreeTest, LookupMovesFindsTheStoredChildrenAndOnlyThem) {
    PositionTree tree{SString(BookPath().c_str())};
    auto start = booktest::StartPosition();
    std::unique_ptr<MoveList> list(start->NewMoveList(true, true));
    std::set<int> stored;
    // Every third of the 20 first moves is stored, at 0, 3 and so on up to 18, which makes 7
    // children. The other moves must not turn up among the results.
    for (int i = 0; i < list->GetCount(); i += 3) {
        std::unique_ptr<ChessPosition> child(start->CloneChess());
        child->DoMove(list->At(i));
        ASSERT_EQ(tree.AddPosition(*child), 0);
        // Squares run from 0 to 63, so from * 64 + to is a different number for each pair: e2-e4
        // is 33 * 64 + 35 = 2147.
        stored.insert(list->At(i).from * 64 + list->At(i).to);
    }
    std::vector<CompactMove> candidates;
    for (int i = 0; i < list->GetCount(); ++i)
        candidates.push_back(list->At(i));
    std::vector<CompactMove> found(candidates.size());
    std::vector<StatisticItem> statistics(candidates.size());
    // Hits are packed at the front of the output arrays, and the same index in found and
    // statistics belongs to the same move. The last argument limits the number of hits.
    const int n = tree.LookupMoves(*start, candidates.data(), static_cast<int>(candidates.size()),
                                   found.data(), statistics.data(), nullptr, nullptr, nullptr, 256);
    ASSERT_EQ(n, static_cast<int>(stored.size()));
    for (int i = 0; i < n; ++i) {
        EXPECT_TRUE(stored.count(found[i].from * 64 + found[i].to));
        EXPECT_EQ(statistics[i].games, 1u);
    }
    // Seven children are stored, but the limit of 2 ends the search early. Unwanted outputs may be
    // null.
    EXPECT_EQ(tree.LookupMoves(*start, candidates.data(), static_cast<int>(candidates.size()),
                               found.data(), nullptr, nullptr, nullptr, nullptr, 2),
              2);
}

TEST_F(PositionTreeTest, AtMost256CandidatesAreConsidered) {
    PositionTree tree{SString(BookPath().c_str())};
    auto start = booktest::StartPosition();
    std::unique_ptr<ChessPosition> child(start->CloneChess());
    child->MakeMove(4 * 8 + 1, 4 * 8 + 3, 0);
    ASSERT_EQ(tree.AddPosition(*child), 0);
    // 299 entries stay g1-f3, whose position is not in the book. Only the last one, at index 299,
    // leads to the stored child, and it lies beyond the 256 that are looked at.
    std::vector<CompactMove> candidates(300, CompactMove(6 * 8 + 0, 5 * 8 + 2, 0, 0));
    candidates[299] = CompactMove(4 * 8 + 1, 4 * 8 + 3, 0, 0);
    EXPECT_EQ(tree.LookupMoves(*start, candidates.data(), 300, nullptr, nullptr, nullptr, nullptr,
                               nullptr, 256),
              0);
    // Index 255 is the last one considered, so the same move is now found.
    candidates[255] = candidates[299];
    EXPECT_EQ(tree.LookupMoves(*start, candidates.data(), 300, nullptr, nullptr, nullptr, nullptr,
                               nullptr, 256),
              1);
}

TEST_F(PositionTreeTest, Chess960TreeRefusesClassicalPositions) {
    // The variant follows from the file extension: .rtg-960 opens a Chess960 book, and the index
    // beside it takes the same ending.
    PositionTree tree{SString(BookPath("book.rtg-960").c_str())};
    ASSERT_EQ(tree.GetOpenError(), 0);
    EXPECT_EQ(tree.GetVariant(), 2);
    EXPECT_TRUE(std::filesystem::exists(folder.File("book.rto-960")));
    auto classical = booktest::StartPosition(0);
    EXPECT_EQ(tree.AddPosition(*classical), TreeStatus::kNotApplicable);
    EXPECT_FALSE(tree.Lookup(*classical));
    auto chess960 = booktest::StartPosition(2);
    ASSERT_EQ(tree.AddPosition(*chess960), 0);
    EXPECT_TRUE(tree.Lookup(*chess960));
}

TEST_F(PositionTreeTest, ReadOnlyIndexGivesAccessModeOne) {
    { PositionTree tree{SString(BookPath().c_str())}; }
    // Only the index loses its write permission, and that is enough for the whole tree to report
    // mode 1. The test needs an ordinary user, because root may write to the file regardless of
    // its permissions.
    std::filesystem::permissions(folder.File("book.rto"), std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::replace);
    PositionTree tree{SString(BookPath().c_str())};
    EXPECT_EQ(tree.GetAccessMode(), 1);
    // The owner's rights are given back so that the file can be handled normally again.
    std::filesystem::permissions(folder.File("book.rto"), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    PositionTree writable{SString(BookPath("other.rtg").c_str())};
    EXPECT_EQ(writable.GetAccessMode(), 3);
}

TEST_F(PositionTreeTest, ClearEmptiesTheBookAndCopyFilesCopiesAllThree) {
    PositionTree tree{SString(BookPath().c_str())};
    auto start = booktest::StartPosition();
    ASSERT_EQ(tree.AddPosition(*start), 0);
    // Copied while the position is still in the book and the tree is open. The Clear that follows
    // must not reach the copy.
    ASSERT_EQ(tree.CopyFiles(SString(BookPath("copy.rtg").c_str())), 0);
    ASSERT_EQ(tree.Clear(), 0);
    EXPECT_FALSE(tree.Lookup(*start));
    EXPECT_EQ(tree.GetPositionCount(), 0u);
    PositionTree copy{SString(BookPath("copy.rtg").c_str())};
    ASSERT_EQ(copy.GetOpenError(), 0);
    EXPECT_TRUE(copy.Lookup(*start));
    // A header page and one record page make 8192 bytes, the index has 16 + 4 = 20, and the file
    // of node bits has 12.
    EXPECT_EQ(copy.GetTotalSize(), 8192u + 20u + 12u);
}

// A leaf whose index entry was lost (0xFFFFFFFF) takes a fresh page for the next position, also
// when that insert is the first thing the reopened book does.
TEST_F(PositionTreeTest, ALeafWithoutAPageTakesAFreshPageForItsNextPosition) {
    {
        PositionTree tree{SString(BookPath().c_str())};
        ASSERT_EQ(tree.AddPosition(*booktest::StartPosition()), 0);
    }
    auto rto = booktest::ReadBytes(folder.File("book.rto"));
    ASSERT_EQ(booktest::BE(rto, 16, 4), 0u) << "node 0 on page 0";
    // Bytes 16 to 19 are the entry of node 0. The start position's record still lies on page 0,
    // but nothing leads to it any more.
    for (int i = 0; i < 4; ++i)
        rto[16 + static_cast<std::size_t>(i)] = 0xFF;
    booktest::WriteBytes(folder.File("book.rto"), rto);
    PositionTree tree{SString(BookPath().c_str())};
    ASSERT_EQ(tree.GetOpenError(), 0);
    EXPECT_FALSE(tree.Lookup(*booktest::StartPosition()));
    const auto afterE4 = booktest::FromFen(kAfterE4);
    ASSERT_EQ(tree.AddPosition(*afterE4), 0);
    EXPECT_TRUE(tree.Lookup(*afterE4));
    // Page 0 is not taken over again: the new record goes to page 1, and the index names it.
    EXPECT_EQ(booktest::BE(booktest::ReadBytes(folder.File("book.rto")), 16, 4), 1u)
        << "the second page";
}

// The path whose open handle the split hook below makes read-only, and whether it did.
std::string readOnlyAtSplit;
// Makes the hook act only once and also ends the loops of the test. It must be reset before each
// use, as it outlives a test.
bool oldPageWriteFailed = false;

// Before the split writes its old page, the positions file's handle is swapped for one that
// cannot write, so that write fails as on a full disk.
void FailTheOldPagesWrite(int step) {
    // The hook is called for several steps of a split, and only the write of the old page is to
    // fail.
    if (step != PositionTree::kSplitOldPage || oldPageWriteFailed)
        return;
    // Linux lists the open descriptors of the process here, each as a link to its file. That is
    // how the handle inside the tree is found without access to its members.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // With an error code, a descriptor whose link cannot be read gives an empty path, which
        // does not match, instead of an exception.
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) != readOnlyAtSplit)
            continue;
        const int readOnly = open(readOnlyAtSplit.c_str(), O_RDONLY);
        // dup2 puts the read-only file under the same descriptor number. The tree goes on using
        // its handle unchanged, but writes through it now fail.
        dup2(readOnly, std::stoi(entry.path().filename().string()));
        // The number used by the tree has its own reference to the file, so the spare descriptor
        // can go.
        close(readOnly);
        oldPageWriteFailed = true;
    }
}

TEST_F(PositionTreeTest, ASplitWhoseOldPageCannotBeWrittenFailsItsInsert) {
    // The links under /proc/self/fd show resolved absolute paths, so the folder is resolved too. A
    // symbolic link in the path would otherwise keep the comparison from matching.
    readOnlyAtSplit = std::filesystem::canonical(folder.File("")).string() + "/book.rtg";
    oldPageWriteFailed = false;
    PositionTree tree{SString(BookPath().c_str())};
    std::vector<std::unique_ptr<ChessPosition>> firstPlies;
    // These 21 positions go in before the hook is set. A record for the start position takes 22 +
    // 1 + 33 = 56 bytes, so a page holds roughly seventy and no split comes yet.
    AddPerftPositions(tree, *booktest::StartPosition(), 1, firstPlies);
    PositionTree::SetSplitWriteHook(FailTheOldPagesWrite);
    int result = 0;
    // Index 0 is the start position, whose replies are already in the book. The second plies then
    // fill the page until it splits, and both loops stop at the failed write so that result keeps
    // the value of that insert.
    for (std::size_t i = 1; i < firstPlies.size() && !oldPageWriteFailed; ++i) {
        std::unique_ptr<MoveList> list(firstPlies[i]->NewMoveList(true, true));
        for (int j = 0; j < list->GetCount() && !oldPageWriteFailed; ++j) {
            std::unique_ptr<ChessPosition> child(firstPlies[i]->CloneChess());
            child->DoMove(list->At(j));
            result = tree.AddPosition(*child);
            ASSERT_TRUE(result == 0 || oldPageWriteFailed) << result;
        }
    }
    // The hook belongs to the class and not to one tree, so it is taken out before the checks
    // below can end the test and leave it set for later ones.
    PositionTree::SetSplitWriteHook(nullptr);
    ASSERT_TRUE(oldPageWriteFailed) << "no split came";
    EXPECT_EQ(result, TreeStatus::kInsertFailed) << "the failed write fails the insert";
}

TEST_F(PositionTreeTest, BookFlagsAreWrittenAtClose) {
    {
        PositionTree tree{SString(BookPath().c_str())};
        // The flags reach the file when the tree closes at the end of this block, so the bytes are
        // read only after it.
        tree.SetBookFlags(6);
    }
    const auto rtg = booktest::ReadBytes(BookPath());
    // The flags are a big-endian word at offset 2056, inside the header page.
    EXPECT_EQ(booktest::BE(rtg, 2056, 4), 6u);
    PositionTree tree{SString(BookPath().c_str())};
    EXPECT_EQ(tree.GetBookFlags(), 6u);
}

} // namespace

namespace {

// A copy of the three files taken while the tree is still open stands for a program that
// ended at that moment: every position added before it must be found in the copy.
TEST_F(PositionTreeTest, FilesCopiedWhileOpenHoldEveryPositionAddedSoFar) {
    std::vector<std::unique_ptr<ChessPosition>> added;
    PositionTree tree{SString(BookPath().c_str())};
    auto start = booktest::StartPosition();
    AddPerftPositions(tree, *start, 2, added);
    // More than three times 4096 bytes means the header and at least three record pages, so the
    // copy also has to hold the results of splits.
    ASSERT_GT(std::filesystem::file_size(BookPath()), 3u * 4096u) << "the book split";
    // The copy sees only what the tree has already passed to the system. Records, index entries or
    // node bits still held back in memory would be missing from it.
    for (const char* extension : {".rtg", ".rto", ".rtb"})
        std::filesystem::copy_file(folder.File(std::string("book") + extension),
                                   folder.File(std::string("ended") + extension));
    PositionTree ended{SString(BookPath("ended.rtg").c_str())};
    ASSERT_EQ(ended.GetOpenError(), 0);
    for (const auto& position : added)
        EXPECT_TRUE(ended.Lookup(*position));
}

} // namespace

namespace {

// A record read back writes the same bytes, with no move (moves length 1) and with one (3):
// the key, the moves part, then the statistics, learn and evaluation parts.
TEST(PositionItemTest, ARecordReadBackWritesTheSameBytes) {
    for (const bool withMove : {false, true}) {
        PositionItem item(0);
        ASSERT_TRUE(item.SetPosition(*booktest::StartPosition()));
        if (withMove)
            ASSERT_TRUE(item.SetCurrentMove(
                CompactMove(booktest::Sq("e2"), booktest::Sq("e4"), 0, 0), 1, 3));
        // One value is set in each of the three fixed parts, so a part that is lost or read from
        // the wrong place changes the bytes.
        item.statistics.games = 7;
        item.learn.userFlags = 0x80;
        item.evaluation.symbol = 14;
        std::uint8_t written[PositionItem::kMaxRecordSize] = {};
        const int size = item.WriteBytes(written);
        const int keyLength = PositionKey::LengthOf(written);
        // The length of the moves part counts its own byte: 1 without a move, and 1 + 2 with one.
        // For the start position the whole record is then 22 + 3 + 33 = 58 bytes.
        ASSERT_EQ(written[keyLength], withMove ? 3 : 1);
        ASSERT_EQ(size, keyLength + written[keyLength] + PositionItem::kFixedSize);

        PositionItem read(0);
        // ReadBytes works out the end of the record from the lengths inside it and returns how
        // many bytes it used.
        EXPECT_EQ(read.ReadBytes(written), size) << withMove;
        std::uint8_t again[PositionItem::kMaxRecordSize] = {};
        ASSERT_EQ(read.WriteBytes(again), size) << withMove;
        EXPECT_EQ(std::vector<std::uint8_t>(again, again + size),
                  std::vector<std::uint8_t>(written, written + size))
            << withMove;
    }
}

// Through a data buffer a record comes back whole; a buffer without a whole record gives none:
// no length, half a length, a length beyond any record, a record a byte short, a length a byte
// beyond its record. (A buffer made from bytes stands at their end.)
TEST(PositionItemTest, ARecordComesBackFromADataBufferAndAShortOneIsRefused) {
    PositionItem item(0);
    ASSERT_TRUE(item.SetPosition(*booktest::After({"e2e4"})));
    ASSERT_TRUE(
        item.SetCurrentMove(CompactMove(booktest::Sq("c7"), booktest::Sq("c5"), 0, 0), 2, 1));
    std::uint8_t written[PositionItem::kMaxRecordSize] = {};
    const int size = item.WriteBytes(written);
    DataBuffer buffer;
    item.Write(buffer);
    // In a buffer the record is preceded by its length in two bytes, high byte first.
    ASSERT_EQ(buffer.GetDataLength(), 2 + size);
    // Writing leaves the buffer at its end, so it must go back to the start before the record can
    // be read.
    buffer.Rewind();
    PositionItem read(0);
    ASSERT_TRUE(read.Read(buffer));
    std::uint8_t again[PositionItem::kMaxRecordSize] = {};
    ASSERT_EQ(read.WriteBytes(again), size);
    EXPECT_EQ(std::vector<std::uint8_t>(again, again + size),
              std::vector<std::uint8_t>(written, written + size));

    DataBuffer empty;
    EXPECT_FALSE(read.Read(empty)) << "no length";
    const std::uint8_t oneByte[] = {0};
    DataBuffer halfLength(oneByte, 1);
    halfLength.Rewind();
    EXPECT_FALSE(read.Read(halfLength)) << "half a length";
    const int tooLong = PositionItem::kMaxRecordSize + 1;
    // All the announced bytes are present here, so the refusal can only be due to the length
    // itself.
    std::vector<std::uint8_t> longRecord(2 + tooLong, 0);
    longRecord[0] = static_cast<std::uint8_t>(tooLong >> 8);
    longRecord[1] = static_cast<std::uint8_t>(tooLong);
    DataBuffer overLong(longRecord.data(), static_cast<std::int32_t>(longRecord.size()));
    overLong.Rewind();
    EXPECT_FALSE(read.Read(overLong)) << "longer than a record can be";
    std::vector<std::uint8_t> cut(written, written + size - 1);
    // The length still says size, although only size - 1 bytes follow it.
    cut.insert(cut.begin(),
               {static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size)});
    DataBuffer shortRecord(cut.data(), static_cast<std::int32_t>(cut.size()));
    shortRecord.Rewind();
    EXPECT_FALSE(read.Read(shortRecord)) << "a byte short";
    std::vector<std::uint8_t> padded(written, written + size);
    padded.push_back(0);
    // The buffer does hold the announced size + 1 bytes, but the key and moves lengths inside the
    // record end it one byte earlier. The two must agree.
    padded.insert(padded.begin(), {static_cast<std::uint8_t>((size + 1) >> 8),
                                   static_cast<std::uint8_t>(size + 1)});
    DataBuffer longerThanItsRecord(padded.data(), static_cast<std::int32_t>(padded.size()));
    longerThanItsRecord.Rewind();
    EXPECT_FALSE(read.Read(longerThanItsRecord)) << "a length a byte beyond its record";
}

TEST(PositionItemTest, StoredMovesWithoutACodeAreSkippedAndTheOthersKeepTheirOrder) {
    auto start = booktest::StartPosition();
    PositionItem item(0);
    ASSERT_TRUE(item.SetPosition(*start));
    BookMoveCoder coder;
    // Codes are numbers in the list of moves of one position, so the coder has to be prepared with
    // it first. It takes the item's book position, the form in which the record keeps its moves.
    coder.Prepare(item.GetBookPosition());
    const int e4 = coder.Encode(booktest::Sq("e2"), booktest::Sq("e4"), 0);
    const int d4 = coder.Encode(booktest::Sq("d2"), booktest::Sq("d4"), 0);
    ASSERT_NE(e4, BookMoveCoder::kNotCodable);
    // After the length, 1 + 4 * 2 = 9, come pairs of a stored code and an annotation. The start
    // position has codes 0 to 19, so 240 and 235 name no move. The last annotation, 3 * 32 + 2 =
    // 98, holds symbol 2 in its low five bits and the second symbol 3 above them.
    const std::uint8_t moves[] = {
        9,           BookMoveCoder::ToStored(e4),  1, BookMoveCoder::ToStored(240),
        0,           BookMoveCoder::ToStored(235), 0, BookMoveCoder::ToStored(d4),
        (3 << 5) | 2};
    BookMoveList list;
    item.DecodeMoves(moves, list);
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.moves[0].to, booktest::Sq("e4"));
    EXPECT_EQ(list.moveSymbols[0], 1);
    EXPECT_EQ(list.moves[1].to, booktest::Sq("d4"));
    EXPECT_EQ(list.moveSymbols[1], 2);
    EXPECT_EQ(list.secondSymbols[1], 3);
}

// The moves part ends where its length says, though the bytes after it would read as a move.
TEST(PositionItemTest, DecodingStopsAtTheEndOfTheMovesPart) {
    PositionItem item(0);
    ASSERT_TRUE(item.SetPosition(*booktest::StartPosition()));
    BookMoveCoder coder;
    coder.Prepare(item.GetBookPosition());
    const int e4 = coder.Encode(booktest::Sq("e2"), booktest::Sq("e4"), 0);
    const int d4 = coder.Encode(booktest::Sq("d2"), booktest::Sq("d4"), 0);
    // A length of 3 covers itself and the pair for e4. The pair for d4 behind it is well formed,
    // so only the length can keep it out.
    const std::uint8_t moves[] = {3, BookMoveCoder::ToStored(e4), 1, BookMoveCoder::ToStored(d4),
                                  2};
    BookMoveList list;
    item.DecodeMoves(moves, list);
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.moves[0].to, booktest::Sq("e4"));
}

TEST(BookMoveCoderTest, StoredBytesAndCodesArePermutationsOfEachOther) {
    // If all 256 codes come back unchanged, no two of them share a stored byte.
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(BookMoveCoder::FromStored(BookMoveCoder::ToStored(code)), code);
    auto start = booktest::StartPosition();
    BookMoveCoder coder;
    coder.Prepare(*start);
    // The 20 legal moves have the codes 0 to 19 without a gap, and encoding a decoded move must
    // lead back to its code.
    for (int code = 0; code < 20; ++code) {
        CompactMove move;
        ASSERT_TRUE(coder.Decode(code, move));
        EXPECT_EQ(coder.Encode(move.from, move.to, move.promotion), code);
    }
    CompactMove none;
    EXPECT_FALSE(coder.Decode(20, none)) << "the start position has 20 moves";
    EXPECT_FALSE(coder.Decode(-1, none));
}

// A move the position does not allow has no code, whatever its place among the legal ones.
TEST(BookMoveCoderTest, AMoveThePositionDoesNotAllowHasNoCode) {
    auto start = booktest::StartPosition();
    BookMoveCoder coder;
    coder.Prepare(*start);
    EXPECT_EQ(coder.Encode(booktest::Sq("a2"), booktest::Sq("a3"), 0), 0) << "the first code";
    // A pawn going three squares, a rook moving onto its own pawn, another pawn going three
    // squares, and a Black pawn while White is to move: each must give kNotCodable and not the
    // code of some nearby legal move.
    for (const auto& [from, to] : {std::pair{"e2", "e5"}, std::pair{"a1", "a2"},
                                   std::pair{"h2", "h5"}, std::pair{"e7", "e5"}})
        EXPECT_EQ(coder.Encode(booktest::Sq(from), booktest::Sq(to), 0), BookMoveCoder::kNotCodable)
            << from << to;
}

} // namespace
