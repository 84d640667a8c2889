// How a game kernel's next move goes into its line: the new-move question and its answers, the
// new line after a step back, the overwrite after a take-back, and the line to follow.
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/game/kernel/entrymodes/moveentrymodes.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/game/kernel/tests/recordingboard.h"
#include "app/game/kernel/tests/scriptedentryquestions.h"

#include <gtest/gtest.h>

#include <initializer_list>

using Kernel = GameDocument::MiniGameKernel;

namespace {

// Asking mode raises no question here as long as the cursor stands at the end of the line: each
// move is appended, and the cursor ends after the last one.
void PlayAll(Kernel& kernel, std::initializer_list<const char*> moves) {
    for (const char* move : moves)
        kernel.PlayMove(MoveOf(move), GameCursor::kModeAsk);
}

TEST(MoveEntryModesTest, MoveInsideTheLineKeepsASnapshotUnlessCancelled) {
    GameKernelWinLink link;
    Kernel kernel(new RZGame, true, &link);
    PlayAll(kernel, {"e2e4", "e7e5"});
    kernel.GotoMove(1);

    // A negative answer cancels the move: the cursor stays at ply 1, and the undo store is left
    // without a snapshot.
    kerneltest::ScriptEntryQuestions(kernel).askNewMove = [](GameCursor&) { return -1; };
    kernel.PlayMove(MoveOf("c7c5"), GameCursor::kModeAsk);
    EXPECT_EQ(kernel.GetCurrentPly(), 1);
    EXPECT_EQ(kernel.GetUndoStore().GetCount(), 0);

    kerneltest::ScriptEntryQuestions(kernel).askNewMove = nullptr; // unset: a new variation
    kernel.PlayMove(MoveOf("c7c5"), GameCursor::kModeAsk);
    EXPECT_EQ(kernel.GetCurrentPly(), 2);
    // One snapshot for the one move that went in; the appended setup moves added none.
    EXPECT_EQ(kernel.GetUndoStore().GetCount(), 1);
    EXPECT_EQ(kernel.GetCursor().GetDepth(), 1);
    EXPECT_EQ(kernel.GetCursor().GetVariationCount(1), 1);
}

TEST(MoveEntryModesTest, ForwardFollowsTheChosenLine) {
    GameKernelWinLink link;
    Kernel kernel(new RZGame, true, &link);
    PlayAll(kernel, {"e2e4", "e7e5"});
    kernel.GotoMove(1);
    kernel.PlayMove(MoveOf("c7c5"), Kernel::kModeNewLine);
    kernel.GotoMove(1); // back in the main line at the branch
    // Replaying the first move from the start puts the cursor before the branch in the main line,
    // where the next step forward has two lines to choose from.
    kernel.GotoStart();
    kernel.Forward();

    int asked = 0;
    // The first call answers -1 to stay, later ones answer 0, the index of the first variation.
    // The counter also shows at the end that the unquestioned step did not ask.
    kerneltest::ScriptEntryQuestions(kernel).askLine = [&](GameCursor&) {
        return ++asked == 1 ? -1 : 0;
    };
    kernel.Forward(); // answered negative: stays
    EXPECT_EQ(kernel.GetCurrentPly(), 1);
    kernel.Forward(); // the variation
    EXPECT_EQ(kernel.GetCursor().GetDepth(), 1);
    EXPECT_EQ(kernel.GetLastMove().to, MoveOf("c7c5").to);

    kernel.Back(); // leaves the variation at its first move
    EXPECT_EQ(kernel.GetCursor().GetDepth(), 0);
    kernel.ForwardWithoutQuestion(); // main line, no question
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(kernel.GetLastMove().to, MoveOf("e7e5").to);
}

// 1.e4 e5 with the cursor after 1.e4, where a move inside the line is asked about.
class InsideTheLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The board is attached before the moves are played and detached again in TearDown, while
        // both objects still exist.
        kernel.SetBoard(&board);
        PlayAll(kernel, {"e2e4", "e7e5"});
        kernel.GotoMove(1);
    }
    void TearDown() override { kernel.DetachBoard(); }
    int Asked() const { return asked; }
    // Replaces the scripted answer and counts the calls, so a test can tell a cancelled question
    // from one that was not asked.
    void Answer(int answer) {
        kerneltest::ScriptEntryQuestions(kernel).askNewMove = [this, answer](GameCursor&) {
            ++asked;
            return answer;
        };
    }

    // Members are destroyed in reverse order, so the kernel goes before the link and the board it
    // points to. Keep it declared after them.
    kerneltest::RecordingBoard board;
    GameKernelWinLink link;
    Kernel kernel{new RZGame, true, &link};
    int asked = 0;
};

TEST_F(InsideTheLineTest, ABoardMoveAfterAStepBackOrATakeBackGoesInWithoutAsking) {
    // With -1 as the answer an asked move would be cancelled, so a move that goes in was not asked
    // about.
    Answer(-1);
    kernel.GotoMove(2);
    // Steps back over 1... e5 and marks the next move as a new line. The variation then counts the
    // shared first move too: 1. e4 c5 has length 2.
    kernel.StartLineBack();
    kernel.EnterMove(MoveOf("c7c5").from, MoveOf("c7c5").to, 0);
    EXPECT_EQ(Asked(), 0);
    EXPECT_EQ(kernel.GetCursor().GetDepth(), 1) << "a new variation";
    EXPECT_EQ(kernel.GetCursor().GetLineLength(), 2);

    kernel.GotoStart();
    kernel.GotoEnd(); // 1.e4 e5 again
    // Takes 1... e5 back, after which the next move overwrites it, so the cursor stays at depth 0.
    kernel.CancelPendingMove();
    kernel.EnterMove(MoveOf("d7d5").from, MoveOf("d7d5").to, 0);
    EXPECT_EQ(Asked(), 0);
    EXPECT_EQ(kernel.GetCursor().GetDepth(), 0) << "the continuation replaced";
    EXPECT_EQ(kernel.GetLastMove().to, MoveOf("d7d5").to);
}

TEST_F(InsideTheLineTest, ARefreshEndsTheModesOfAStepBack) {
    Answer(-1);
    kernel.GotoMove(2);
    kernel.StartLineBack();
    // The refresh clears the mode set by the step back. The same board move is therefore asked
    // about, and the answer -1 leaves the cursor at ply 1.
    kernel.Refresh(false, false);
    kernel.EnterMove(MoveOf("c7c5").from, MoveOf("c7c5").to, 0);
    EXPECT_EQ(Asked(), 1) << "asked again, and cancelled";
    EXPECT_EQ(kernel.GetCurrentPly(), 1);
}

// The move goes in as a variation and is then promoted, which swaps the two lines. The flags must
// be back at 0 afterwards, or the next move would also count as asking for a new main line.
TEST_F(InsideTheLineTest, TheNewMainLineAnswerPromotesTheNewVariation) {
    Answer(Kernel::kModeNewMainLine);
    kernel.PlayMove(MoveOf("c7c5"), GameCursor::kModeAsk);
    EXPECT_EQ(Asked(), 1);
    EXPECT_EQ(kernel.GetCursor().GetDepth(), 0) << "the new line is the main line";
    EXPECT_EQ(kernel.GetCursor().GetVariationCount(1), 1) << "1... e5 is its variation";
    EXPECT_EQ(kernel.GetEntryModes().GetMoveEntryFlags(), 0) << "the flags end with the move";
}

// The old continuation is replaced, not kept beside the new one, hence -1 for no variations at ply
// 1.
TEST_F(InsideTheLineTest, AnOverwriteAnswerReplacesTheContinuation) {
    Answer(GameCursor::kModeOverwrite);
    kernel.PlayMove(MoveOf("c7c5"), GameCursor::kModeAsk);
    EXPECT_EQ(Asked(), 1);
    EXPECT_EQ(kernel.GetCursor().GetVariationCount(1), -1) << "no variation";
    EXPECT_EQ(kernel.GetLastMove().to, MoveOf("c7c5").to);
}

TEST(MoveEntryModesTest, WithoutQuestionsTheMainLineIsFollowedAndAPromotionCancelled) {
    RZGame game;
    GameCursor cursor(&game);
    cursor.AddMove(MoveOf("e2e4"), GameCursor::kModeOverwrite);
    cursor.GotoStart();
    // A second first move beside 1. e4 gives ply 0 one variation. Index 0 would select that
    // variation, so the count, 1, is free to stand for the main line.
    cursor.AddMove(MoveOf("d2d4"), 512);
    cursor.GotoStart();
    // The modes need not be bound to the cursor here, because the line question is given its
    // cursor as an argument.
    GameDocument::MoveEntryModes modes;
    EXPECT_EQ(modes.AskLine(cursor), 1) << "the count of variations: the main line";
    EXPECT_EQ(modes.AskPromotion(), 0);
}

} // namespace
