// The null moves and lists of moves callers hand a game kernel: a list in one batch with the
// engines told once, its illegal moves left out and its comment before the first move; a null
// move before a move or a list, refused in check; and what is published while recording.
#include "app/chess/evalscore.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/game/kernel/callermoves/callermoves.h"
#include "app/game/kernel/gameaction.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

using GameDocument::CallerMoves;

// A kernel that writes down the kinds of the game actions it is told to record.
class PublishingKernel : public GameDocument::MiniGameKernel {
public:
    using GameDocument::MiniGameKernel::MiniGameKernel;
    std::vector<int> kinds;

protected:
    // Stands in for the base method without calling it, so an action leaves nothing but its kind,
    // in the order recorded.
    void RecordAction(const GameAction& action, const Move&, bool) override {
        kinds.push_back(action.GetKind());
    }
};

class CallerMovesTest : public ::testing::Test {
protected:
    // Turns coordinate texts into moves without checking legality, so a test can put illegal ones
    // in a list.
    std::vector<Move> Moves(std::initializer_list<const char*> texts) {
        std::vector<Move> moves;
        for (const char* text : texts)
            moves.push_back(MoveOf(text));
        return moves;
    }

    // Declared before the kernel, which takes its address: members are built in this order and
    // destroyed in reverse, so the link outlives the kernel.
    RecordingLink link;
    PublishingKernel kernel{new RZGame, true, &link};
};

TEST_F(CallerMovesTest, AListPlaysItsLegalMovesWithTheEnginesToldOnce) {
    link.calls.clear();
    // a1a5 is blocked by White's own pawn on a2. It is skipped without using up the turn, so d1h5
    // is still White's move and becomes ply 3.
    kernel.PlayMoveList(Moves({"e2e4", "e7e5", "a1a5", "d1h5"}), SString("Line"),
                        GameCursor::kModeAsk);
    EXPECT_EQ(kernel.GetCurrentPly(), 3) << "the illegal move is left out";
    EXPECT_EQ(kernel.GetLastMove().to, MoveOf("d1h5").to);
    EXPECT_EQ(link.Count("position"), 1);
    // Moves are indexed from 0, so GetMove(0) is e2e4 and GetMove(1) is e7e5.
    EXPECT_TRUE(kernel.GetCursor().GetMove(0).GetAnnotations()->HasPreText());
    const MoveAnnoBlock* second = kernel.GetCursor().GetMove(1).GetAnnotations();
    EXPECT_TRUE(second == nullptr || !second->HasPreText())
        << "the comment goes before the first move only";

    // The counterpart to the batch: the same signal comes once for each move when the moves are
    // played singly.
    link.calls.clear();
    kernel.PlayMove(MoveOf("b8c6"), GameCursor::kModeAsk);
    kernel.PlayMove(MoveOf("g1f3"), GameCursor::kModeAsk);
    EXPECT_EQ(link.Count("position"), 2) << "single moves tell the engines each";
}

TEST_F(CallerMovesTest, AListWithoutLegalMovesPlaysNothingAndTakesNoComment) {
    // Both entries fail from the starting position: the rook is blocked and the pawn would have to
    // go three squares.
    kernel.PlayMoveList(Moves({"a1a5", "e2e5"}), SString("Line"), GameCursor::kModeAsk);
    EXPECT_EQ(kernel.GetCurrentPly(), 0);
    // At ply 0 no move can carry the text, so the game's own annotations are checked.
    EXPECT_FALSE(kernel.GetGame().body.GetGameAnnotations().HasPreText());
}

TEST_F(CallerMovesTest, ANullMoveGoesBeforeTheListUnlessTheSideToMoveIsInCheck) {
    kernel.PlayMoveList(Moves({"e2e4", "e7e5", "d1h5"}), SString(), GameCursor::kModeAsk);
    kernel.PlayNullMoveThenList(Moves({"f1c4"}), SString("Threat"), GameCursor::kModeAsk);
    // Three plies from the first list, Black's null move as the fourth and White's f1c4 as the
    // fifth; the null move is therefore at index 3.
    ASSERT_EQ(kernel.GetCurrentPly(), 5);
    const Move null(kernel.GetCursor().GetMove(3));
    EXPECT_EQ(null.from, null.to) << "a null move";
    EXPECT_TRUE(kernel.GetCursor().GetMove(3).GetAnnotations()->HasPreText());
    EXPECT_EQ(kernel.GetLastMove().to, MoveOf("f1c4").to);

    kernel.PlayMove(MoveOf("b8c6"), GameCursor::kModeAsk);
    // The queen takes on f7, covered by the bishop on c4, and gives check. This is ply 7, and the
    // count must stay there after the refused call.
    kernel.PlayMove(MoveOf("h5f7"), GameCursor::kModeAsk);
    ASSERT_FALSE(kernel.CanEnterNullMove()) << "in check";
    kernel.PlayNullMoveThenList(Moves({"e8f7"}), SString(), GameCursor::kModeAsk);
    EXPECT_EQ(kernel.GetCurrentPly(), 7) << "nothing at all";
}

TEST_F(CallerMovesTest, ANullMoveAndTheMoveAfterItArePublishedWhileRecording) {
    // White passes and Black plays e7e5, which makes two plies. Recording is still off, so neither
    // is noted.
    kernel.PlayMoveAfterNullMove(MoveOf("e7e5"), GameCursor::kModeAsk);
    EXPECT_TRUE(kernel.kinds.empty()) << "not recording";
    ASSERT_EQ(kernel.GetCurrentPly(), 2);
    kernel.SetRecording(true);
    kernel.PlayMoveAfterNullMove(MoveOf("d7d5"), GameCursor::kModeAsk);
    EXPECT_EQ(kernel.GetCurrentPly(), 4);
    // One action for the null move and one for d7d5. The first pair adds nothing, as it was played
    // before recording was switched on.
    EXPECT_EQ(kernel.kinds, (std::vector<int>{GameAction::kMove, GameAction::kMove}));
}

TEST_F(CallerMovesTest, TheBookPaneFollowsAListOnceAtItsLastMove) {
    link.calls.clear();
    kernel.PlayMoveList(Moves({"e2e4", "e7e5", "g1f3"}), SString(), GameCursor::kModeAsk);
    EXPECT_EQ(link.Count("book move"), 1);
    // Distance of a call's latest entry from the end of the log: 0 is the very last entry, so a
    // smaller number means later.
    const auto last = [&](const char* call) {
        return std::find(link.calls.rbegin(), link.calls.rend(), call) - link.calls.rbegin();
    };
    // The book must be told after the final "executed" entry, not after an earlier move of the
    // list.
    EXPECT_LT(last("book move"), last("executed")) << "after the last move";
}

TEST_F(CallerMovesTest, TheEvaluationGoesToTheListsLastMoveAndNowhereWithoutOne) {
    EvalScore evaluation;
    evaluation.kind = 0;
    evaluation.value = 35;
    evaluation.depth = 12;
    kernel.PlayMove(MoveOf("e2e4"), GameCursor::kModeAsk);
    // With Black to move, neither entry is legal. The cursor stays on e2e4, the move that would
    // pick up the evaluation if it were set regardless.
    kernel.PlayMoveList(Moves({"a1a5", "e2e5"}), SString(), GameCursor::kModeAsk, evaluation);
    const MoveAnnoBlock* first = kernel.GetCursor().GetMove(0).GetAnnotations();
    EXPECT_TRUE(first == nullptr || !first->HasEngineEval()) << "no move played: no evaluation";

    kernel.PlayMoveList(Moves({"e7e5", "g1f3"}), SString(), GameCursor::kModeAsk, evaluation);
    // e2e4 plus the two list moves gives three plies, so the evaluation belongs to g1f3 at index
    // 2.
    ASSERT_EQ(kernel.GetCurrentPly(), 3);
    const MoveAnnoBlock* last = kernel.GetCursor().GetMove(2).GetAnnotations();
    ASSERT_NE(last, nullptr);
    ASSERT_TRUE(last->HasEngineEval());
    EXPECT_EQ(last->GetEngineEval().value, 35);
    EXPECT_EQ(last->GetEngineEval().depth, 12);
}

// A null move played inside the line 1.e4 e5 2.Nf3 after 1...e5: as a new main line it
// becomes the main line, as a new variation it stays one.
TEST_F(CallerMovesTest, ANullMoveInsideALineBecomesTheMainLineOnlyWhenAskedTo) {
    for (const int mode : {GameDocument::MiniGameKernel::kModeNewMainLine,
                           GameDocument::MiniGameKernel::kModeNewLine}) {
        const bool mainLine = mode == GameDocument::MiniGameKernel::kModeNewMainLine;
        // Each mode starts from a fresh game, so the line promoted in the first pass can't affect
        // the second.
        kernel.NewGame();
        kernel.PlayMoveList(Moves({"e2e4", "e7e5", "g1f3"}), SString(), GameCursor::kModeAsk);
        // Two plies in, White is to move and g1f3 is already the continuation, so the null move
        // competes with an existing move.
        kernel.GotoMove(2);
        kernel.PlayNullMoveThenList(Moves({"f8c5"}), SString(), mode);
        // Depth 0 means the cursor is in the main line, 1 that it is in a variation.
        EXPECT_EQ(kernel.GetCursor().GetDepth(), mainLine ? 0 : 1) << mode;
        const MoveLine& line = kernel.GetGame().body.mainLine;
        // Promoted, the main line is e2e4, e7e5, null move, f8c5: four moves. Otherwise it keeps
        // its three, ending in g1f3.
        ASSERT_EQ(line.count, mainLine ? 4 : 3) << mode;
        // Index 2 is where the lines part. Equal from and to squares identify the null move there,
        // while g1f3 has different ones.
        const bool nullFirst = line.nodes[2].from == line.nodes[2].to;
        EXPECT_EQ(nullFirst, mainLine) << mode;
        EXPECT_EQ(kernel.GetLastMove().to, MoveOf("f8c5").to) << mode;
    }
}

TEST(CallerMovesRecordTest, TheNullMoveRecordIsTheLastMoveOfAGamesStart) {
    const Move null = CallerMoves::NullMoveRecord();
    EXPECT_EQ(null.from, 0);
    EXPECT_EQ(null.to, 0);
    EXPECT_EQ(null.special, MoveFlag::kNullMove);
    // A new kernel with no moves played must report the same null-move mark as its last move, so
    // callers get a record even at the start of a game.
    GameKernelWinLink link;
    GameDocument::MiniGameKernel kernel(new RZGame, true, &link);
    EXPECT_EQ(kernel.GetLastMove().special, MoveFlag::kNullMove);
}

} // namespace
