// The game window: its panes in their slots around the board, the board following the kernel
// as keys replay the game, the keys refused without display flag 0x4, the wheel's one move per
// notch, the side-pane width of the default placements, the design changes the window ends
// itself or hands on to its grid, and a screenshot of a Fischer game
// (screenshots/gamewindow.png).
#include "app/boards/area/boardarea.h"
#include "app/boards/area/boardareaingrid.h"
#include "app/boards/board/boardwindow.h"
#include "app/books/positiontree.h"
#include "app/books/rtgbook.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/clocks/windows/chessclockwindow.h"
#include "app/core/events/appevent.h"
#include "app/engines/bookmanager.h"
#include "app/engines/configuredengine.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/localenginemanager.h"
#include "app/engines/tests/scratchengines.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/gamewindow/gamepanes/analysisgamekernel.h"
#include "app/gamewindow/gamepanes/analysiswin.h"
#include "app/gamewindow/gamepanes/clockwindow.h"
#include "app/gamewindow/gamepanes/controlboardingrid.h"
#include "app/gamewindow/gamewin/levelwindow.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/panegrid/grid/gridbag.h"
#include "app/panegrid/panes/tabingridwindow.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/panes/book/bookingamewindow.h"
#include "app/panes/engine/engineoutputwindow.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/panes/notation/gamekernelgamewinlink.h"
#include "app/panes/notation/notationpaneset.h"
#include "app/panes/tree/treenotawindow.h"
#include "app/toolkit/widgets/rzstatusbar.h"
#include "framework/window/inputevent.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds the key press the tests hand to KeyInput. The modifiers follow the code in KeyCode, with
// Ctrl third, so Key(KEY_LEFT, true) carries 1 there and a plain key carries zeros throughout.
KeyEvent Key(std::uint16_t code, bool ctrl = false) {
    return KeyEvent(0, KeyCode(code, 0, ctrl ? 1 : 0, 0), 1);
}

// Whether the board window shows the kernel's position.
bool BoardShowsKernel(ClockedGameWin& window) {
    // Without a board area or a board in it the answer is false rather than a crash, so a test
    // that expects true also proves that the board exists.
    const BoardWindow* board = window.GetBoardArea() ? window.GetBoardArea()->GetBoard() : nullptr;
    if (!board)
        return false;
    const Board wanted = window.GetKernel()->GetBoardToShow();
    // Compares the squares byte by byte and nothing else, so a difference in the rest of the two
    // Board objects would not show here. The size is that of the whole array because squares is an
    // array member, not a pointer.
    return std::memcmp(board->GetShown().squares, wanted.squares, sizeof wanted.squares) == 0;
}

TEST_F(GameWinTest, EnginePanesStartTallerThanSixOfTheTallestRows) {
    // The engine pane shows its score, depth and nodes row only above six rows.
    ClockedGameWin& win = MakeWindow();
    // Recipe heights are thousandths of the work area, so the pixel height depends on this value.
    // The assertion below stops the test on an empty work area, where each computed height would
    // be zero or less and would say nothing about the recipes.
    const int usable = win.GetWorkAreaClientSize().Height();
    ASSERT_GT(usable, 0);
    // The integer division rounds down, so a pane has to clear six rows even after losing its
    // fraction. A recipe height of 333 in a work area 700 high gives 233100 / 1000 = 233 pixels.
    for (int slot = ClockedGameWin::kFirstEngineSlot; slot <= ClockedGameWin::kLastEngineSlot;
         ++slot)
        EXPECT_GT(win.recipes[slot].size.Height() * usable / 1000,
                  6 * EngineOutputLayout::kMaxRowHeight)
            << "slot " << slot;
}

TEST_F(GameWinTest, PanesStandInTheirSlotsAroundTheBoard) {
    ClockedGameWin& win = MakeWindow();
    ASSERT_NE(win.GetBoardPane(), nullptr);
    EXPECT_EQ(win.GetMainPane(), win.GetBoardPane()) << "the board fills the free space";
    ASSERT_NE(win.GetNotationPane(), nullptr);
    EXPECT_EQ(win.panes[ClockedGameWin::kNotationSlot], win.GetNotationPane());
    EXPECT_EQ(win.recipes[ClockedGameWin::kNotationSlot].name, SString("Nota"));
    EXPECT_EQ(win.recipes[ClockedGameWin::kBookSlot].name, SString("Book"));
    EXPECT_EQ(win.recipes[ClockedGameWin::kControlSlot].name, SString("Control"));
    // Engine names count from the first engine slot, not from slot 0: the slot number less
    // kFirstEngineSlot follows "Eng", so the first engine slot is "Eng0".
    for (int slot = ClockedGameWin::kFirstEngineSlot; slot <= ClockedGameWin::kLastEngineSlot;
         ++slot)
        EXPECT_EQ(win.recipes[slot].name,
                  SString("Eng") + SString(slot - ClockedGameWin::kFirstEngineSlot));
    EXPECT_TRUE(win.IsPaneVisible(ClockedGameWin::kNotationSlot));
    // The notation tabs: the full notation, the score sheet, the book pane.
    TabWindow& tabs = *win.GetNotationPane()->GetTabWindow();
    EXPECT_EQ(tabs.GetTabText(0), SString("Notation"));
    EXPECT_EQ(tabs.GetTabText(1), SString("Score Sheet"));
    EXPECT_EQ(tabs.GetTabText(2), SString("Book"));
    EXPECT_EQ(tabs.GetCurSel(), 0);
    ASSERT_NE(win.GetBookPane(), nullptr);
    // The strip has three tabs but the link's set counts two panes, since the book tab is not one
    // of the notation panes.
    EXPECT_EQ(win.GetKernelLink()->GetNotationPanes()->GetCount(), 2);
    // The notation lies beside the board, not over it.
    const Point board = win.GetBoardPane()->OutputToScreenPixel(Point(0, 0));
    const Point notation = win.GetNotationPane()->OutputToScreenPixel(Point(0, 0));
    // Both corners were turned into screen pixels because each pane counts from its own origin.
    // The notation must begin at or past the board's right edge: with a board at x 100 and 500
    // wide, 600 passes and 599 fails.
    EXPECT_GE(notation.X(), board.X() + win.GetBoardPane()->GetOutputSizePixel().Width());
    EXPECT_GT(win.GetNotationPane()->GetOutputSizePixel().Width(), 250);
    EXPECT_TRUE(BoardShowsKernel(win));
}

// One key sequence and where it ends. The keys go in one after another on a new window, whose
// cursor stands at ply 0.
struct KeyCase {
    const char* name;
    std::vector<KeyEvent> keys;
    int ply; // the cursor's ply afterwards
};

class KeysReplay : public GameWinTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeysReplay, TheBoardFollowsTheKernel) {
    ClockedGameWin& win = MakeWindow();
    // Each key must also be reported as taken, so a key that is ignored fails here even if the
    // final ply happens to be right.
    for (const KeyEvent& key : GetParam().keys)
        EXPECT_TRUE(win.KeyInput(key));
    // The ply and the picture are checked apart: the kernel may have moved on correctly while the
    // board still shows an earlier position.
    EXPECT_EQ(win.GetKernel()->GetCurrentPly(), GetParam().ply);
    EXPECT_TRUE(BoardShowsKernel(win));
}

// RightRightLeft runs 0, 1, 2, 1. The 73 is the length in plies of the game the window is given,
// so another game needs another number. In the last case a plain Left would stop at 1, so 0 shows
// that the modifiers turn it into a jump. The case names become part of the test names, where
// GoogleTest accepts no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeysReplay,
    ::testing::Values(KeyCase{"RightThrice", {Key(KEY_RIGHT), Key(KEY_RIGHT), Key(KEY_RIGHT)}, 3},
                      KeyCase{"RightRightLeft", {Key(KEY_RIGHT), Key(KEY_RIGHT), Key(KEY_LEFT)}, 1},
                      KeyCase{"End", {Key(KEY_END)}, 73},
                      KeyCase{"EndThenHome", {Key(KEY_END), Key(KEY_HOME)}, 0},
                      KeyCase{"CtrlAltLeftGoesToTheStart",
                              {Key(KEY_RIGHT), Key(KEY_RIGHT),
                               KeyEvent(0, KeyCode(KEY_LEFT, 0, 1, 1), 1)},
                              0}),
    [](const auto& info) { return std::string(info.param.name); });

// Each display-flag bit the window reads, cleared alone, takes its one effect away.
struct FlagCase {
    const char* name;
    // The bit to clear. Zero clears nothing, because ~0 leaves all bits set, which gives the case
    // where all five effects must be present.
    std::uint32_t bit;
    bool navigates;   // Right steps forward
    bool stripShown;  // the notation tab strip keeps the book tab selectable
    bool annotates;   // the move-evaluation command sets "!" on the move
    bool enginePanes; // an engine pane may be added
    bool typing;      // a letter key reaches the kernel's keyboard move entry
};

class DisplayFlagBit : public GameWinTest, public ::testing::WithParamInterface<FlagCase> {};

// Runs the same steps for each case and compares each outcome with its expected bool. That works
// both ways: the effect of the cleared bit must be gone, and the four others must still be there.
TEST_P(DisplayFlagBit, ClearedAloneTakesItsEffectAway) {
    constexpr unsigned long kGoodMoveCommand = 202;
    constexpr int kGoodMoveSymbol = 1;
    ClockedGameWin& win = MakeWindow();
    // The book tab has to be chosen before the flags change, since the test looks at whether
    // clearing the strip's bit takes that selection away.
    win.SelectBookTab();
    win.GetKernelLink()->SetDisplayFlags(~GetParam().bit);
    // The result is not checked, because with navigation off the key is refused. The ply on the
    // next line tells the cases apart: 1 after a step, 0 without one.
    win.KeyInput(Key(KEY_RIGHT));
    EXPECT_EQ(win.GetKernel()->GetCurrentPly() == 1, GetParam().navigates);
    EXPECT_EQ(win.IsBookTabSelected(), GetParam().stripShown);
    win.ProcessMenuCommand(kGoodMoveCommand);
    std::int32_t symbols = 0;
    // Move 0 is read in all cases. It is the move just played at ply 1, and it is also where the
    // sign is expected in the navigation case, whose cursor is still at ply 0.
    win.GetKernel()->GetCursor().GetMove(0).GetSymbols(symbols);
    // The move evaluation sits in the low byte, so the mask drops other symbols: 0x0301 & 0xFF is
    // 1 and counts as the good-move sign.
    EXPECT_EQ((symbols & 0xFF) == kGoodMoveSymbol, GetParam().annotates);
    EXPECT_EQ(win.CanAddEnginePane(), GetParam().enginePanes);
    // Letter key codes run on from KEY_A, so adding 4 gives the E key, which must arrive in the
    // keyboard entry as a lower-case "e".
    win.KeyInput(Key(KEY_A + 4));
    EXPECT_EQ(win.GetKernel()->GetKeyboardEntry().GetText() == SString("e"), GetParam().typing);
}

// Apart from the first row, each row has a single false, in the column its bit governs, so the
// table forms a diagonal. A new flag needs a row here, a field in FlagCase and a check in the test
// body.
INSTANTIATE_TEST_SUITE_P(
    Bits, DisplayFlagBit,
    ::testing::Values(
        FlagCase{"None", 0, true, true, true, true, true},
        FlagCase{"Navigation", ClockedGameWin::kFlagNavigation, false, true, true, true, true},
        FlagCase{"TabStrip", ClockedGameWin::kFlagTabStrip, true, false, true, true, true},
        FlagCase{"Annotation", ClockedGameWin::kFlagAnnotation, true, true, false, true, true},
        FlagCase{"EnginePanes", ClockedGameWin::kFlagEnginePanes, true, true, true, false, true},
        FlagCase{"KernelKeys", ClockedGameWin::kFlagKernelKeys, true, true, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameWinTest, WithoutNavigationFlagKeysAndTheWheelDoNothing) {
    ClockedGameWin& win = MakeWindow();
    // Inverting the constant leaves the other bits set, so a refusal below can come only from the
    // navigation bit.
    win.GetKernelLink()->SetDisplayFlags(~ClockedGameWin::kFlagNavigation);
    // False means the window did not take the input. The ply is checked after both calls, so
    // neither the key nor the wheel may have moved the game unnoticed.
    EXPECT_FALSE(win.KeyInput(Key(KEY_RIGHT)));
    EXPECT_FALSE(win.Wheel(-120));
    EXPECT_EQ(win.GetKernel()->GetCurrentPly(), 0);
    // Setting the bits again must bring navigation back on the same window. A notch is 120 units:
    // -120 steps forward from 0 to 1, and 120 steps back to 0.
    win.GetKernelLink()->SetDisplayFlags(0xFFFFFFFFu);
    EXPECT_TRUE(win.Wheel(-120));
    EXPECT_EQ(win.GetKernel()->GetCurrentPly(), 1) << "one notch, one move";
    EXPECT_TRUE(win.Wheel(120));
    EXPECT_EQ(win.GetKernel()->GetCurrentPly(), 0);
}

TEST_F(GameWinTest, WithoutTheTabFlagTheStripHidesAndTheBookTabGivesWay) {
    ClockedGameWin& win = MakeWindow();
    win.SelectBookTab();
    TabWindow& tabs = *win.GetNotationPane()->GetTabWindow();
    // Tab 2 is the book. With the strip gone the user could not leave it by clicking a tab, so the
    // selection must fall back to tab 0, the full notation.
    EXPECT_EQ(tabs.GetCurSel(), 2);
    win.GetKernelLink()->SetDisplayFlags(~ClockedGameWin::kFlagTabStrip);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    // The flags were set on the kernel link but are read from the window, which must report the
    // same value.
    EXPECT_EQ(win.GetDisplayFlags(), ~ClockedGameWin::kFlagTabStrip);
}

// A usable work area and the side-pane width expected for it.
struct SideCase {
    const char* name;
    Size usable;
    int width;
};

// SidePaneWidth is a static function of a size, so these cases need neither the game window
// fixture nor a window.
class SidePane : public ::testing::TestWithParam<SideCase> {};

TEST_P(SidePane, WidthIsTheLargestOfTheThreeRules) {
    EXPECT_EQ(ClockedGameWin::SidePaneWidth(GetParam().usable), GetParam().width);
}

// The three results agree with the largest of 340, the width less the height, and 35 percent of
// the width. For 800 by 600 these are 340, 200 and 280; for 1600 by 1000 they are 340, 600 and
// 560; for 1280 by 1024 they are 340, 256 and 448. So each case is decided by a different rule.
INSTANTIATE_TEST_SUITE_P(Usable, SidePane,
                         ::testing::Values(SideCase{"Small", Size(800, 600), 340},
                                           SideCase{"Wide", Size(1600, 1000), 600},
                                           SideCase{"Share", Size(1280, 1024), 448}),
                         [](const auto& info) { return std::string(info.param.name); });

// The clock pane stands in slot 2 above the notation; hidden, its clock goes to the status bar.
TEST_F(GameWinTest, TheClockPaneStandsInSlotTwoAndGivesWayToTheSmallClock) {
    ClockedGameWin& win = MakeWindow();
    ASSERT_NE(win.GetClockPane(), nullptr);
    EXPECT_EQ(win.panes[ClockedGameWin::kClockSlot], static_cast<Window*>(win.GetClockPane()));
    EXPECT_EQ(win.recipes[ClockedGameWin::kClockSlot].name, SString("Clock"));
    EXPECT_TRUE(win.IsPaneVisible(ClockedGameWin::kClockSlot));
    win.ToggleClockPane();
    // Lets pending events run after the toggle, before the small clock is looked at.
    Pump();
    EXPECT_TRUE(win.IsSmallClockShown());
    win.ToggleClockPane();
    Pump();
    EXPECT_FALSE(win.IsSmallClockShown());
}

TEST_F(GameWinTest, TheLinkAnswersANotionalBoardBeforeTheWindowHasOne) {
    // Built directly instead of through MakeWindow, to catch the stage where the kernel and its
    // link exist but the window has no board yet.
    TestGameWin win(host.get(), folder.Entry("Default.lay"));
    win.CreateKernel(new RZGame, true);
    // The link must give a usable rectangle and a null engine here, not fail on the absent board.
    // The parentheses around LinkRect are needed because the macro would otherwise split its
    // arguments at the commas inside the braces.
    EXPECT_EQ(win.GetKernelLink()->GetBoardRect(), (LinkRect{0, 0, 200, 200}));
    EXPECT_EQ(win.GetKernelLink()->GetMainEngine(), nullptr);
}

// The screenshot shows a Fischer game twelve plies in: the board, the notation, the clock pane,
// the book pane standing alone with the opening tree of a book made from the game, and
// Stockfish analysing in an engine pane.
class GameWinScreenshotTest : public GameWinTest {
protected:
    static constexpr const char* kStockfish = "/usr/games/stockfish";

    // The base set-up comes first because the paths below are built from its folder. The book and
    // the engines must be ready before the test calls MakeWindow.
    void SetUp() override {
        GameWinTest::SetUp();
        InstallRtgBookOpener();
        const std::string root = (folder / "engines").string();
        std::filesystem::create_directories(root);
        engines = enginetest::ScratchEngineManager(enginetest::UserEngineFolder(root), 60000);
        description = enginetest::WriteUciDescriptor(root, "Stockfish", kStockfish, "Threads=1\n");
        const std::string book = (folder / "fischer.rtg").string();
        {
            // The inner block ends the tree's life before the path becomes the current book, so
            // this tree no longer holds the book when the window comes to use it.
            PositionTree tree{SString(book.c_str())};
            std::unique_ptr<RZGame> game(GameFromFile("fischer.pgn"));
            tree.AddGame(*game, PositionTree::kAddGames);
        }
        chess.CurrBook = DirEntry(SString(book.c_str()));
    }
    // The window goes before the engine manager, because its engine pane may still be using an
    // engine. Left to the destructors, the order would be wrong: members of this class are
    // destroyed before those of its base, where the window is kept.
    void TearDown() override {
        window.reset();
        engines.reset();
        GameWinTest::TearDown();
    }

    // What WriteUciDescriptor returned in SetUp, kept so that the test can pass it on in the
    // engine's spec.
    std::string description;
    ChessEngine64::BookManager books;
    std::unique_ptr<LoadedEngineManager> engines;
};

TEST_F(GameWinScreenshotTest, Screenshot) {
    // An assertion that ends the test, since the later steps need a running engine.
    ASSERT_TRUE(std::filesystem::exists(kStockfish)) << "install the package stockfish";
    ClockedGameWin& win = MakeWindow();
    // Keys come one by one, the panes redrawn between them, as a user presses them.
    for (int i = 0; i < 12; ++i) {
        win.KeyInput(Key(KEY_RIGHT));
        Pump();
    }
    ChessEngine64::EngineSpec stockfish(SString(kStockfish), SString(description.c_str()),
                                        16 * 1024);
    stockfish.Name = SString("Stockfish");
    stockfish.Title = SString("Stockfish");
    EngineOutputWindow* pane = win.GetEnginePaneSet()->AddEngineFromSpec(stockfish);
    ASSERT_NE(pane, nullptr) << "Stockfish did not load";
    // Adding the pane does not set the engine to work; it is started separately, found through the
    // pane that shows it.
    win.StartEngine(win.GetEngineManager()->GetWindowEngine(pane));
    // The book pane stands alone in slot 1, so the notation stays in view beside it.
    win.ToggleBookPane();
    // The engine's output and the book's moves arrive while events are handled, so the loop runs
    // for a while before the checks and the picture.
    PumpFor(1500);
    EXPECT_TRUE(win.IsPaneVisible(ClockedGameWin::kBookSlot));
    EXPECT_TRUE(win.IsPaneVisible(ClockedGameWin::kNotationSlot));
    EXPECT_EQ(win.GetKernel()->GetCurrentPly(), 12);
    EXPECT_TRUE(BoardShowsKernel(win));
    EXPECT_TRUE(win.IsPaneVisible(ClockedGameWin::kClockSlot));
    EXPECT_TRUE(win.IsPaneVisible(ClockedGameWin::kFirstEngineSlot));
    ASSERT_NE(win.GetBookPane()->GetTree(), nullptr);
    // The book was made from a single game, so after twelve plies the tree has a move to show only
    // while that game goes on and the position is found in the book.
    EXPECT_GT(win.GetBookPane()->GetTree()->GetTreeMoves().count, 0) << "the game's next move";
    SaveScreenshot(win, "gamewindow.png");
}

} // namespace

TEST_F(GameWinTest, TheControlBoardInSlot20FollowsTheKernelWhileItIsShown) {
    ClockedGameWin& win = MakeWindow();
    ControlBoardInGrid* control = win.GetControlBoard();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(win.panes[ClockedGameWin::kControlSlot], control);
    EXPECT_FALSE(win.IsControlBoardVisible());
    // Copies the 64 squares into a vector, so that snapshots taken at different moments can be
    // compared by value later, whatever the control board shows by then.
    const auto squares = [](const Board& board) {
        return std::vector<std::uint8_t>(board.squares, board.squares + 64);
    };
    const std::vector<std::uint8_t> empty = squares(control->GetSnapshot());
    // The kernel moves while the control board is hidden. Its snapshot must stay the same, which
    // also makes the change at the first toggle visible.
    win.GetKernel()->GotoMove(6);
    EXPECT_EQ(squares(control->GetSnapshot()), empty) << "a hidden control board stays as it was";

    win.ToggleControlBoard();
    ASSERT_TRUE(win.IsControlBoardVisible());
    EXPECT_TRUE(win.IsControlBoardWanted());
    const std::vector<std::uint8_t> atSix = squares(control->GetSnapshot());
    EXPECT_NE(atSix, empty) << "the kernel's position is shown at once";
    win.GetKernel()->GotoMove(10);
    EXPECT_NE(squares(control->GetSnapshot()), atSix) << "the board follows the kernel";
    win.FlipBoard();
    // The orientation is looked at after one more kernel move, so an update of the position must
    // not undo the flip. It is compared with the main board, not with a fixed side.
    win.GetKernel()->GotoMove(11);
    ASSERT_NE(control->GetBoardArea(), nullptr);
    EXPECT_EQ(control->GetBoardArea()->IsFlipped(), win.GetBoardArea()->IsFlipped());

    // Visible and wanted are two separate answers, and hiding the board by the toggle must clear
    // both.
    win.ToggleControlBoard();
    EXPECT_FALSE(win.IsControlBoardVisible());
    EXPECT_FALSE(win.IsControlBoardWanted());
}

TEST_F(GameWinTest, TheAnalysisPaneOfTheAnalysisLayoutFollowsTheMainGameUntilHidden) {
    ClockedGameWin& win = MakeWindow();
    EXPECT_EQ(win.GetAnalysisPane(), nullptr) << "made only when asked for";
    win.LayoutAnalysis();
    AnalysisWin* analysis = win.GetAnalysisPane();
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(win.panes[ClockedGameWin::kAnalysisSlot], analysis);
    EXPECT_TRUE(win.IsPaneVisible(ClockedGameWin::kAnalysisSlot));
    ASSERT_TRUE(analysis->IsActive());
    // Squares count a1 = 0, a2 = 1, ..., b1 = 8.
    const auto square = [](const char* name) { return (name[0] - 'a') * 8 + (name[1] - '1'); };
    // The analysis kernel has its own cursor, so the test measures the step from wherever it
    // stands instead of expecting ply 1.
    const int before = analysis->GetKernel().GetCurrentPly();
    win.GetKernel()->PlayMove(Move(square("e2"), square("e4"), 0), 0);
    ASSERT_EQ(win.GetKernel()->GetCurrentPly(), 1);
    EXPECT_EQ(analysis->GetKernel().GetCurrentPly(), before + 1) << "the main move is followed";
    win.FlipBoard();
    ASSERT_NE(analysis->GetBoardArea(), nullptr);
    EXPECT_EQ(analysis->GetBoardArea()->IsFlipped(), win.GetBoardArea()->IsFlipped());
    win.HideAnalysisPane();
    EXPECT_FALSE(win.IsPaneVisible(ClockedGameWin::kAnalysisSlot));
    EXPECT_FALSE(analysis->IsActive());
    // Read after hiding, so the comparison covers just the move played next on the main board.
    const int stopped = analysis->GetKernel().GetCurrentPly();
    win.GetKernel()->PlayMove(Move(square("e7"), square("e5"), 0), 0);
    EXPECT_EQ(analysis->GetKernel().GetCurrentPly(), stopped) << "a stopped pane stays";
    // The same pointer is used before and after, so hiding must stop the pane but keep the object
    // alive for the next show.
    EXPECT_TRUE(win.ShowAnalysisPane());
    EXPECT_TRUE(analysis->IsActive());
}

TEST_F(GameWinTest, AHiddenClockPaneMovesTheClockIntoTheFramesStatusBarAndBack) {
    // Installed before the frame makes its parts, since the frame creates the game window itself.
    // The cast below then proves that it made a ClockedGameWin.
    InstallGameWinFactory();
    CGameFrameWnd frame;
    ASSERT_TRUE(frame.CreateFrameParts(SString("Game"), folder.Entry("Default.lay")));
    auto* win = dynamic_cast<ClockedGameWin*>(frame.GetGameWin());
    ASSERT_NE(win, nullptr);
    PumpFor(100);
    ASSERT_TRUE(win->IsPaneVisible(ClockedGameWin::kClockSlot));
    RZStatusBar& bar = frame.GetStatusBar();
    win->ToggleClockPane();
    EXPECT_FALSE(win->IsPaneVisible(ClockedGameWin::kClockSlot));
    ASSERT_NE(win->GetSmallClock(), nullptr);
    EXPECT_EQ(bar.embeddedPane, 1);
    EXPECT_EQ(bar.embeddedWidth, ClockedGameWin::kSmallClockWidth);
    EXPECT_EQ(bar.embeddedWindow, static_cast<Window*>(win->GetSmallClock()));
    // Code that asks for the clock display must get the clock in view: the small one while the
    // pane is hidden, the pane's own once it is back.
    EXPECT_EQ(win->GetClockDisplay(), win->GetSmallClock());
    win->ToggleClockPane();
    EXPECT_TRUE(win->IsPaneVisible(ClockedGameWin::kClockSlot));
    // The place in the status bar is not left empty when the clock pane returns: the level window
    // takes it over, with its own width.
    EXPECT_EQ(bar.embeddedWidth, ClockedGameWin::kLevelWidth);
    EXPECT_EQ(bar.embeddedWindow, static_cast<Window*>(win->GetLevelWindow()));
    EXPECT_EQ(win->GetClockDisplay(), win->GetClockPane()->GetClock());
}

TEST_F(GameWinTest, AClockDesignChangeTakesTheStoredTypeAndShowsTheClockPane) {
    ClockedGameWin& win = MakeWindow();
    win.ToggleClockPane();
    ASSERT_FALSE(win.IsPaneVisible(ClockedGameWin::kClockSlot));
    // Storing the type changes nothing on screen by itself; the window takes it up when the design
    // event with the clock bit arrives. The flags are a bit set, so the extra 0x20 must not hide
    // that bit.
    chess.ClockType = 1;
    AppEvent event(17, ClockedGameWin::kDesignClock | 0x20);
    win.OnAppEvent(event);
    EXPECT_TRUE(win.IsPaneVisible(ClockedGameWin::kClockSlot));
    EXPECT_EQ(win.GetClockPane()->GetClockType(), 1);
    AppEvent other(17, 0x20);
    win.OnAppEvent(other);
    EXPECT_EQ(win.GetClockPane()->GetClockType(), 1) << "other design changes leave the clock";
}

// The grid renews its splitters on design-change bit 0x4; a clock or logo change that carries
// the bit too ends in the window and never reaches the grid.
TEST_F(GameWinTest, AClockDesignChangeWithOtherBitsEndsInTheWindow) {
    constexpr std::int32_t kGridBit = 0x4;
    ClockedGameWin& win = MakeWindow();
    const int splitter = win.GetBag()->GetSplitterWidth();
    // Makes the stored width differ from the one in use, so a renewal by the grid can be seen:
    // from 4, say, the splitters would go to 9.
    layout.splitter = splitter + 5;
    for (const std::int32_t handled :
         {ClockedGameWin::kDesignClock, ClockedGameWin::kDesignEngineLogo}) {
        AppEvent event(17, handled | kGridBit);
        win.OnAppEvent(event);
        EXPECT_EQ(win.GetBag()->GetSplitterWidth(), splitter) << "flag " << handled;
    }
    // The counter-check: the same grid bit, now with the window-colours bit, must reach the grid.
    // It shows that the width above stayed because the event was held back, not because the grid
    // ignores it.
    AppEvent gridOnly(17, kGridBit | ClockedGameWin::kDesignWindowColours);
    win.OnAppEvent(gridOnly);
    EXPECT_EQ(win.GetBag()->GetSplitterWidth(), splitter + 5);
}

TEST_F(GameWinTest, NewWindowColoursRepaintTheLevelWindowsBackground) {
    InstallGameWinFactory();
    CGameFrameWnd frame;
    ASSERT_TRUE(frame.CreateFrameParts(SString("Game"), folder.Entry("Default.lay")));
    auto* win = dynamic_cast<ClockedGameWin*>(frame.GetGameWin());
    ASSERT_NE(win, nullptr);
    PumpFor(100);
    win->ToggleClockPane(); // the status bar gets its small clock and level window
    win->ToggleClockPane();
    ASSERT_NE(win->GetLevelWindow(), nullptr);
    // Set before the event is sent, because the window reads the texture from the layout while
    // handling it. The three colour parts differ, so a mix-up between them would show as well.
    layout.backgroundTexture = Texture(RgbColor(12, 34, 56));
    AppEvent event(17, ClockedGameWin::kDesignWindowColours);
    win->OnAppEvent(event);
    EXPECT_EQ(win->GetLevelWindow()->GetBackgroundBrush().GetColor(), RgbColor(12, 34, 56));
}

// The level window paints on the plain colour of the design's texture: a colour gives itself.
TEST_F(GameWinTest, TheLevelWindowsBackgroundIsTheTexturesColour) {
    LevelWindow level(host.get());
    Texture texture(RgbColor(12, 34, 56));
    // The function takes the window to colour as an argument, so a level window standing alone is
    // enough, with no frame or status bar.
    LevelWindow::SetBackgroundFromTexture(level, texture);
    EXPECT_EQ(level.GetBackgroundBrush().GetColor(), RgbColor(12, 34, 56));
}

// Page Down nobody else takes goes to the shown notation tab: the score sheet turns its page
// and the game follows to its moves. With the notation pane hidden the key stays untaken.
TEST_F(GameWinTest, TheNotationsKeysReachTheShownNotationTab) {
    ClockedGameWin& win = MakeWindow();
    // From tab 0, where a new window starts, one step leads to the score sheet; the next line
    // makes sure of it before the key is sent.
    win.SelectNextNotationTab();
    ASSERT_EQ(win.GetNotationPane()->GetTabWindow()->GetCurSel(), 1) << "the score sheet";
    EXPECT_TRUE(win.KeyInput(Key(KEY_PAGEDOWN)));
    const int turned = win.GetKernel()->GetCurrentPly();
    // Asks for some progress and no exact ply, as the number of moves on a page depends on how the
    // sheet is laid out.
    EXPECT_GT(turned, 0) << "the sheet's next page";
    win.ToggleNotationPane();
    ASSERT_FALSE(win.IsPaneVisible(ClockedGameWin::kNotationSlot));
    // The score sheet is still the selected tab, so only the hidden pane explains the refusal. The
    // ply must stay where the first Page Down left it.
    EXPECT_FALSE(win.KeyInput(Key(KEY_PAGEDOWN)));
    EXPECT_EQ(win.GetKernel()->GetCurrentPly(), turned);
}
