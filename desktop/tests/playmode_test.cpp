// Play mode's end of a game by rule: a position with a mate in one for White is pasted into the
// play window through Edit > Paste Position; the user drags the rook to the back rank, the
// program finds the mate, the game ends (the notation shows 1-0) and no clock runs on, while
// after the rook's move to a7, which does not mate, the clocks run.
#include "desktop/tests/playwindowtest.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

// White mates with Ra8: the black king is shut in by its own pawns.
constexpr const char* kMateInOne = "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1";

class PlayModePath : public PlayWindowTest {
protected:
    // How long the clocks are watched after the user's move.
    static constexpr std::chrono::milliseconds kClockWatch{3000};
    // Opens the menu of the title and clicks its item; false when a step found nothing. The
    // menu is found among the changes left of the clocks, whose running digits would otherwise
    // count as a change of the screen.
    bool ClickMenuItem(WindowId frame, const std::string& title, const std::string& item,
                       const Rect& clocks) {
        const ScreenImage closed = desk.Screen();
        const std::vector<Rect> titles = desk.MenuBarTitles(frame, closed);
        const int menuIndex = PlayMenus().TitleIndex(title);
        const int row = PlayMenus().ItemIndex(menuIndex, item);
        if (menuIndex < 0 || menuIndex >= static_cast<int>(titles.size()) || row < 0)
            return false;
        const Rect& at = titles[static_cast<std::size_t>(menuIndex)];
        const Rect window = desk.WindowRect(frame);
        const Rect below{window.x, at.Bottom() + 2, clocks.x - window.x,
                         window.Bottom() - at.Bottom() - 2};
        desk.Click(at.x + at.width / 2, at.y + at.height / 2);
        Rect menu;
        bool opened = false;
        const ScreenImage open = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                menu = now.DifferenceFrom(closed, below);
                return !menu.Empty() && Desktop::IsPainted(now, menu) &&
                       static_cast<int>(desk.MenuItems(menu, now).size()) > row;
            },
            kWait, &opened);
        if (!opened)
            return false;
        const Rect chosen = desk.MenuItems(menu, open)[static_cast<std::size_t>(row)];
        desk.Click(chosen.x + chosen.width / 3, chosen.y + chosen.height / 2);
        return true;
    }
    // Puts the text on the display's clipboard; false when xclip failed.
    static bool PutOnClipboard(const std::string& text) {
        const std::string command =
            "printf '%s' '" + text + "' | xclip -selection clipboard -i >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    }
};

TEST_F(PlayModePath, TheUsersMateEndsTheGameAndLeavesTheClocksStanding) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish is not installed";
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    const Rect window = desk.WindowRect(frame);
    bool boardShown = false;
    desk.WaitForScreen([&](const ScreenImage& now) { return BoardRect(now, window).width > 200; },
                       kWait, &boardShown);
    ASSERT_TRUE(boardShown) << desk.Shot("no-board");
    const Rect board = BoardRect(desk.SettledScreen(kWait), window);
    // The clocks stand right of the board, in the top quarter of the frame.
    const Rect clocks{board.Right() + 20, window.y, window.Right() - board.Right() - 20,
                      window.height / 4};

    // The rook's move to a7 does not mate: the engine (loaded on this first move) answers on
    // its running clock. From the same position again, the move to a8 mates and ends the game:
    // no clock runs on.
    struct Case {
        const char* name;
        const char* to;
        bool ends;
        std::chrono::milliseconds watch;
    };
    for (const Case& c :
         {Case{"no-mate", "a7", false, kEngineAnswerWait}, Case{"mate", "a8", true, kClockWatch}}) {
        ASSERT_TRUE(PutOnClipboard(kMateInOne)) << "xclip could not set the clipboard";
        ASSERT_TRUE(ClickMenuItem(frame, "Edit", "Paste Position", clocks))
            << desk.Shot(std::string("no-paste-position-") + c.name);
        bool pasted = false;
        const ScreenImage position = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return IsEmptySquare(now, board, "e2") && !IsEmptySquare(now, board, "a1") &&
                       HoldsBlackPiece(now, board, "g8");
            },
            kWait, &pasted);
        ASSERT_TRUE(pasted) << c.name << ": the position was not pasted; "
                            << desk.Shot(std::string("not-pasted-") + c.name, position);

        bool moved = false;
        const ScreenImage played = DragUntilMoved(board, "a1", c.to, moved);
        ASSERT_TRUE(moved) << c.name << ": the rook did not move; "
                           << desk.Shot(std::string("not-moved-") + c.name, played);
        bool ticked = false;
        const ScreenImage watched = desk.WaitForScreen(
            [&](const ScreenImage& now) { return !now.DifferenceFrom(played, clocks).Empty(); },
            c.watch, &ticked);
        EXPECT_EQ(ticked, !c.ends)
            << c.name
            << (c.ends ? ": a clock runs after the mate; " : ": no clock runs after the move; ")
            << desk.Shot(std::string("clocks-") + c.name, watched);
        desk.Shot(std::string("played-") + c.name, watched);
    }
}

} // namespace
} // namespace desktoptest
