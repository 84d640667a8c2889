// Command line: started with a PGN file (its name holding a blank), the program shows the
// portal and, in a message box in the middle of the screen, what it did with the file; behind
// the box a game frame shows the file's first game, titled with its players.
#include "desktop/tests/desktoptest.h"

#include <string>

#include <unistd.h>

namespace desktoptest {
namespace {

using CommandLinePath = DesktopTest;

TEST_F(CommandLinePath, APgnFileOpensIntoAGameFrameWithAMessage) {
    const std::filesystem::path file = program.Home() / "two games.pgn";
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "twogames.pgn", file);
    ASSERT_TRUE(program.Start({file.string()}));
    // The message box, over the game frame: the program's window smaller than the portal.
    WindowId message = 0;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            for (const WindowId window : desk.FindWindowsOfProcess(program.Pid())) {
                const Rect area = desk.WindowRect(window);
                if (area.width < kPortalWidth && area.height < kPortalHeight / 2)
                    message = window;
            }
            return message != 0;
        },
        kWait);
    ASSERT_NE(message, 0u) << "no message box; " << desk.Shot("no-message");
    bool painted = false;
    const ScreenImage shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, desk.WindowRect(message)); },
        kWait, &painted);
    EXPECT_TRUE(painted) << "the message box is blank; " << desk.Shot("message-blank", shown);
    desk.Shot("message", shown);
    ExpectDialogInTheMiddleOfTheScreen(message);
    // Behind it, the portal titled with the program's name and a game frame titled with the
    // first game's players.
    EXPECT_EQ(desk.FindWindows(kTitle).size(), 1u) << "no portal; " << desk.Shot("no-portal");
    EXPECT_EQ(desk.FindWindows("^Lindqvist - Okafor").size(), 1u)
        << "no game frame; " << desk.Shot("no-frame");
    desk.Key("Return");
    EXPECT_TRUE(desk.WaitForWindowGone(message, kWait)) << desk.Shot("message-stays");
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
