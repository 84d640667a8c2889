// The game window's keys beyond navigation: the symbol menus that "!", "$" and "=" open with
// display flag 0x40 (a chosen symbol lands on the move), the stop and refresh keys for the
// kernel's long loops, and the shown book pane taking keys (with flag 0x40) and the wheel
// before the game does; a detached kernel link passes no book update on.
#include "app/boards/area/boardarea.h"
#include "app/boards/board/boardwindow.h"
#include "app/books/positiontree.h"
#include "app/books/rtgbook.h"
#include "app/books/tests/booktesthelpers.h"
#include "app/chess/gamecursor.h"
#include "app/core/system/lastactiontrace.h"
#include "app/engines/bookmanager.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/panes/book/bookingamewindow.h"
#include "app/panes/notation/gamekernelgamewinlink.h"
#include "app/panes/tree/treelistwindow.h"
#include "app/panes/tree/treenotawindow.h"
#include "framework/window/inputevent.h"
#include "platform/controls/popupmenu.h"
#include "platform/window/window.h"

#include <string>
#include <vector>

namespace {

KeyEvent Pressed(std::uint16_t code, char character = 0, bool shift = false) {
    return KeyEvent(character, KeyCode(code, shift ? 1 : 0, 0, 0), 1);
}

// A character key as the platform gives it: the character and no key of a group.
KeyEvent Typed(char character) {
    return KeyEvent(character, KeyCode(0, 0), 1);
}

class GameWinKeysTest : public GameWinTest {
protected:
    void SetUp() override {
        GameWinTest::SetUp();
        feedback->SetReady(true);
        plat::SetMenuTracker([this](plat::HMENU menu, int x, int y) -> plat::UINT_PTR {
            shownMenus.push_back(plat::GetMenuItemID(menu, 0));
            shownAt = Point(x, y);
            return chosen;
        });
    }
    void TearDown() override {
        plat::SetMenuTracker(nullptr);
        GameWinTest::TearDown();
    }
    GameDocument::GameKernel& Kernel() {
        return dynamic_cast<GameDocument::GameKernel&>(*window->GetKernel());
    }

    // The first item of each menu shown, and the item the user picks.
    std::vector<int> shownMenus;
    Point shownAt;
    plat::UINT_PTR chosen = 0;
};

struct SymbolKeyCase {
    const char* name;
    char character;
    std::uint32_t flags;
    int firstItem;            // the first item of the menu shown; 0 for no menu
    plat::UINT_PTR pick;      // the item picked
    std::int32_t moveSymbols; // the symbol word of the first move afterwards
};

class SymbolKeys : public GameWinKeysTest, public ::testing::WithParamInterface<SymbolKeyCase> {};

// The keys that move through the notation: the vertical arrows, Home, End and the page keys;
// the horizontal arrows step the game instead.
TEST(GameWinNotationKeys, AreTheVerticalArrowsHomeEndAndThePageKeys) {
    for (const std::int32_t key : {KEY_DOWN, KEY_UP, KEY_HOME, KEY_END, KEY_PAGEUP, KEY_PAGEDOWN})
        EXPECT_TRUE(ClockedGameWin::IsNotationKey(key)) << key;
    for (const std::int32_t key : {KEY_LEFT, KEY_RIGHT, std::uint16_t(KEY_F1 + 4)})
        EXPECT_FALSE(ClockedGameWin::IsNotationKey(key)) << key;
}

TEST_P(SymbolKeys, OpenTheirMenuBesideTheBoardOnlyWhileTheUserMayAnnotate) {
    const SymbolKeyCase& c = GetParam();
    ClockedGameWin& win = MakeWindow();
    ASSERT_TRUE(win.KeyInput(Pressed(KEY_RIGHT)));
    win.GetKernelLink()->SetDisplayFlags(c.flags);
    chosen = c.pick;
    EXPECT_EQ(win.KeyInput(Typed(c.character)), c.firstItem != 0);
    Pump();
    EXPECT_EQ(shownMenus, c.firstItem ? std::vector<int>{c.firstItem} : std::vector<int>{});
    if (c.firstItem) {
        const Point board = win.GetBoardArea()->GetBoard()->OutputToScreenPixel(Point(0, 0));
        EXPECT_NE(shownAt.X(), board.X()) << "the menu stands beside the board, not on it";
        EXPECT_GT(shownAt.X() + shownAt.Y(), 0);
    }
    std::int32_t symbols = 0;
    win.GetKernel()->GetCursor().GetMove(0).GetSymbols(symbols);
    EXPECT_EQ(symbols, c.moveSymbols);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SymbolKeys,
    ::testing::Values(
        // 202 is "!" (move symbol 1), 302 "RR" (prefix 1 in the third byte), 102 "+-".
        SymbolKeyCase{"ExclamationMarksTheMove", '!', 0xFFFFFFFFu, 201, 202, 0x1},
        SymbolKeyCase{"DollarGivesThePrefixMenu", '$', 0xFFFFFFFFu, 301, 0, 0},
        SymbolKeyCase{"EqualsGivesTheEvaluationMenu", '=', 0xFFFFFFFFu, 101, 0, 0},
        SymbolKeyCase{"DismissedMenuChangesNothing", '!', 0xFFFFFFFFu, 201, 0, 0},
        SymbolKeyCase{"NoMenuWithoutTheAnnotationFlag", '!', ~ClockedGameWin::kFlagAnnotation, 0,
                      202, 0},
        SymbolKeyCase{"OtherCharactersOpenNoMenu", '?', 0xFFFFFFFFu, 0, 202, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct StopKeyCase {
    const char* name;
    KeyEvent key;
    std::uint32_t flags;
    bool taken;
    bool stop;
    bool refresh;
    const char* title;
};

class StopKeys : public GameWinKeysTest, public ::testing::WithParamInterface<StopKeyCase> {};

TEST_P(StopKeys, AskTheKernelToStopItsLongLoops) {
    const StopKeyCase& c = GetParam();
    ClockedGameWin& win = MakeWindow();
    win.GetKernelLink()->SetDisplayFlags(c.flags);
    feedback->SetMainWindowTitle(SString("before"));
    EXPECT_EQ(win.KeyInput(c.key), c.taken);
    EXPECT_EQ(Kernel().stopRequest, c.stop);
    EXPECT_EQ(Kernel().refreshRequest, c.refresh);
    EXPECT_EQ(std::string(feedback->GetMainWindowTitle().GetStr()), c.title);
    EXPECT_EQ(std::string(LastActionTrace::GetFirst().GetStr()),
              "GameWinKey=" + std::to_string(c.key.GetKeyCode().GetCode()));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StopKeys,
    ::testing::Values(StopKeyCase{"F5Stops", Pressed(KEY_F1 + 4), 0xFFFFFFFFu, true, true, false,
                                  "before"},
                      StopKeyCase{"ShiftF5DoesNot", Pressed(KEY_F1 + 4, 0, true), 0xFFFFFFFFu,
                                  false, false, false, "before"},
                      StopKeyCase{"F8RefreshesAndStops", Pressed(KEY_F1 + 7), 0xFFFFFFFFu, true,
                                  true, true, "Refreshing ... "},
                      StopKeyCase{"ShiftF8RefreshesToo", Pressed(KEY_F1 + 7, 0, true), 0xFFFFFFFFu,
                                  true, true, true, "Refreshing ... "},
                      StopKeyCase{"NothingWithoutNavigation", Pressed(KEY_F1 + 4),
                                  ~ClockedGameWin::kFlagNavigation, false, false, false, "before"}),
    [](const auto& info) { return std::string(info.param.name); });

// A window whose book pane shows a book of several first moves, with its tab selected.
class GameWinBookKeysTest : public GameWinKeysTest {
protected:
    void SetUp() override {
        GameWinKeysTest::SetUp();
        InstallRtgBookOpener();
        const std::string path = (folder / "Fischer.rtg").string();
        {
            PositionTree tree{SString(path.c_str())};
            booktest::ForEachGame(
                booktest::RealGames("gnuchess-book_book_1.02_first5000.pgn"), 50,
                [&tree](RZGame& game) { tree.AddGame(game, PositionTree::kAddGames); });
        }
        chess.CurrBook = DirEntry(SString(path.c_str()));
    }
    TreeNotaWindow* ShownTree(ClockedGameWin& win) {
        win.SelectBookTab();
        Pump();
        TreeNotaWindow* tree = win.GetBookPane() ? win.GetBookPane()->GetTree() : nullptr;
        EXPECT_NE(tree, nullptr);
        EXPECT_TRUE(win.IsBookTabVisible());
        if (tree)
            EXPECT_GT(tree->GetTreeMoves().count, 1) << "the book needs several first moves";
        return tree;
    }
    static void Wheel(ClockedGameWin& win, int delta) {
        plat::SendMessage(win.GetHWND(), plat::WM_MOUSEWHEEL,
                          static_cast<plat::WPARAM>(static_cast<std::uint16_t>(delta)) << 16, 0);
    }

    ChessEngine64::BookManager books;
};

// The kernel's link, detached, passes no book update on: the tree keeps the start position's
// moves while the game steps on; attached again, the next step reaches the tree.
TEST_F(GameWinBookKeysTest, ADetachedLinkLeavesTheBookTreeUntilItIsAttachedAgain) {
    ClockedGameWin& win = MakeWindow();
    TreeNotaWindow* tree = ShownTree(win);
    ASSERT_NE(tree, nullptr);
    const std::int32_t startGames = tree->GetTreeMoves().gameSum;
    win.GetKernelLink()->SetAttached(false);
    win.GetKernel()->Forward();
    ASSERT_EQ(win.GetKernel()->GetCurrentPly(), 1);
    EXPECT_EQ(tree->GetTreeMoves().gameSum, startGames) << "the detached link told the tree";
    win.GetKernelLink()->SetAttached(true);
    win.GetKernel()->Forward();
    win.GetKernel()->Back();
    EXPECT_LT(tree->GetTreeMoves().gameSum, startGames) << "the tree shows the games after 1.e4";
}

struct BookFirstCase {
    const char* name;
    std::uint32_t flags;
    bool bookTab;     // the book tab stays selected
    bool keysToTree;  // End followed the tree, not the game
    bool wheelToTree; // the wheel moved the tree's selection, not the game
};

class BookPaneFirst : public GameWinBookKeysTest,
                      public ::testing::WithParamInterface<BookFirstCase> {};

TEST_P(BookPaneFirst, TakesKeysWithTheAnnotationFlagAndTheWheelWhileShown) {
    const BookFirstCase& c = GetParam();
    ClockedGameWin& win = MakeWindow();
    TreeNotaWindow* tree = ShownTree(win);
    ASSERT_NE(tree, nullptr);
    if (!c.bookTab)
        win.SelectNotationTab();
    win.GetKernelLink()->SetDisplayFlags(c.flags);
    // End: the tree follows its book to the line's end, the game goes to its last move.
    constexpr int kLastPlyOfTheGame = 73;
    ASSERT_TRUE(win.KeyInput(Pressed(KEY_END)));
    EXPECT_EQ(win.GetKernel()->GetCurrentPly() != kLastPlyOfTheGame, c.keysToTree);
    win.KeyInput(Pressed(KEY_HOME));
    ASSERT_EQ(win.GetKernel()->GetCurrentPly(), 0);
    const int wheelRow = tree->GetList()->GetSelectedRow();
    const int ply = win.GetKernel()->GetCurrentPly();
    Wheel(win, -120);
    EXPECT_EQ(tree->GetList()->GetSelectedRow() != wheelRow, c.wheelToTree);
    EXPECT_EQ(win.GetKernel()->GetCurrentPly(), c.wheelToTree ? ply : ply + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, BookPaneFirst,
    ::testing::Values(BookFirstCase{"AllFlags", 0xFFFFFFFFu, true, true, true},
                      // Keys need flag 0x40, the wheel only the shown book tab.
                      BookFirstCase{"WithoutAnnotation", ~ClockedGameWin::kFlagAnnotation, true,
                                    false, true},
                      BookFirstCase{"NotationTabShown", 0xFFFFFFFFu, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
