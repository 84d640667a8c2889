// The analysis pane: started and stopped (or deleted) it hands the view over and back, its
// navigation and commands do nothing while it is inactive, its menu enables the items of its state,
// it follows the main game's moves only while started, and a screenshot of a started pane
// (screenshots/analysispane.png).
#include "app/gamewindow/gamepanes/analysiswin.h"

#include "app/boards/area/boardarea.h"
#include "app/boards/board/boardwindow.h"
#include "app/boards/replay/gamereplaycontrol.h"
#include "app/core/system/lastactiontrace.h"
#include "app/gamewindow/gamepanes/analysisgamekernel.h"
#include "app/gamewindow/gamepanes/tests/gamepanestesthelpers.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "platform/controls/popupmenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class AnalysisWinTest : public GamePaneTest {
protected:
    // The base class goes first, since the pane is created on its host, main game and link. The
    // pane is shown but not started; each test starts it when it needs to.
    void SetUp() override {
        GamePaneTest::SetUp();
        pane = CreateAnalysisPane(host.get(), main, mainLink, nullptr);
        pane->SetPosSizePixel(Point(0, 0), Size(480, 420));
        pane->Show();
        Pump();
    }
    // The pane is released before the base class takes down the host window and the game that the
    // pane was created with.
    void TearDown() override {
        pane.reset();
        GamePaneTest::TearDown();
    }
    GameDocument::AnalysisGameKernel& Kernel() { return pane->GetKernel(); }
    // Whether the menu item of the command is enabled.
    static bool IsEnabled(const RZPopupMenu& menu, unsigned long command) {
        return (menu.GetMenuState(static_cast<plat::UINT>(command), plat::MF_BYCOMMAND) &
                plat::MF_GRAYED) == 0;
    }

    std::unique_ptr<AnalysisWin> pane;
};

TEST_F(AnalysisWinTest, StartTakesTheViewAndSynchronizesStopGivesItBack) {
    Play(main, {"e2e4", "e7e5"});
    pane->Start();
    EXPECT_TRUE(pane->IsActive());
    EXPECT_EQ(main.GetLinkedKernel(), &Kernel());
    EXPECT_FALSE(mainLink.IsAttached());
    // The pane's game was empty before, so ply 2 shows that Start also brings it to the main
    // game's position.
    EXPECT_EQ(Kernel().GetCurrentPly(), 2);
    pane->Stop();
    EXPECT_FALSE(pane->IsActive());
    EXPECT_EQ(main.GetLinkedKernel(), nullptr);
    EXPECT_TRUE(mainLink.IsAttached());
}

TEST_F(AnalysisWinTest, AStartedPaneThatGoesGivesTheViewBack) {
    pane->Start();
    // Deleted without a Stop, the pane has to undo the activation itself; otherwise the main
    // kernel would keep a pointer to a kernel that no longer exists. The second reset in TearDown
    // then finds an empty pointer and does nothing.
    pane.reset();
    EXPECT_EQ(main.GetLinkedKernel(), nullptr);
    EXPECT_TRUE(mainLink.IsAttached());
}

TEST_F(AnalysisWinTest, InactiveNavigationAndCommandsDoNothing) {
    Play(main, {"e2e4", "e7e5"});
    // Starting and stopping once fills the pane with the main game's two moves, so that the
    // navigation below would have somewhere to go.
    pane->Start();
    pane->Stop();
    // Goes through the kernel, because the pane's own navigation is switched off now. Ply 1 of 2
    // leaves room for a step in both directions, so a step that wrongly worked would show.
    Kernel().GotoMove(1);
    pane->NavigateForward();
    pane->NavigateBack();
    pane->NavigateTakeBack();
    pane->NavigatePreviousLine();
    pane->NavigateNextLine();
    // The commands answer true although they change nothing: the result says that the command is
    // known, not that it had an effect.
    for (unsigned long command : {AnalysisWin::kSynchronize, AnalysisWin::kUndo,
                                  AnalysisWin::kPlayIntoMainGame, AnalysisWin::kResetFromMainGame})
        EXPECT_TRUE(pane->ExecuteCommand(command)) << command;
    pane->FollowMainMove(MoveOf("g1f3"));
    EXPECT_EQ(Kernel().GetCurrentPly(), 1);
    EXPECT_EQ(Kernel().GetCursor().GetLineLength(), 2);
    EXPECT_EQ(main.GetCurrentPly(), 2);
    EXPECT_EQ(main.GetCursor().GetLineLength(), 2);
}

TEST_F(AnalysisWinTest, ActiveNavigationMovesThePanesCursorOnly) {
    Play(main, {"e2e4", "e7e5"});
    pane->Start();
    pane->NavigateBack();
    EXPECT_EQ(Kernel().GetCurrentPly(), 1);
    pane->NavigateForward();
    EXPECT_EQ(Kernel().GetCurrentPly(), 2);
    // The main game stays at ply 2 while the pane goes to 1 and back, so the two cursors are
    // independent after the start.
    EXPECT_EQ(main.GetCurrentPly(), 2);
}

// The pane's replay strip steps the pane's own game.
TEST_F(AnalysisWinTest, TheReplayStripStepsThePanesGame) {
    Play(main, {"e2e4", "e7e5"});
    pane->Start();
    ASSERT_NE(pane->GetBoardArea(), nullptr);
    GameReplayControl* strip = pane->GetBoardArea()->GetReplayControl();
    ASSERT_NE(strip, nullptr);
    // Both links are checked before they are called below, in place of clicks on the strip's
    // buttons.
    ASSERT_TRUE(strip->backLink.IsSet());
    ASSERT_TRUE(strip->forwardLink.IsSet());
    strip->backLink.Call(nullptr);
    EXPECT_EQ(Kernel().GetCurrentPly(), 1);
    strip->forwardLink.Call(nullptr);
    EXPECT_EQ(Kernel().GetCurrentPly(), 2);
    EXPECT_EQ(main.GetCurrentPly(), 2);
}

TEST_F(AnalysisWinTest, TheMenuEnablesTheItemsOfThePanesState) {
    // One menu command with whether it is to be enabled before and after the start.
    struct Item {
        unsigned long command;
        bool inactive;
        bool active;
    };
    const Item items[] = {
        {AnalysisWin::kStart, true, false},
        {AnalysisWin::kStop, false, true},
        {AnalysisWin::kSynchronize, false, true},
        {AnalysisWin::kResetFromMainGame, false, true},
        {AnalysisWin::kPlayIntoMainGame, false, true},
        {AnalysisWin::kUndo, false, true},
        {AnalysisWin::kCopyGame, false, true},
        {AnalysisWin::kCopyPosition, false, true},
        {AnalysisWin::kClose, true, true},
    };
    // This menu is built before the start and compared after it, so it has to keep the state it
    // was built in.
    const std::unique_ptr<RZPopupMenu> inactive = pane->BuildPaneMenu();
    pane->Start();
    const std::unique_ptr<RZPopupMenu> active = pane->BuildPaneMenu();
    for (const Item& item : items) {
        EXPECT_EQ(IsEnabled(*inactive, item.command), item.inactive) << item.command;
        EXPECT_EQ(IsEnabled(*active, item.command), item.active) << item.command;
    }
    // 11 is not among the commands in the table, and the answer is false, in contrast to the true
    // that a known command gives even in an inactive pane.
    EXPECT_FALSE(pane->ExecuteCommand(11));
}

TEST_F(AnalysisWinTest, AMenuCommandIsRecordedAsTheLastAction) {
    // The trace is shared by the whole program and may still hold an action of an earlier test.
    LastActionTrace::Clear();
    EXPECT_TRUE(pane->ProcessMenuCommand(AnalysisWin::kStart));
    EXPECT_EQ(std::string(LastActionTrace::GetFirst().GetStr()), "RightClk=AnalysisWin_3");
    EXPECT_TRUE(pane->IsActive());
}

TEST_F(AnalysisWinTest, AStartedPaneFollowsTheMainGame) {
    Play(main, {"e2e4"});
    pane->Start();
    Play(main, {"c7c5"});
    // The test passes the move on itself, after the main game has played it. The pane was
    // synchronised at ply 1, so c7c5 takes it to ply 2.
    pane->FollowMainMove(MoveOf("c7c5"));
    EXPECT_EQ(Kernel().GetCurrentPly(), 2);
}

TEST_F(AnalysisWinTest, ScreenshotOfAStartedPane) {
    Play(main, {"e2e4", "e7e5", "g1f3", "b8c6"});
    pane->Start();
    pane->GetBoardArea()->Relayout();
    Pump();
    ASSERT_NE(pane->GetBoardArea()->GetBoard(), nullptr);
    // The kernel must draw on the very board that the pane shows, or the update below would not
    // appear in the picture.
    EXPECT_EQ(Kernel().GetBoard(), pane->GetBoardArea()->GetBoard());
    Kernel().UpdateBoard();
    Pump();
    SaveScreenshot(*pane, "analysispane.png");
}

} // namespace
