// The entry dialogs' view of a game kernel: each call reaches the kernel's own operation.
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/game/kernel/entry/minigamekernel.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/game/kernel/tests/scriptedkernelservices.h"

#include <gtest/gtest.h>

#include <initializer_list>

using Kernel = GameDocument::MiniGameKernel;

namespace {

// A link that counts the times the game window is brought to the top.
class FocusLink : public GameKernelWinLink {
public:
    // Counting instead of raising a real window lets the focus call be checked without a user
    // interface.
    void BringToTop() override { ++raised; }
    int raised = 0;
};

// Plays the moves on a kernel whose link counts focus calls. The link is declared first so that it
// outlives the kernel that holds its address.
struct KernelFixture {
    explicit KernelFixture(std::initializer_list<const char*> moves) {
        for (const char* move : moves)
            kernel.PlayMove(MoveOf(move), GameCursor::kModeAsk);
    }
    FocusLink link;
    Kernel kernel{new RZGame, true, &link};
};

TEST(KernelEntryViewTest, EntryDialogsReachTheKernelThroughTheirInterface) {
    KernelFixture f({"e2e4", "e7e5", "g1f3"});
    f.kernel.GotoMove(1);
    f.kernel.PlayMove(MoveOf("c7c5"), Kernel::kModeNewLine);
    ::MiniGameKernel& dialogs = f.kernel.GetEntryView();
    // The two symbols go into separate bytes of the same word on 1... c5: 145 << 16 plus 18 << 8
    // is 9507328, with the move byte still 0. Neither call may wipe out the other's byte.
    dialogs.SetEvalSymbol(18);
    dialogs.SetExtraSymbol(145);
    EXPECT_EQ(dialogs.GetGameCursor().GetMove(1).GetAnnotations()->GetSymbols(),
              145 << 16 | 18 << 8);

    int asked = 0;
    // The comma counts the call before the result is formed. Kind 130 is answered with false and
    // kind 2 with true, and both must have reached the service.
    kerneltest::ScriptServices(f.kernel).askAnnotationText =
        [&](const SString&, MoveAnnoBlock&, int kind, int) { return ++asked, kind == 2; };
    dialogs.EditAnnotationText(130);
    dialogs.EditAnnotationText(2);
    EXPECT_EQ(asked, 2);

    dialogs.LeaveVariationAndForward(); // back in the main line, one step on: 1... e5
    EXPECT_EQ(dialogs.GetGameCursor().GetDepth(), 0);
    EXPECT_EQ(f.kernel.GetLastMove().to, MoveOf("e7e5").to);
    dialogs.ReplayForward();
    EXPECT_EQ(f.kernel.GetCurrentPly(), 3);
    dialogs.ReplayTakeBack();
    EXPECT_EQ(f.kernel.GetCurrentPly(), 2);

    dialogs.SetReplayDelay(::MiniGameKernel::kReplayPaused);
    EXPECT_EQ(dialogs.GetReplayDelay(), -2);
}

TEST(KernelEntryViewTest, TheViewsSymbolsVariationEditsAndFocusReachTheKernel) {
    KernelFixture f({"e2e4", "e7e5", "g1f3"});
    ::MiniGameKernel& dialogs = f.kernel.GetEntryView();
    EXPECT_EQ(&dialogs.GetGameCursor(), &f.kernel.GetCursor());
    dialogs.SetMoveSymbol(1);
    // The cursor is at the end, so the third move, index 2, carries the symbol; the mask leaves
    // just the move family's byte.
    EXPECT_EQ(f.kernel.GetCursor().GetMove(2).GetAnnotations()->GetSymbols() & 0xFF, 1);
    dialogs.StepBack();
    EXPECT_EQ(f.kernel.GetCurrentPly(), 2);

    f.kernel.GotoMove(1);
    f.kernel.PlayMove(MoveOf("c7c5"), Kernel::kModeNewLine);
    dialogs.PromoteVariation();
    EXPECT_EQ(f.kernel.GetCursor().GetDepth(), 0) << "1... c5 is the main line";
    f.kernel.GotoMove(1);
    f.kernel.Forward(); // without questions: the main line, 1... c5
    // The deletion needs the cursor inside a variation, but without questions the kernel's own
    // step forward stays in the main line. The cursor is therefore led into variation 0 directly
    // and moved onto 1... e5, the line the promotion pushed aside.
    f.kernel.GotoMove(1);
    f.kernel.GetCursor().EnterVariation(0);
    f.kernel.GetCursor().Forward();
    ASSERT_EQ(f.kernel.GetCursor().GetDepth(), 1);
    dialogs.DeleteVariation();
    EXPECT_EQ(f.kernel.GetCursor().GetVariationCount(1), -1) << "1... e5 is gone";

    // None of the calls above may raise the window by itself; the focus moves when a dialog asks
    // for it.
    EXPECT_EQ(f.link.raised, 0);
    dialogs.FocusGameWindow();
    EXPECT_EQ(f.link.raised, 1);
}

} // namespace
