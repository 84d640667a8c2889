// Command line: started with a PGN file (its name holding a blank), the program shows the
// portal and a game frame with the file's first game, titled with its players, and no message
// box that the user would have to close first.
#include "desktop/tests/desktoptest.h"

#include <string>

#include <unistd.h>

namespace desktoptest {
namespace {

using CommandLinePath = DesktopTest;

TEST_F(CommandLinePath, APgnFileOpensIntoAGameFrameWithoutAMessage) {
    const std::filesystem::path file = program.Home() / "two games.pgn";
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "twogames.pgn", file);
    ASSERT_TRUE(program.Start({file.string()}));
    // The game frame titled with the first game's players, beside the portal.
    const WindowId frame = desk.WaitForWindow("^Lindqvist - Okafor", kStartWait);
    ASSERT_NE(frame, 0u) << "no game frame; " << desk.Shot("no-frame");
    EXPECT_EQ(desk.FindWindows(kTitle).size(), 1u) << "no portal; " << desk.Shot("no-portal");
    WaitForSettledWindow(frame);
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
