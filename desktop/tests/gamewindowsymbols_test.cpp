// Game window symbol keys: with a game opened by File > Open, typing "!" over the game window
// opens the move-assessment menu beside the board; its "!" item marks the move just played,
// which Edit > Copy Game then carries as the sign "$1" behind the move.
#include "desktop/tests/desktoptest.h"

#include <filesystem>
#include <string>

namespace desktoptest {
namespace {

class GameWindowSymbolsPath : public DesktopTest {
protected:
    // Opens "fischer games.pgn" by File > Open in the play frame; the frame, 0 when it failed.
    WindowId OpenGames() {
        const std::filesystem::path file = program.Home() / "fischer games.pgn";
        std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "fischer games.pgn",
                                   file);
        portal = StartToPortal();
        if (portal == 0)
            return 0;
        const WindowId frame = OpenPlayFrame(portal);
        if (frame == 0 || !desk.ClickMenuPath(frame, PlayMenus(), "File", "Open...", kWait))
            return 0;
        const WindowId chooser = WaitForOtherWindow({portal, frame});
        if (chooser == 0)
            return 0;
        desk.Type(file.string());
        desk.Key("Return");
        if (!desk.WaitForWindowGone(chooser, kWait) ||
            desk.WaitForWindow("^Fischer - Kampars", kWait) != frame)
            return 0;
        WaitForSettledWindow(frame);
        return frame;
    }

    WindowId portal = 0;
};

TEST_F(GameWindowSymbolsPath, ExclamationMarkOpensTheAssessmentMenuThatMarksTheMove) {
    const WindowId frame = OpenGames();
    ASSERT_NE(frame, 0u) << desk.Shot("no-game");
    desk.Key("Right"); // 1.e4 played: the sign goes on it
    desk.Type("!");
    const WindowId menu = WaitForOtherWindow({portal, frame});
    ASSERT_NE(menu, 0u) << "\"!\" opened no menu; " << desk.Shot("no-symbol-menu");
    WaitForSettledWindow(menu);
    desk.Shot("symbol-menu");
    // Nine items from top to bottom: no sign, then "!"; the second row's middle.
    const Rect items = desk.WindowRect(menu);
    EXPECT_GT(items.height, items.width / 2) << "a column of nine items";
    desk.Click(items.x + items.width / 2, items.y + items.height * 3 / 18);
    ASSERT_TRUE(desk.WaitForWindowGone(menu, kWait)) << desk.Shot("menu-stays");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Edit", "Copy Game", kWait))
        << desk.Shot("no-copy-game-item");
    std::string pgn;
    bool marked = false;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            pgn = desk.Clipboard();
            const std::size_t move = pgn.find("e4");
            const std::size_t sign = pgn.find("$1", move == std::string::npos ? 0 : move);
            return move != std::string::npos && sign != std::string::npos &&
                   sign < pgn.find("c6", move);
        },
        kWait, &marked);
    EXPECT_TRUE(marked) << "the copied game: " << pgn << "; " << desk.Shot("not-marked");
    desk.Shot("marked");
}

} // namespace
} // namespace desktoptest
