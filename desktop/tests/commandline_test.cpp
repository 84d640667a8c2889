// Command line: started with a PGN file (its name holding a blank), the program skips the portal
// and shows a game frame with the file's first game, titled with its players, and no message
// box that the user would have to close first; its Window > Database Window (F12) lists the
// file's games.
#include "desktop/tests/desktoptest.h"

#include <string>
#include <vector>

#include <unistd.h>

namespace desktoptest {
namespace {

using CommandLinePath = DesktopTest;

TEST_F(CommandLinePath, APgnFileOpensIntoAGameFrameWithoutAMessage) {
    const std::filesystem::path file = program.Home() / "two games.pgn";
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "twogames.pgn", file);
    ASSERT_TRUE(program.Start({file.string()}));
    // The game frame titled with the first game's players, and no portal behind it.
    const WindowId frame = desk.WaitForWindow("^Lindqvist - Okafor", kStartWait);
    ASSERT_NE(frame, 0u) << "no game frame; " << desk.Shot("no-frame");
    WaitForSettledWindow(frame);
    EXPECT_TRUE(WaitUntil([&] { return desk.FindWindows(kTitle).empty(); }))
        << "the portal stays behind the game frame; " << desk.Shot("portal-stays");
    EXPECT_EQ(desk.FindWindowsOfProcess(program.Pid()), std::vector<WindowId>{frame});
    // F12 (Window > Database Window) opens the window of the file's games.
    ASSERT_TRUE(desk.WaitForActive(frame, kWait)) << desk.Shot("frame-not-active");
    desk.Key("F12");
    const WindowId list = desk.WaitForWindow("^two games", kWait);
    ASSERT_NE(list, 0u) << "F12 opened no database window; " << desk.Shot("no-database-window");
    EXPECT_TRUE(WaitUntil([&] { return CountInTitle(desk.WindowTitle(list), "two games") == 2; }))
        << desk.WindowTitle(list);
    desk.Shot("database-window");
    ASSERT_TRUE(desk.CloseByWindowManager(list, kWait)) << desk.Shot("database-window-stays");
    // The frame's own menu opens: no message box holds the program, and none is shown.
    ASSERT_TRUE(desk.WaitForActive(frame, kWait)) << desk.Shot("frame-not-active");
    const Rect menu = desk.OpenMenu(frame, 0, kWait);
    EXPECT_FALSE(menu.Empty()) << "the game frame takes no input: " << desk.Shot("no-menu");
    for (const WindowId window : desk.FindWindowsOfProcess(program.Pid())) {
        const Rect area = desk.WindowRect(window);
        EXPECT_FALSE(area.width < kPortalWidth && area.height < kPortalHeight / 2 &&
                     desk.WindowTitle(window) != "")
            << "a message box: " << desk.WindowTitle(window) << "; " << desk.Shot("message-box");
    }
    desk.Key("Escape");
    desk.Shot("game-frame");
}

// A file whose name begins with a dash, named as it is in the working folder, is opened, not
// taken for a switch.
TEST_F(CommandLinePath, AFileWhoseNameBeginsWithADashOpens) {
    const std::string name = "-dash games " + std::to_string(::getpid()) + ".pgn";
    const std::filesystem::path file = std::filesystem::current_path() / name;
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "twogames.pgn", file);
    const bool started = program.Start({name});
    const WindowId frame = started ? desk.WaitForWindow("^Lindqvist - Okafor", kStartWait) : 0;
    EXPECT_NE(frame, 0u) << "no game frame; " << desk.Shot("dash-no-frame");
    // The program keeps the file's settings beside it, also when it ends: both go once it has.
    program.Stop();
    std::filesystem::remove(file);
    std::filesystem::remove(std::filesystem::path(file).replace_extension(".ini"));
    ASSERT_TRUE(started);
}

} // namespace
} // namespace desktoptest
