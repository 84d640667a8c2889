// Damaged settings: a main settings file of random bytes is kept beside as ".damaged" and the
// user is told so in a message box, once; the program then starts with its defaults and writes
// them under the settings file's own name when it ends.
#include "desktop/tests/desktoptest.h"

#include <csignal>
#include <fstream>
#include <iterator>

namespace desktoptest {
namespace {

using DamagedSettingsPath = DesktopTest;

TEST_F(DamagedSettingsPath, ADamagedSettingsFileIsKeptBesideAndNamedOnce) {
    const std::string junk("\x8F\x12 these are no settings \xFF\x00\x7A\x33", 30);
    std::filesystem::create_directories(program.MainSettings().parent_path());
    std::ofstream(program.MainSettings(), std::ios::binary) << junk;
    ASSERT_TRUE(program.Start());
    // The message box: a window of the program smaller than the portal.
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
        kStartWait);
    ASSERT_NE(message, 0u) << "no message box; " << desk.Shot("no-message");
    bool painted = false;
    const ScreenImage shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, desk.WindowRect(message)); },
        kWait, &painted);
    EXPECT_TRUE(painted) << "the message box is blank; " << desk.Shot("message-blank", shown);
    desk.Shot("damaged-settings-message", shown);
    const std::filesystem::path kept = program.MainSettings().string() + ".damaged";
    EXPECT_EQ(FileBytes(kept), junk);
    desk.Key("Return");
    EXPECT_TRUE(desk.WaitForWindowGone(message, kWait)) << desk.Shot("message-stays");
    EXPECT_NE(desk.WaitForWindow(kTitle, kStartWait), 0u)
        << "no portal; " << desk.Shot("no-portal");

    program.Signal(SIGTERM);
    EXPECT_EQ(program.WaitForExit(kWait), 0) << desk.Shot("still-running");
    EXPECT_EQ(FileBytes(kept), junk) << "the kept file changed";
    const std::string written = FileBytes(program.MainSettings());
    EXPECT_FALSE(written.empty());
    EXPECT_NE(written, junk);

    // The next start finds sound settings and says nothing.
    ASSERT_TRUE(program.Start());
    ASSERT_NE(desk.WaitForWindow(kTitle, kStartWait), 0u) << desk.Shot("no-portal-again");
    for (const WindowId window : desk.FindWindowsOfProcess(program.Pid())) {
        const Rect area = desk.WindowRect(window);
        EXPECT_FALSE(area.width < kPortalWidth && area.height < kPortalHeight / 2)
            << "a message at the second start; " << desk.Shot("second-message");
    }
}

} // namespace
} // namespace desktoptest
