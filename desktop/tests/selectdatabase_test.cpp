// Choosing a database file: File > Open Database in the play frame shows the database dialog,
// titled "Select Database", starting in the user's home folder. Escape closes it and opens
// nothing; a name typed without extension opens the native database of that name, whose
// window lists its games.
#include "desktop/tests/desktoptest.h"

#include <string>

namespace desktoptest {
namespace {

void CopyDatabaseToChoose(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(ARDENIX_TEST_DATA))
        if (entry.path().stem() == "Fischer games")
            std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
}

class SelectDatabasePath : public DesktopTest {
protected:
    // Waits for a window of the program whose title holds the text; 0 after the time-out.
    WindowId WaitForTitled(const std::string& text) {
        WindowId found = 0;
        desk.WaitForScreen(
            [&](const ScreenImage&) {
                for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
                    if (desk.WindowTitle(window).find(text) != std::string::npos)
                        found = window;
                return found != 0;
            },
            kWait);
        return found;
    }
    // File > Open Database in the play frame; the painted chooser, or 0.
    WindowId OpenChooser(const std::vector<WindowId>& known, WindowId play) {
        if (!desk.ClickMenuPath(play, PlayMenus(), "File", "Open Database", kWait))
            return 0;
        const WindowId chooser = WaitForOtherWindow(known);
        if (chooser != 0)
            desk.WaitForScreen(
                [&](const ScreenImage& now) {
                    return Desktop::IsPainted(now, desk.WindowRect(chooser));
                },
                kWait);
        return chooser;
    }
};

TEST_F(SelectDatabasePath, OpenDatabaseChoosesANativeDatabaseByItsName) {
    CopyDatabaseToChoose(program.Home());
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");

    // Escape closes the dialog and opens nothing.
    WindowId chooser = OpenChooser({portal, play}, play);
    ASSERT_NE(chooser, 0u) << desk.Shot("no-chooser");
    EXPECT_EQ(desk.WindowTitle(chooser), "Select Database");
    desk.Shot("select-database");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
    for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
        EXPECT_EQ(desk.WindowTitle(window).find("Fischer games"), std::string::npos)
            << desk.Shot("opened-one");

    // The name alone: the dialog gives it the native database's extension.
    chooser = OpenChooser({portal, play}, play);
    ASSERT_NE(chooser, 0u) << desk.Shot("no-second-chooser");
    desk.Type("Fischer games");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
    const WindowId list = WaitForTitled("Fischer games");
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    EXPECT_NE(desk.WindowTitle(list).find("34"), std::string::npos) << desk.WindowTitle(list);
    desk.Shot("database-chosen");
}

} // namespace
} // namespace desktoptest
