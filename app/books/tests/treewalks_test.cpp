/*
 * Builds small books from PGN text and checks what walking over their positions leaves behind:
 * visit marks, weeded move lists, deleted records, tournament flags, reset learn values and
 * filtered move symbols. The fixture opens a new book for each test, and Add puts the same game in
 * several times to give its positions a chosen number of games. The walkers share the fixture's
 * tree, so a test fills the book first, runs one walk or setter on it, and then reads the result
 * back through Lookup. Positions are named by the moves that reach them from the start.
 */
#include "app/books/positiontree.h"
#include "app/books/tests/booktesthelpers.h"
#include "app/books/tournamentlinesetter.h"
#include "app/books/treestatus.h"
#include "app/books/treeweeder.h"
#include "app/chess/gamecursor.h"

#include <gtest/gtest.h>

namespace {

using booktest::After;
using booktest::Sq;

// Wraps the moves in PGN text with the result both in the tag and after the moves, as PGN asks,
// then parses it as one game. The callback's game is copied out because it is only lent for the
// length of the call.
RZGame GameOf(const std::string& moves, const char* result = "1-0") {
    const std::string text =
        std::string("[Event \"x\"]\n[Result \"") + result + "\"]\n\n" + moves + " " + result + "\n";
    RZGame game;
    booktest::ForEachGame(text, 1, [&game](RZGame& read) { game = read; });
    return game;
}

// folder_ is declared before tree_, so the tree is destroyed first and has let go of its files
// when the folder goes.
class TreeWalksTest : public ::testing::Test {
protected:
    void SetUp() override {
        tree_ = std::make_unique<PositionTree>(SString(folder_.File("walk.rtg").c_str()));
    }
    // Adding one game n times raises the game count of every position in it by n; the weeding
    // tests rest on these counts. A failed assertion here leaves only this helper, not the test
    // that called it.
    void Add(const std::string& moves, int times, int type = PositionTree::kAddGames) {
        RZGame game = GameOf(moves);
        for (int i = 0; i < times; ++i)
            ASSERT_EQ(tree_->AddGame(game, type), 0);
    }
    // Lookup's answer is dropped, so a position that is not stored and one without moves look the
    // same here. Tests that need the difference call Lookup themselves.
    int MoveCount(const ChessPosition& position) {
        BookMoveList moves;
        tree_->Lookup(position, nullptr, nullptr, nullptr, &moves);
        return moves.count;
    }
    booktest::ScratchFolder folder_;
    std::unique_ptr<PositionTree> tree_;
};

// A walk's marks: a marked position is visited; another stored one and one outside the book
// are not, and no position is visited once the marks are gone.
TEST_F(TreeWalksTest, OnlyAMarkedPositionIsVisited) {
    Add("1. e4 e5", 1);
    const auto afterE4 = After({"e2e4"});
    ASSERT_EQ(tree_->OpenVisitFile(), 0);
    EXPECT_FALSE(tree_->IsVisited(*afterE4));
    tree_->MarkVisited(*afterE4);
    EXPECT_TRUE(tree_->IsVisited(*afterE4));
    EXPECT_FALSE(tree_->IsVisited(*booktest::StartPosition()));
    EXPECT_FALSE(tree_->IsVisited(*After({"d2d4"})));
    tree_->CloseVisitFile();
    EXPECT_FALSE(tree_->IsVisited(*afterE4));
}

// The stored positions one move before: both ways into a transposed position, at most the
// entries given and at most the maximum.
TEST_F(TreeWalksTest, PredecessorsAreFoundAmongTheGivenEntriesUpToTheMaximum) {
    // The two games reach the same position by swapping the knight moves, so it has two stored
    // predecessors, each with one game.
    Add("1. Nf3 Nf6 2. Nc3", 1);
    RZGame other = GameOf("1. Nc3 Nf6 2. Nf3");
    ASSERT_EQ(tree_->AddGame(other, PositionTree::kAddGames), 0);
    RZGame first = GameOf("1. Nf3 Nf6 2. Nc3");
    GameCursor firstCursor(&first), otherCursor(&other);
    // Index 2 is the third half-move: Nc3 in the first game and Nf3 in the other. Taking back
    // either one from the transposed position gives a different stored position.
    const MoveNode entries[2] = {firstCursor.GetMove(2), otherCursor.GetMove(2)};
    const auto transposed = After({"g1f3", "g8f6", "b1c3"});
    struct Case {
        int count;
        int maximum;
        int found;
    };
    // In turn: both entries are found, only the first entry is offered, the maximum of 1 cuts the
    // second off, and no entries give no predecessors.
    for (const Case& c : {Case{2, 8, 2}, Case{1, 8, 1}, Case{2, 1, 1}, Case{0, 8, 0}}) {
        MoveNode found[2];
        StatisticItem statistics[2];
        EXPECT_EQ(tree_->LookupPredecessors(*transposed, entries, c.count, found, statistics,
                                            nullptr, nullptr, nullptr, c.maximum),
                  c.found)
            << c.count << " entries, at most " << c.maximum;
        for (int i = 0; i < c.found; ++i) {
            // The results must come in the order of the entries, so that found[i] and
            // statistics[i] belong to entries[i].
            EXPECT_EQ(found[i].to, entries[i].to) << i;
            EXPECT_EQ(statistics[i].games, 1u) << i;
        }
    }
}

// The start is weeded with a minimum of 5: e4 has 6 + 1 = 7 games and stays, d4 has 2 and goes. A
// decrease of 5 is not below the minimum of 5, so no child is entered.
TEST_F(TreeWalksTest, WeedingWithEqualMinimumAndDecreaseExaminesOnlyTheStart) {
    Add("1. e4 e5 2. Nf3", 6);
    Add("1. e4 c5", 1);
    Add("1. d4 d5", 2);
    // Takes away the record after 1. e4 c5 but leaves c5 in the move list after e4. Had the
    // weeding gone below the start, it would have removed that move, so a count of 2 afterwards
    // proves that it did not.
    ASSERT_EQ(tree_->RemovePosition(*After({"e2e4", "c7c5"})), 0);
    TreeWeeder weeder(*tree_);
    ASSERT_EQ(weeder.Weed(10, 5, 5), 0);
    EXPECT_EQ(MoveCount(*booktest::StartPosition()), 1) << "d4 had 2 games";
    EXPECT_EQ(MoveCount(*After({"e2e4"})), 2) << "below the start nothing is examined";
    EXPECT_FALSE(std::filesystem::exists(folder_.File("walk.ct0"))) << "the visit file is gone";
}

// A move keeps its place with exactly the minimum of games, and the weeding goes no deeper
// than its depth; the moves after a removed one keep their own marks.
TEST_F(TreeWalksTest, WeedingKeepsTheMinimumAndStopsAtTheDepth) {
    struct Case {
        int depth;
        std::uint32_t minimum;
        int atStart;
        int afterE4;
    };
    int book = 0;
    // At the start e4 has 7 games, d4 has 2 and c4 has 6. Minimum 2 keeps all three and minimum 3
    // drops d4. At depth 1 the list after e4 is untouched; at depth 2 it is weeded with 3 - 1 = 2,
    // which drops c5 with its one game.
    for (const Case& c : {Case{1, 2, 3, 2}, Case{1, 3, 2, 2}, Case{2, 3, 2, 1}}) {
        // Weeding changes the book, so each case gets a new one under its own file name.
        tree_ = std::make_unique<PositionTree>(
            SString(folder_.File("weed" + std::to_string(book++) + ".rtg").c_str()));
        Add("1. e4 e5 2. Nf3", 6);
        Add("1. e4 c5", 1);
        Add("1. d4? d5", 2);
        Add("1. c4! e5", 6);
        TreeWeeder weeder(*tree_);
        ASSERT_EQ(weeder.Weed(c.depth, c.minimum, 1), 0);
        const std::string name =
            "depth " + std::to_string(c.depth) + ", minimum " + std::to_string(c.minimum);
        BookMoveList moves;
        ASSERT_TRUE(tree_->Lookup(*booktest::StartPosition(), nullptr, nullptr, nullptr, &moves));
        ASSERT_EQ(moves.count, c.atStart) << name;
        // c4 is the last move in the list whether or not d4 before it was removed. If only the
        // moves were shifted on removal and not their symbols, c4 would show the mark of d4.
        EXPECT_EQ(moves.moves[moves.count - 1].from, Sq("c2")) << name;
        EXPECT_EQ(moves.moveSymbols[moves.count - 1], 1) << name << ": c4 keeps its !";
        EXPECT_EQ(MoveCount(*After({"e2e4"})), c.afterE4) << name;
    }
}

TEST_F(TreeWalksTest, WeedingRecursesWithTheMinimumDecreasing) {
    Add("1. e4 e5 2. Nf3", 6);
    Add("1. e4 c5", 1);
    TreeWeeder weeder(*tree_);
    // The minimum is 5 at the start, 3 after e4 and 1 after the replies to it. There the walk
    // ends, since the decrease of 2 is no longer below the minimum.
    ASSERT_EQ(weeder.Weed(10, 5, 2), 0);
    EXPECT_EQ(MoveCount(*After({"e2e4"})), 1) << "c5 with one game is below 3";
}

TEST_F(TreeWalksTest, AMoveWhoseChildIsMissingIsRemoved) {
    // Nine games are far above the minimum of 1, so only the missing record can be the reason for
    // removing the move.
    Add("1. e4 e5", 9);
    ASSERT_EQ(tree_->RemovePosition(*After({"e2e4"})), 0);
    TreeWeeder weeder(*tree_);
    ASSERT_EQ(weeder.Weed(3, 1, 1), 0);
    EXPECT_EQ(MoveCount(*booktest::StartPosition()), 0);
}

TEST_F(TreeWalksTest, DeletingTheStartBranchKeepsOnlyUnreachableRecords) {
    Add("1. e4 e5 2. Nf3 Nc6", 2);
    Add("1. Nf3 Nc6 2. e4 e5", 1); // transposes into the first game
    auto unreachable = booktest::FromFen("8/8/8/4k3/8/8/8/4K2R w K - 0 1");
    ASSERT_EQ(tree_->AddPosition(*unreachable), 0);
    TreeWeeder weeder(*tree_);
    // The walk meets the position after four half-moves by both move orders. The second time its
    // record is already gone, which must count as success and not stop the deletion.
    ASSERT_EQ(weeder.DeleteBranch(*booktest::StartPosition()), 0);
    EXPECT_FALSE(tree_->Lookup(*booktest::StartPosition()));
    EXPECT_FALSE(tree_->Lookup(*After({"e2e4", "e7e5", "g1f3", "b8c6"})));
    EXPECT_TRUE(tree_->Lookup(*unreachable));
    EXPECT_EQ(tree_->GetPositionCount(), 1u);
}

// The position's own record goes from the book file too, not only the moves leading to it:
// the book read again from its files no longer holds it.
TEST_F(TreeWalksTest, DeletingAPositionRemovesTheMovesLeadingToIt) {
    Add("1. e4 e5", 1);
    Add("1. d4 d5", 1);
    const std::uint32_t positions = tree_->GetPositionCount();
    TreeWeeder weeder(*tree_);
    ASSERT_EQ(weeder.DeletePosition(*After({"d2d4"})), 0);
    // The old tree must be closed before the files are opened again. Assigning alone would build
    // the new tree while the old one still had them open.
    tree_.reset();
    tree_ = std::make_unique<PositionTree>(SString(folder_.File("walk.rtg").c_str()));
    BookMoveList moves;
    ASSERT_TRUE(tree_->Lookup(*booktest::StartPosition(), nullptr, nullptr, nullptr, &moves));
    ASSERT_EQ(moves.count, 1);
    EXPECT_EQ(moves.moves[0].from, Sq("e2"));
    EXPECT_FALSE(tree_->Lookup(*After({"d2d4"}))) << "the position's record is gone";
    // The record after d5 stays although the position before it is gone: DeletePosition does not
    // follow the moves onwards, as DeleteBranch does.
    EXPECT_TRUE(tree_->Lookup(*After({"d2d4", "d7d5"}))) << "only that one position";
    EXPECT_EQ(tree_->GetPositionCount(), positions - 1);
}

// Black's marked move sets Black's line: its position is to be played, the other reply from
// the book to be avoided (also one from the same square), and White's moves keep their flags.
// A marked move of a variation sets its alternatives as well, after the main line's.
TEST_F(TreeWalksTest, TournamentLinesForBlackAndInVariations) {
    Add("1. e4 e5 2. Nf3", 1);
    Add("1. e4 c5 2. Nf3", 1);
    Add("1. e4 e6 2. d4", 1);
    Add("1. d4 d5", 1);
    RZGame marked = GameOf("1. e4 e5! 2. Nf3");
    GameCursor cursor(&marked);
    TournamentLineSetter setter(tree_.get());
    ASSERT_EQ(setter.SetLines(cursor, TournamentLineSetter::kBlack), 0);
    const auto flagsAfter = [this](std::initializer_list<const char*> moves) {
        QuarnItem learn;
        EXPECT_TRUE(tree_->Lookup(*After(moves), nullptr, &learn));
        return learn.userFlags;
    };
    EXPECT_EQ(flagsAfter({"e2e4", "e7e5"}), 0x80);
    EXPECT_EQ(flagsAfter({"e2e4", "c7c5"}), 0x40);
    // e6 and e5 both start from e7, so comparing only the from square would take e6 for the played
    // move.
    EXPECT_EQ(flagsAfter({"e2e4", "e7e6"}), 0x40) << "from the same square";
    EXPECT_EQ(flagsAfter({"e2e4"}), 0) << "White's move is not Black's";

    // The main line first gives e4 0x80 and d4 0x40. The variation's own "!" then sets the same
    // two positions the other way round, and the later flags replace the earlier ones.
    RZGame withVariation = GameOf("1. e4! (1. d4! d5) 1... e5");
    GameCursor variationCursor(&withVariation);
    ASSERT_EQ(setter.SetLines(variationCursor, TournamentLineSetter::kWhite), 0);
    EXPECT_EQ(flagsAfter({"d2d4"}), 0x80) << "the variation's mark comes last";
    EXPECT_EQ(flagsAfter({"e2e4"}), 0x40);
}

TEST_F(TreeWalksTest, TournamentLinesForWhiteOnlyAtMarkedMoves) {
    Add("1. e4 e5 2. Nf3 Nc6", 1);
    Add("1. d4 d5 2. c4", 1);
    Add("1. e4 c5 2. Nf3", 1);
    // Both sides have a marked move here, so only the side passed to SetLines decides that the
    // replies to e4 keep 0.
    RZGame marked = GameOf("1. e4! e5! 2. Nf3 Nc6");
    GameCursor cursor(&marked);
    TournamentLineSetter setter(tree_.get());
    ASSERT_EQ(setter.SetLines(cursor, TournamentLineSetter::kWhite), 0);
    QuarnItem learn;
    ASSERT_TRUE(tree_->Lookup(*After({"e2e4"}), nullptr, &learn));
    EXPECT_EQ(learn.userFlags, 0x80);
    ASSERT_TRUE(tree_->Lookup(*After({"d2d4"}), nullptr, &learn));
    EXPECT_EQ(learn.userFlags, 0x40);
    ASSERT_TRUE(tree_->Lookup(*After({"e2e4", "e7e5"}), nullptr, &learn));
    EXPECT_EQ(learn.userFlags, 0) << "Black's marked move is not White's";
    ASSERT_TRUE(tree_->Lookup(*After({"e2e4", "c7c5"}), nullptr, &learn));
    EXPECT_EQ(learn.userFlags, 0);
    // Without a tree the setter must answer before it touches the book.
    TournamentLineSetter none(nullptr);
    GameCursor otherCursor(&marked);
    EXPECT_EQ(none.SetLines(otherCursor, TournamentLineSetter::kBoth), TreeStatus::kNotApplicable);
}

TEST_F(TreeWalksTest, ResetWithMaskC0KeepsTheMarksAndClearsWhatWasLearned) {
    Add("1. e4 e5", 1);
    const auto afterE4 = After({"e2e4"});
    QuarnItem learn;
    // The flags are 0xA4 together; the mask 0xC0 leaves only 0x80 of them, while the weight is
    // cleared whatever the mask.
    learn.userFlags = 0x80 | 0x20 | 0x04;
    learn.weight = -60;
    ASSERT_EQ(tree_->SetLearnItem(*afterE4, learn), 0);
    ASSERT_EQ(tree_->ResetLearnValues(0xC0), 0);
    QuarnItem back;
    ASSERT_TRUE(tree_->Lookup(*afterE4, nullptr, &back));
    EXPECT_EQ(back.userFlags, 0x80);
    EXPECT_EQ(back.weight, 0);
}

TEST_F(TreeWalksTest, KeepingGoodSymbolsTreatsEveryPageAlike) {
    // Enough games for many pages; every move is annotated "?!" or "!".
    const std::string text = booktest::RealGames("gnuchess-book_book_1.02_first5000.pgn");
    tree_->mergeMarks = false;
    booktest::ForEachGame(text, 400, [&](RZGame& game) {
        GameCursor cursor(&game);
        // Even plies, White's moves in these games, get 6 for "?!" and odd plies get 1 for "!", so
        // the book holds symbols to drop as well as symbols to keep.
        for (int ply = 0; ply < cursor.GetLineLength(); ++ply)
            cursor.SetMoveAnnotation(ply, ply % 2 == 0 ? 6 : 1);
        ASSERT_EQ(tree_->AddGame(game, PositionTree::kAddMarked), 0);
    });
    // Makes sure that the book really spans more than 20 pages of 4096 bytes; in a smaller one, a
    // page treated differently could go unnoticed.
    ASSERT_GT(tree_->GetTotalSize(), 20u * 4096u);
    ASSERT_EQ(tree_->KeepGoodMoveSymbols(), 0);
    int good = 0;
    booktest::ForEachGame(text, 400, [&](RZGame& game) {
        GameCursor cursor(&game);
        for (int ply = 0; ply < cursor.GetLineLength(); ++ply) {
            BookMoveList moves;
            // Looks up the position before each move, so the list read always includes the move
            // about to be played by Forward.
            ASSERT_TRUE(tree_->Lookup(*cursor.position->AsChessPosition(), nullptr, nullptr,
                                      nullptr, &moves));
            for (int i = 0; i < moves.count; ++i) {
                EXPECT_TRUE(moves.moveSymbols[i] == 0 || moves.moveSymbols[i] == 1);
                good += moves.moveSymbols[i] == 1;
            }
            cursor.Forward();
        }
    });
    // Without this the test would also pass if every symbol had been cleared, since 0 is allowed
    // above.
    EXPECT_GT(good, 0);
}

} // namespace
