// The play window: a play kernel reaching the window through its link, the clock pane in slot 2
// above the notation with the kernel's clock drawn on it, the opponent pane in slot 16, the
// panes toggled (the clock pane through the link from either state, the main engine's pane
// closed by the link's engine toggle), resignation allowed only in a running game with a move,
// and a screenshot (screenshots/playwindow.png).
#include "app/boards/area/boardarea.h"
#include "app/boards/area/boardareaingrid.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/rzplayer.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/clocks/windows/chessclockwindow.h"
#include "app/gamewindow/gamepanes/analysiswin.h"
#include "app/gamewindow/gamepanes/clockwindow.h"
#include "app/gamewindow/gamepanes/opponentinfowin.h"
#include "app/panegrid/panes/tabingridwindow.h"
#include "app/panes/engine/engineoutputwindow.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/playwindow/quarnwin/tests/panepicture.h"
#include "app/playwindow/window/playgamekernelgamewinlink.h"
#include "app/playwindow/window/tests/playwindowtesthelpers.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/fixedtext.h"

namespace {

TEST_F(PlayWindowTest, KernelIsAPlayKernelReachingTheWindowThroughItsLink) {
    PlayGameWin& win = MakeWindow();
    ASSERT_NE(win.GetPlayKernel(), nullptr);
    auto* link = dynamic_cast<PlayGameKernelGameWinLink*>(win.GetKernelLink());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetPlayWindow(), &win);
    ASSERT_NE(win.GetClockPane(), nullptr);
    EXPECT_EQ(link->GetClock(), static_cast<ClockDisplay*>(win.GetClockPane()->GetClock()))
        << "the kernel's clock draws on the clock pane";
    EXPECT_EQ(win.GetPlayFrame(), frame.get());
}

TEST_F(PlayWindowTest, ClockAndOpponentPanesStandInTheirSlots) {
    PlayGameWin& win = MakeWindow();
    EXPECT_EQ(win.panes[PlayGameWin::kClockSlot], win.GetClockPane());
    EXPECT_EQ(win.recipes[PlayGameWin::kClockSlot].name, SString("Clock"));
    EXPECT_TRUE(win.IsPaneVisible(PlayGameWin::kClockSlot));
    ASSERT_NE(win.GetOpponentPane(), nullptr);
    EXPECT_EQ(win.panes[PlayGameWin::kOpponentSlot], win.GetOpponentPane());
    EXPECT_EQ(win.recipes[PlayGameWin::kOpponentSlot].name, SString("Opponent"));
    EXPECT_TRUE(win.IsPaneVisible(PlayGameWin::kOpponentSlot));
    EXPECT_TRUE(win.IsPaneVisible(ClockedGameWin::kNotationSlot));
    // The clock stands above the notation, right of the board.
    const Point clock = win.GetClockPane()->OutputToScreenPixel(Point(0, 0));
    const Point opponent = win.GetOpponentPane()->OutputToScreenPixel(Point(0, 0));
    const Point notation = win.GetNotationPane()->OutputToScreenPixel(Point(0, 0));
    const Point board = win.GetBoardPane()->OutputToScreenPixel(Point(0, 0));
    EXPECT_LT(clock.Y(), opponent.Y());
    EXPECT_LT(opponent.Y(), notation.Y());
    EXPECT_GT(clock.X(), board.X() + win.GetBoardPane()->GetOutputSizePixel().Width() - 1);
}

// While engines play both sides the opponent pane names the game's White and Black, as the
// title does; afterwards it names the user's opponent again.
TEST_F(PlayWindowTest, WhileEnginesPlayBothSidesTheOpponentPaneNamesWhiteAndBlack) {
    PlayGameWin& win = MakeWindow();
    OpponentInfoWin* pane = win.GetOpponentPane();
    ASSERT_NE(pane, nullptr);
    GameHeader& header = win.GetPlayKernel()->GetGameHeader();
    header.whitePlayer = RZPlayer(SString("Fairy-Stockfish"));
    header.blackPlayer = RZPlayer(SString("Stockfish"));
    win.SetEnginesPlayBothSides(true);
    EXPECT_STREQ(pane->GetRecord().name, "Fairy-Stockfish");
    EXPECT_STREQ(pane->GetRecord().secondLine, "Stockfish");
    EXPECT_STREQ(pane->GetLine(0).GetText(), "Fairy-Stockfish");
    EXPECT_STREQ(pane->GetLine(1).GetText(), "Stockfish");
    // The next game has the colours changed: the title's refresh follows them.
    std::swap(header.whitePlayer, header.blackPlayer);
    win.UpdateTitle();
    EXPECT_STREQ(pane->GetLine(0).GetText(), "Stockfish");
    EXPECT_STREQ(pane->GetLine(1).GetText(), "Fairy-Stockfish");
    win.SetEnginesPlayBothSides(false);
    EXPECT_STREQ(pane->GetRecord().name,
                 win.GetPlayKernel()->MakeOpponentPlayer().GetDisplayName());
    EXPECT_STREQ(pane->GetLine(1).GetText(), "");
}

TEST_F(PlayWindowTest, PanesToggleThroughTheLink) {
    PlayGameWin& win = MakeWindow();
    auto& link = *win.GetKernelLink();
    link.ToggleClockPaneIfShown();
    PumpAndPaint();
    EXPECT_FALSE(win.IsPaneVisible(PlayGameWin::kClockSlot));
    link.ToggleClockPaneIfShown();
    PumpAndPaint();
    EXPECT_FALSE(win.IsPaneVisible(PlayGameWin::kClockSlot)) << "a hidden pane stays hidden";
    link.ToggleClockPaneIfHidden();
    PumpAndPaint();
    EXPECT_TRUE(win.IsPaneVisible(PlayGameWin::kClockSlot));
    link.ToggleClockPaneIfHidden();
    PumpAndPaint();
    EXPECT_TRUE(win.IsPaneVisible(PlayGameWin::kClockSlot)) << "a shown pane stays shown";
    EXPECT_TRUE(win.ToggleOpponentPane());
    PumpAndPaint();
    EXPECT_FALSE(win.IsPaneVisible(PlayGameWin::kOpponentSlot));
}

TEST_F(PlayWindowTest, TheLinksEngineToggleClosesTheMainEnginePane) {
    PlayGameWin& win = MakeWindow();
    ASSERT_NE(win.GetEnginePaneSet()->GetOrCreatePane(0), nullptr);
    ASSERT_TRUE(win.HasEnginePanes());
    auto& link = *dynamic_cast<PlayGameKernelGameWinLink*>(win.GetKernelLink());
    link.ToggleMainEnginePane();
    SettlePanes(win);
    EXPECT_FALSE(win.HasEnginePanes());
}

TEST_F(PlayWindowTest, PresetsShowTheirPanesOnly) {
    PlayGameWin& win = MakeWindow();
    win.ApplyBoardLayout();
    PumpAndPaint();
    EXPECT_TRUE(win.IsPaneVisible(PlayGameWin::kClockSlot));
    EXPECT_FALSE(win.IsPaneVisible(ClockedGameWin::kNotationSlot));
    EXPECT_FALSE(win.IsPaneVisible(PlayGameWin::kOpponentSlot));
    win.ApplyBoardOnlyLayout();
    PumpAndPaint();
    EXPECT_FALSE(win.IsPaneVisible(PlayGameWin::kClockSlot));
    EXPECT_TRUE(win.IsPaneVisible(ClockedGameWin::kNotationSlot));
    win.ApplyNotationLayout();
    PumpAndPaint();
    EXPECT_TRUE(win.IsPaneVisible(PlayGameWin::kClockSlot));
    EXPECT_TRUE(win.IsPaneVisible(ClockedGameWin::kNotationSlot));
    const Point clock = win.GetClockPane()->OutputToScreenPixel(Point(0, 0));
    const Point notation = win.GetNotationPane()->OutputToScreenPixel(Point(0, 0));
    EXPECT_LT(clock.Y(), notation.Y()) << "the clock above the notation";
}

TEST_F(PlayWindowTest, EnginePresetKeepsTheEnginePaneAndLeavesItsAnalysis) {
    PlayGameWin& win = MakeWindow();
    win.SetEnginePaneAnalysisMode(true); // no engine pane yet: nothing happens
    EngineOutputWindow* pane = win.GetEnginePaneSet()->GetOrCreatePane(0);
    ASSERT_NE(pane, nullptr);
    ASSERT_EQ(win.panes[PlayGameWin::kMainEngineSlot], static_cast<Window*>(pane));
    win.SetEnginePaneAnalysisMode(true);
    EXPECT_TRUE(pane->IsMultiLine());
    win.ApplyEngineLayout();
    PumpAndPaint();
    ASSERT_EQ(win.panes[PlayGameWin::kMainEngineSlot], static_cast<Window*>(pane))
        << "the preset that shows the engine keeps its pane";
    EXPECT_TRUE(win.IsPaneVisible(PlayGameWin::kMainEngineSlot));
    EXPECT_FALSE(pane->IsMultiLine()) << "the engine pane shows its one line of play";
    win.SetEnginePaneAnalysisMode(true);
    EXPECT_TRUE(pane->IsMultiLine());
    // A preset without the engine takes its pane away, as the window's other presets do.
    win.ApplyBoardOnlyLayout();
    PumpAndPaint();
    EXPECT_FALSE(win.IsPaneVisible(PlayGameWin::kMainEngineSlot));
}

TEST_F(PlayWindowTest, AnalysisBoardIsMadeOnFirstToggle) {
    PlayGameWin& win = MakeWindow();
    EXPECT_EQ(win.GetAnalysisBoardPane(), nullptr);
    EXPECT_TRUE(win.ToggleAnalysisBoardPane());
    PumpAndPaint();
    ASSERT_NE(win.GetAnalysisBoardPane(), nullptr);
    EXPECT_EQ(win.panes[PlayGameWin::kAnalysisBoardSlot],
              static_cast<Window*>(win.GetAnalysisBoardPane()));
    EXPECT_EQ(win.recipes[PlayGameWin::kAnalysisBoardSlot].name, SString("Analysis"));
    EXPECT_TRUE(win.IsPaneVisible(PlayGameWin::kAnalysisBoardSlot));
    EXPECT_TRUE(win.ToggleAnalysisBoardPane());
    PumpAndPaint();
    EXPECT_FALSE(win.IsPaneVisible(PlayGameWin::kAnalysisBoardSlot));
}

TEST_F(PlayWindowTest, ClockHeightFollowsTheSetting) {
    chess.ClockType = 1;
    EXPECT_EQ(PlayGameWin::GetClockHeight(), 140);
    chess.ClockType = 2;
    EXPECT_EQ(PlayGameWin::GetClockHeight(), 120);
    chess.ClockType = 0;
    EXPECT_EQ(PlayGameWin::GetClockHeight(), 90);
}

TEST_F(PlayWindowTest, ResignationNeedsARunningGameWithAMove) {
    PlayGameWin& win = MakeWindow();
    EXPECT_FALSE(win.CanResignOrOfferDraw()) << "start position";
    GameDocument::PlayGameKernel& kernel = *win.GetPlayKernel();
    kernel.PlayMove(Move(chesstest::Square("e2"), chesstest::Square("e4"), 0),
                    GameCursor::kModeOverwrite);
    ASSERT_EQ(kernel.GetCurrentPly(), 1);
    EXPECT_TRUE(win.CanResignOrOfferDraw());
    kernel.SetGameResult(GameDocument::PlayGameKernel::kWhiteWon);
    EXPECT_FALSE(win.CanResignOrOfferDraw()) << "after the result";
}

TEST_F(PlayWindowTest, Screenshot) {
    PlayGameWin& win = MakeWindow();
    // The board lays itself out on a short timer once the window is built and at each move:
    // the pictures wait for that layout and then paint.
    BoardArea& area = *win.GetBoardPane()->GetBoardArea();
    const auto settle = [&] {
        ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return !area.GetLayoutTimer().IsActive(); }))
            << "the board's layout is done";
        PumpAndPaint();
    };
    settle();
    SaveScreenshot(win, "playwindow-start.png");
    GameDocument::PlayGameKernel& kernel = *win.GetPlayKernel();
    kernel.PlayMove(Move(chesstest::Square("e2"), chesstest::Square("e4"), 0),
                    GameCursor::kModeOverwrite);
    kernel.PlayMove(Move(chesstest::Square("e7"), chesstest::Square("e5"), 0),
                    GameCursor::kModeOverwrite);
    settle();
    SaveScreenshot(win, "playwindow.png");
    // The two pawns moved on the board and the moves written in the notation: thousands of
    // pixels changed between the two pictures.
    const std::string shots = std::string(ARDENIX_SCREENSHOTS) + "/";
    const std::vector<plat::COLORREF> start =
        quarntest::SavedPicture(shots + "playwindow-start.png");
    ASSERT_FALSE(start.empty());
    EXPECT_GT(quarntest::DifferingPixels(start, quarntest::SavedPicture(shots + "playwindow.png")),
              2000u);
}

} // namespace
