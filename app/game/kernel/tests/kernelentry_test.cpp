// Moves that reach a kernel from beside the board: a move chosen in the opening tree, shown or
// entered; a null move where one may go in; and the annotations published while recording,
// which a viewer's copy of the game applies to the same place.
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/game/kernel/gameaction.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/game/kernel/tests/recordingboard.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using Kernel = GameDocument::MiniGameKernel;

// A board that keeps the moves it animates.
class AnimatingBoard : public kerneltest::RecordingBoard {
public:
    void AnimateMoves(const Move& move, const Move&, const Move&, bool, bool) override {
        animated.push_back(move);
    }
    std::vector<Move> animated;
};

// A link that counts its warnings.
class AlertingLink : public GameKernelWinLink {
public:
    void Alert() override { ++alerts; }
    int alerts = 0;
};

// A kernel that keeps the actions it is told to record, with their context moves.
class RecordingKernel : public Kernel {
public:
    using Kernel::Kernel;
    std::vector<std::pair<GameAction, Move>> recorded;

protected:
    void RecordAction(const GameAction& action, const Move& context, bool) override {
        recorded.emplace_back(action, context);
    }
};

class KernelEntryTest : public ::testing::Test {
protected:
    void SetUp() override { kernel.SetBoard(&board); }
    void TearDown() override { kernel.DetachBoard(); }
    void Play(std::initializer_list<const char*> moves) {
        for (const char* move : moves)
            kernel.PlayMove(MoveOf(move), GameCursor::kModeAsk);
    }

    AlertingLink link;
    AnimatingBoard board;
    RecordingKernel kernel{new RZGame, true, &link};
};

TEST_F(KernelEntryTest, ATreeMoveIsShownOrEnteredAndAnIllegalOneWarns) {
    kernel.OnTreeMoveChosen(MoveOf("g1f3"), false);
    ASSERT_EQ(board.animated.size(), 1u);
    EXPECT_EQ(board.animated[0].to, MoveOf("g1f3").to);
    EXPECT_EQ(kernel.GetCurrentPly(), 0) << "only shown";

    kernel.OnTreeMoveChosen(MoveOf("e2e4"), true);
    EXPECT_EQ(kernel.GetCurrentPly(), 1);
    EXPECT_EQ(kernel.GetLastMove().to, MoveOf("e2e4").to);
    EXPECT_EQ(board.animated.size(), 2u);
    EXPECT_EQ(link.alerts, 0);

    kernel.OnTreeMoveChosen(MoveOf("e2e4"), true); // black to move
    EXPECT_EQ(kernel.GetCurrentPly(), 1);
    EXPECT_EQ(link.alerts, 1);
    EXPECT_EQ(board.animated.size(), 2u) << "an illegal move is not shown";
}

TEST_F(KernelEntryTest, ANullMoveGoesInAtTheStartAndAfterAMoveButNotAfterANullMove) {
    EXPECT_TRUE(kernel.CanEnterNullMove()) << "at the start";
    kernel.PlayNullMoveThenList({}, SString(), GameCursor::kModeAsk);
    ASSERT_EQ(kernel.GetCurrentPly(), 1);
    EXPECT_FALSE(kernel.CanEnterNullMove()) << "after a null move";
    Play({"e7e5"});
    EXPECT_TRUE(kernel.CanEnterNullMove()) << "after a move";
}

// A symbol set on 1...e5 and one set on 2.Nf3 while recording: each published annotation,
// applied to a viewer's copy of the game at the same place, gives it the same symbols.
TEST_F(KernelEntryTest, APublishedAnnotationGivesTheViewersMoveTheSameSymbols) {
    Play({"e2e4", "e7e5", "g1f3"});
    RZGame viewerGame;
    GameCursor viewer(&viewerGame);
    for (const char* move : {"e2e4", "e7e5", "g1f3"})
        viewer.AddMove(MoveOf(move), GameCursor::kModeOverwrite);

    kernel.ExecuteCommand(202); // not recording: nothing published
    EXPECT_TRUE(kernel.recorded.empty());
    kernel.SetRecording(true);
    for (const int ply : {2, 3}) {
        kernel.GotoMove(ply);
        kernel.recorded.clear();
        kernel.ExecuteCommand(ply == 2 ? 203 : 202);
        ASSERT_EQ(kernel.recorded.size(), 1u) << ply;
        const auto& [action, context] = kernel.recorded[0];
        EXPECT_EQ(action.GetKind(), GameAction::kAnnotation) << ply;
        viewer.GotoPly(ply);
        ASSERT_TRUE(action.ApplyChecked(viewer, context)) << ply;
        std::int32_t shown = 0;
        std::int32_t sent = 0;
        viewer.GetMove(ply - 1).GetSymbols(shown);
        kernel.GetCursor().GetMove(ply - 1).GetSymbols(sent);
        EXPECT_NE(sent, 0) << ply;
        EXPECT_EQ(shown, sent) << ply;
        EXPECT_EQ(viewerGame.body.GetGameAnnotations().GetSymbols(), 0)
            << "not the game's: " << ply;
    }
}

} // namespace
