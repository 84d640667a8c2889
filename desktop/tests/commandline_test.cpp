// Command line: started with a PGN file (its name holding a blank), the program shows the
// portal and, in a message box, what it did with the file; behind the box a game frame holds
// the file's first game.
#include "desktop/tests/desktoptest.h"

namespace desktoptest {
namespace {

using CommandLinePath = DesktopTest;

TEST_F(CommandLinePath, APgnFileOpensIntoAGameFrameWithAMessage) {
    const std::filesystem::path file = program.Home() / "two games.pgn";
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "twogames.pgn", file);
    const WindowId portal = StartToPortal({file.string()});
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    // The message box, over the game frame: the program's smallest window.
    WindowId message = 0;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            for (const WindowId window : desk.FindWindowsOfProcess(program.Pid())) {
                const Rect area = desk.WindowRect(window);
                if (window != portal && area.width < kPortalWidth &&
                    area.height < kPortalHeight / 2)
                    message = window;
            }
            return message != 0;
        },
        kWait);
    ASSERT_NE(message, 0u) << "no message box; " << desk.Shot("no-message");
    const ScreenImage shown = desk.Screen();
    EXPECT_TRUE(Desktop::IsPainted(shown, desk.WindowRect(message)))
        << desk.Shot("message-blank", shown);
    desk.Shot("message", shown);
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(message, kWait)) << desk.Shot("message-stays");
    WindowId game = 0;
    for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
        if (window != portal)
            game = window;
    EXPECT_NE(game, 0u) << "no game frame; " << desk.Shot("no-game-frame");
    desk.Shot("game-frame");
}

} // namespace
} // namespace desktoptest
