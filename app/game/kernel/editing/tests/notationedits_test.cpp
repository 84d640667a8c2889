/*
 * Edits are driven here through a whole game kernel, and the outcome is read back from the
 * annotation blocks, the cursor and the undo store. A fixture plays its moves and leaves the
 * cursor at the end of the line, so the last move is the target until a test goes elsewhere.
 * Symbols are read as one packed word with a byte per family: move in byte 0, position in byte 1,
 * prefix in byte 2. Move indices start at 0 while plies count the moves already played, so at ply
 * 1 the last move has index 0. The variation tests first branch off with 1... c5, because those
 * edits are refused in the main line.
 */
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/core/data/boardmarks.h"
#include "app/game/kernel/gameaction.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kernelfixture.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using Kernel = GameDocument::MiniGameKernel;

namespace {

// One command with the byte of the symbol word it writes and the code expected there. The code
// does not follow from the command number: 208 gives 22 and 209 gives 8.
struct SymbolCase {
    const char* name;
    int command;
    int byte;
    int code;
};

class SymbolCommandTest : public testing::TestWithParam<SymbolCase> {};

// Runs the same command twice, with a last move and at the start. The second run must reach index
// 0, which the first left alone by marking index 1.
TEST_P(SymbolCommandTest, CommandSetsItsSymbolOnTheLastMove) {
    const SymbolCase& c = GetParam();
    KernelFixture f({"e2e4", "e7e5"});
    EXPECT_FALSE(f.kernel.ExecuteCommand(c.command));
    // Shifting by whole bytes and masking isolates one family: an equal position is stored as 18
    // << 8 = 4608, and 4608 >> 8 & 0xFF is 18 again.
    EXPECT_EQ((f.Symbols(1) >> (8 * c.byte)) & 0xFF, c.code);
    f.kernel.GotoStart(); // at the start: the first move
    f.kernel.ExecuteCommand(c.command);
    EXPECT_EQ((f.Symbols(0) >> (8 * c.byte)) & 0xFF, c.code);
}

// The cases take commands from each family, with the last one of each range (209, 116, 307). Codes
// such as 145 and 146 do not fit a signed byte, so the mask is needed to compare them as positive
// numbers. The lambda turns the name into part of the test name, so names must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Table, SymbolCommandTest,
    testing::Values(SymbolCase{"MoveGood", 202, 0, 1}, SymbolCase{"MoveOnly", 208, 0, 22},
                    SymbolCase{"MoveNovelty", 209, 0, 8}, SymbolCase{"MoveDubious", 207, 0, 4},
                    SymbolCase{"PositionEqual", 102, 1, 18},
                    SymbolCase{"PositionUnclear", 105, 1, 11},
                    SymbolCase{"PositionCompensation", 112, 1, 36},
                    SymbolCase{"PositionLast", 116, 1, 146},
                    SymbolCase{"PrefixBetter", 302, 2, 145}, SymbolCase{"PrefixLast", 307, 2, 141}),
    [](const testing::TestParamInfo<SymbolCase>& info) { return info.param.name; });

// Command 203 sets a move symbol first, so that 201 has something to clear. A game without moves
// has no move to mark, and the command must leave its line empty rather than fail or add one.
TEST(NotationEditsTest, NoneCommandsClearAndEmptyGameTakesNoSymbol) {
    KernelFixture f({"e2e4"});
    f.kernel.ExecuteCommand(203);
    f.kernel.ExecuteCommand(201);
    EXPECT_EQ(f.Symbols(0) & 0xFF, 0);
    KernelFixture empty({});
    empty.kernel.ExecuteCommand(202);
    EXPECT_EQ(empty.kernel.GetCursor().GetLineLength(), 0);
}

// Each family's first command ("none") clears the symbol its second command set.
TEST(NotationEditsTest, EachFamilysNoneCommandClearsItsSymbol) {
    struct Family {
        int none;
        int set;
        int byte;
    };
    // A fresh game for each family keeps one family's symbol from affecting the next. The
    // assertion after setting matters: without it a set command that did nothing would let the
    // clearing check pass.
    for (const Family family : {Family{101, 102, 1}, Family{201, 202, 0}, Family{301, 302, 2}}) {
        KernelFixture f({"e2e4"});
        f.kernel.ExecuteCommand(family.set);
        ASSERT_NE((f.Symbols(0) >> (8 * family.byte)) & 0xFF, 0) << family.set;
        f.kernel.ExecuteCommand(family.none);
        EXPECT_EQ((f.Symbols(0) >> (8 * family.byte)) & 0xFF, 0) << family.none;
    }
}

// The target depends on what follows the cursor. At ply 1 the text goes to index 1, the move still
// to come; at the end nothing follows, so the last move takes it.
TEST(NotationEditsTest, MoveCommentGoesToTheFollowingMoveOrTheLastOrTheGame) {
    KernelFixture f({"e2e4", "e7e5", "g1f3"});
    f.kernel.GotoMove(1);
    f.kernel.SetMoveComment("next");
    EXPECT_EQ(f.TextAfter(1), "next");
    f.kernel.GotoEnd();
    f.kernel.SetMoveComment("last");
    EXPECT_EQ(f.TextAfter(2), "last");
    // An empty text is not a deletion: the comment already there stays.
    f.kernel.SetMoveComment("");
    EXPECT_EQ(f.TextAfter(2), "last");

    // Without moves the game's own annotations take the text.
    KernelFixture empty({});
    empty.kernel.SetMoveComment("game");
    EXPECT_EQ(std::string(empty.kernel.GetGame().body.GetGameAnnotations().GetText(7).GetStr()),
              "game");
}

// An arrow is toggled by its value. Another arrow is added between the two equal ones, so the
// removal has to find the matching entry and not simply drop the newest; what remains starts at
// square 12.
TEST(NotationEditsTest, SameArrowTwiceLeavesNoArrow) {
    KernelFixture f({"e2e4"});
    const BoardArrow arrow{3, 33, 35};
    f.kernel.OnArrowsChanged(arrow);
    // The block is fetched after the first arrow, since a move may have no annotations before an
    // edit needs them.
    MoveAnnoBlock* block = f.kernel.GetCursor().GetMove(0).GetAnnotations();
    EXPECT_EQ(ArrowList(block->GetArrows()).GetCount(), 1);
    f.kernel.OnArrowsChanged(BoardArrow{1, 12, 13});
    f.kernel.OnArrowsChanged(arrow);
    const ArrowList left(block->GetArrows());
    ASSERT_EQ(left.GetCount(), 1);
    EXPECT_EQ(left.GetAt(0).from, 12);
}

TEST(NotationEditsTest, VariationEditsNeedAVariation) {
    KernelFixture f({"e2e4", "e7e5"});
    // The count is taken after the setup moves, so the check compares against whatever they left
    // in the store.
    const int snapshots = f.kernel.GetUndoStore().GetCount();
    f.kernel.PromoteVariation(); // main line: refused, nothing kept
    EXPECT_EQ(f.kernel.GetUndoStore().GetCount(), snapshots);

    // After 1. e4 the move c7c5 is an alternative to e7e5, which gives the promotion a variation
    // at depth 1 to work on.
    f.kernel.GotoMove(1);
    f.kernel.PlayMove(MoveOf("c7c5"), Kernel::kModeNewLine);
    ASSERT_EQ(f.kernel.GetCursor().GetDepth(), 1);
    f.kernel.PromoteVariation();
    EXPECT_EQ(f.kernel.GetCursor().GetDepth(), 0) << "the promoted line is the main line";
    f.kernel.GotoEnd();
    EXPECT_EQ(f.kernel.GetLastMove().to, MoveOf("c7c5").to);
    f.kernel.Undo();
    EXPECT_EQ(f.kernel.GetCursor().GetDepth(), 1) << "back in the variation";
    // Going to the start leaves the variation, so the end reached next is the main line's, with
    // 1... e5 restored there.
    f.kernel.GotoStart();
    f.kernel.GotoEnd();
    EXPECT_EQ(f.kernel.GetLastMove().to, MoveOf("e7e5").to);
}

// Both deletions are relative to the cursor. At ply 2 the remaining moves are g1f3 and b8c6, which
// takes the line from 4 moves to 2; the previous ones are those before the move just played, which
// leaves 1.
TEST(NotationEditsTest, DeletingMovesBeforeAndAfter) {
    KernelFixture f({"e2e4", "e7e5", "g1f3", "b8c6"});
    f.kernel.GotoMove(2);
    f.kernel.DeleteRemainingMoves();
    EXPECT_EQ(f.kernel.GetCursor().GetLineLength(), 2);
    f.kernel.DeletePreviousMoves(); // the position after 1. e4 is the start, 1... e5 stays
    EXPECT_EQ(f.kernel.GetCursor().GetLineLength(), 1);
    EXPECT_EQ(f.kernel.GetCurrentPly(), 1);
    EXPECT_EQ(f.kernel.GetLastMove().to, MoveOf("e7e5").to);

    KernelFixture lone({"d2d4"});
    lone.kernel.DeleteRemainingMoves(); // a lone move at the end goes too
    EXPECT_EQ(lone.kernel.GetCursor().GetLineLength(), 0);
}

// The main line's two moves survive and the cursor returns to the start. The variation count at
// ply 1 is then -1, the value for a place without variations, not 0.
TEST(NotationEditsTest, RemovingEverythingDropsVariationsAndTexts) {
    KernelFixture f({"e2e4", "e7e5"});
    f.kernel.SetMoveComment("note");
    f.kernel.GotoMove(1);
    f.kernel.PlayMove(MoveOf("c7c5"), Kernel::kModeNewLine);
    f.kernel.ExecuteCommand(40047);
    EXPECT_EQ(f.kernel.GetCurrentPly(), 0);
    EXPECT_EQ(f.kernel.GetCursor().GetVariationCount(1), -1);
    EXPECT_EQ(f.kernel.GetCursor().GetLineLength(), 2);
    EXPECT_TRUE(f.kernel.CanUndo());
}

// Unlike symbols, which fall back to the first move at the start, drawings there belong to the
// game.
TEST(NotationEditsTest, ArrowsAndColouredSquaresAtTheStartGoToTheGame) {
    KernelFixture f({"e2e4"});
    f.kernel.GotoStart();
    f.kernel.OnArrowsChanged(BoardArrow{3, 33, 35});
    SquareMap squares;
    squares.SetAt(28, 2);
    f.kernel.OnMarkedSquaresChanged(squares);
    MoveAnnoBlock& game = f.kernel.GetGame().body.GetGameAnnotations();
    EXPECT_EQ(ArrowList(game.GetArrows()).GetCount(), 1);
    EXPECT_EQ(SquareList(game.GetColoredSquares()).GetCount(), 1);
    // The first move may have no block at all or one without arrows; both mean that the arrow did
    // not land on it.
    MoveAnnoBlock* move = f.kernel.GetCursor().GetMove(0).GetAnnotations();
    EXPECT_TRUE(move == nullptr || ArrowList(move->GetArrows()).GetCount() == 0);
}

TEST(NotationEditsTest, MarkedSquaresReplaceTheLastMovesColouredSquares) {
    KernelFixture f({"e2e4", "e7e5"});
    SquareMap first;
    first.SetAt(28, 2);
    first.SetAt(36, 3);
    f.kernel.OnMarkedSquaresChanged(first);
    // The second map leaves out squares 28 and 36, so a single remaining square shows replacement;
    // a merge would leave three.
    SquareMap second;
    second.SetAt(12, 1);
    f.kernel.OnMarkedSquaresChanged(second);
    const SquareList kept(f.kernel.GetCursor().GetMove(1).GetAnnotations()->GetColoredSquares());
    ASSERT_EQ(kept.GetCount(), 1);
    EXPECT_EQ(kept.GetAt(0).square, 12);
    EXPECT_EQ(kept.GetAt(0).color, 1);
    EXPECT_TRUE(f.kernel.IsModified());
}

// An edit held as a member pointer, so that the refusal test and the success test run over the
// same four kernel operations.
struct VariationEditCase {
    const char* name;
    void (Kernel::*edit)();
};

class VariationEditTest : public testing::TestWithParam<VariationEditCase> {};

TEST_P(VariationEditTest, InTheMainLineItIsRefusedAndKeepsNoSnapshot) {
    KernelFixture f({"e2e4", "e7e5", "g1f3"});
    // Playing the setup moves may have changed the undo store and the modified flag. Both are
    // reset so that what is seen afterwards comes from the edit alone.
    f.kernel.ClearUndo();
    f.kernel.SetModified(false);
    (f.kernel.*GetParam().edit)();
    EXPECT_FALSE(f.kernel.CanUndo());
    EXPECT_FALSE(f.kernel.IsModified());
    EXPECT_EQ(f.kernel.GetCursor().GetLineLength(), 3);
}

TEST_P(VariationEditTest, InAVariationItChangesTheGameUndoably) {
    KernelFixture f({"e2e4", "e7e5", "g1f3"});
    f.kernel.GotoMove(1);
    f.kernel.PlayMove(MoveOf("c7c5"), Kernel::kModeNewLine);
    f.kernel.PlayMove(MoveOf("g1f3"), GameCursor::kModeAsk); // a whole move goes in as a pair
    // The step back leaves the cursor inside the variation with a move before it and one after it,
    // a position where each of the four edits has something to act on.
    f.kernel.Back();
    ASSERT_EQ(f.kernel.GetCursor().GetDepth(), 1);
    f.kernel.ClearUndo();
    f.kernel.SetModified(false);
    (f.kernel.*GetParam().edit)();
    EXPECT_TRUE(f.kernel.CanUndo());
    EXPECT_TRUE(f.kernel.IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Table, VariationEditTest,
    testing::Values(VariationEditCase{"Delete", &Kernel::DeleteVariation},
                    VariationEditCase{"Promote", &Kernel::PromoteVariation},
                    VariationEditCase{"Insert", &Kernel::InsertVariationIntoGame},
                    VariationEditCase{"Exchange", &Kernel::ExchangeMoves}),
    [](const testing::TestParamInfo<VariationEditCase>& info) { return info.param.name; });

// A kernel that writes down the kinds of the game actions it is told to record.
class RecordingKernel : public Kernel {
public:
    using Kernel::Kernel;
    std::vector<int> kinds;

protected:
    // Keeps the kind alone and does not call the base, so the action goes no further than this
    // list.
    void RecordAction(const GameAction& action, const Move&, bool) override {
        kinds.push_back(action.GetKind());
    }
};

// While recording, a variation deleted or promoted is published; one refused in the main line
// is not.
TEST(NotationEditsTest, OnlyAVariationEditThatWasMadeIsPublished) {
    struct Edit {
        void (Kernel::*edit)();
        int kind;
    };
    // Each edit gets its own kernel and is tried twice: in the main line, where nothing may be
    // recorded, then in the variation, where exactly one action of its kind must be.
    for (const Edit e : {Edit{&Kernel::DeleteVariation, GameAction::kDeleteVariation},
                         Edit{&Kernel::PromoteVariation, GameAction::kPromoteVariation}}) {
        GameKernelWinLink link;
        RecordingKernel kernel(new RZGame, true, &link);
        for (const char* move : {"e2e4", "e7e5", "g1f3"})
            kernel.PlayMove(MoveOf(move), GameCursor::kModeAsk);
        kernel.SetRecording(true);
        (kernel.*e.edit)();
        EXPECT_TRUE(kernel.kinds.empty()) << "refused in the main line: " << e.kind;
        kernel.GotoMove(1);
        kernel.PlayMove(MoveOf("c7c5"), Kernel::kModeNewLine);
        // The new line is played while recording is on and may add entries of its own; they are
        // dropped so that the comparison sees just the edit.
        kernel.kinds.clear();
        (kernel.*e.edit)();
        EXPECT_EQ(kernel.kinds, std::vector<int>{e.kind});
    }
}

} // namespace
