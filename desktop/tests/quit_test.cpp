// Quit: by File > Quit and by the window manager's close the program ends with 0 and writes
// its settings file.
#include "desktop/tests/desktoptest.h"
#include "desktop/tests/settingsfile.h"

namespace desktoptest {
namespace {

using QuitPath = DesktopTest;

TEST_F(QuitPath, TheMenuEndsTheProgramWithItsSettingsWritten) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    ASSERT_FALSE(std::filesystem::exists(program.MainSettings()));
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait))
        << desk.Shot("no-file-menu");
    EXPECT_EQ(WaitForEnd(), 0) << desk.Shot("still-running");
    EXPECT_EQ(StoredRuns(program.MainSettings()), 1)
        << program.MainSettings() << " was not written";
}

TEST_F(QuitPath, TheWindowManagersCloseEndsTheProgramWithItsSettingsWritten) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    ASSERT_FALSE(std::filesystem::exists(program.MainSettings()));
    desk.CloseByWindowManager(portal);
    EXPECT_EQ(WaitForEnd(), 0) << desk.Shot("still-running");
    EXPECT_EQ(StoredRuns(program.MainSettings()), 1)
        << program.MainSettings() << " was not written";
}

} // namespace
} // namespace desktoptest
