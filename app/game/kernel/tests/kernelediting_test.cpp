/*
 * Exercises a kernel that has no board: undo through snapshots of the whole game, and the choice
 * between a text before and a text after a move. Each test plays its moves through a
 * KernelFixture, edits the game and then reads the outcome from the cursor, the header or the undo
 * store. A snapshot has to be pushed before the edit it guards, since Undo goes back to the state
 * at the push. The question for a text is answered by a scripted service.
 */
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/core/data/boardmarks.h"
#include "app/game/kernel/inputannotools.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kernelfixture.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/game/kernel/tests/scriptedkernelservices.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using Kernel = GameDocument::MiniGameKernel;

namespace {

TEST(KernelEditingTest, FiftyOneSnapshotsKeepTheNewestFifty) {
    KernelFixture f({"e2e4"});
    for (int edit = 0; edit < 51; ++edit) {
        // The game number marks the state that each snapshot holds. The pushes happen at 1 to 51
        // and the store keeps those of 2 to 51, so the fiftieth undo lands on 2.
        f.kernel.GetGameHeader().gameNumber = edit + 1;
        ASSERT_TRUE(f.kernel.PushUndoSnapshot());
    }
    EXPECT_EQ(f.kernel.GetUndoStore().GetCount(), 50);
    int undone = 0;
    while (f.kernel.CanUndo()) {
        f.kernel.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 50);
    EXPECT_EQ(f.kernel.GetGameHeader().gameNumber, 2); // the first snapshot is gone
}

TEST(KernelEditingTest, EmptyGameKeepsNoSnapshot) {
    KernelFixture f({});
    EXPECT_FALSE(f.kernel.PushUndoSnapshot());
    f.kernel.Undo(); // nothing to undo: nothing happens
    EXPECT_EQ(f.kernel.GetCurrentPly(), 0);
}

TEST(KernelEditingTest, UndoStepsAreRecordedAndTheHistoryCleared) {
    KernelFixture f({"e2e4", "e7e5"});
    f.kernel.SaveUndoStep();
    f.kernel.SaveUndoStep();
    EXPECT_EQ(f.kernel.GetUndoStore().GetCount(), 2);
    f.kernel.ClearUndoHistory();
    EXPECT_FALSE(f.kernel.CanUndo());
    f.kernel.ClearUndoHistory(); // an empty history stays empty
    f.kernel.Undo();
    EXPECT_EQ(f.kernel.GetCursor().GetLineLength(), 2);
}

TEST(KernelEditingTest, UndoAfterReplacingTheGameRestoresGameAndModified) {
    KernelFixture f({"e2e4", "e7e5", "g1f3"});
    ASSERT_TRUE(f.kernel.IsModified());
    RZGame pasted;
    GameCursor pastedCursor(&pasted);
    // One half-move against three in the kernel: the line length alone tells which game is in
    // place.
    pastedCursor.AddMove(MoveOf("d2d4"), GameCursor::kModeOverwrite);
    ASSERT_TRUE(f.kernel.PushUndoSnapshot());
    // SetGame leaves the game unmodified, so Undo has to bring back the flag as well as the moves
    // and the ply.
    f.kernel.SetGame(pasted);
    EXPECT_FALSE(f.kernel.IsModified());
    EXPECT_EQ(f.kernel.GetCursor().GetLineLength(), 1);

    f.kernel.Undo();
    EXPECT_TRUE(f.kernel.IsModified());
    EXPECT_EQ(f.kernel.GetCursor().GetLineLength(), 3);
    EXPECT_EQ(f.kernel.GetCurrentPly(), 3);
}

// Before the first move there is no move to put a text before: the text goes after the start,
// the game's text; inside the game a text before the move stays one.
TEST(KernelEditingTest, ATextBeforeTheFirstMoveIsTheTextOfTheStart) {
    KernelFixture f({"e2e4", "e7e5"});
    std::vector<int> kinds;
    kerneltest::ScriptServices(f.kernel).askAnnotationText =
        [&](const SString&, MoveAnnoBlock&, int kind, int) { return kinds.push_back(kind), false; };
    // At the end of the line both kinds arrive as asked; only after GotoStart does kTextBefore
    // turn into kTextAfter.
    f.kernel.EditAnnotationText(InputAnnoTools::kTextBefore);
    f.kernel.EditAnnotationText(InputAnnoTools::kTextAfter);
    f.kernel.GotoStart();
    f.kernel.EditAnnotationText(InputAnnoTools::kTextBefore);
    EXPECT_EQ(kinds, (std::vector<int>{InputAnnoTools::kTextBefore, InputAnnoTools::kTextAfter,
                                       InputAnnoTools::kTextAfter}));
}

} // namespace
