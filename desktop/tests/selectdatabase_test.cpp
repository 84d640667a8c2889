// Choosing a database file: File > Open Database in the play frame shows the database dialog,
// titled "Select Database", starting in the user's home folder. Escape closes it and opens
// nothing; a name typed without extension opens the native database of that name, whose
// window lists its games. Choosing a key file: the database's Openings tab, without a key,
// offers to load a key file; its dialog starts on the key files, and the chosen one becomes
// the database's key, which the tab then lists.
#include "desktop/harness/commandrun.h"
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
    // The window the window manager has active; 0 when it names none.
    static WindowId ActiveChooser() {
        const desktop::ToolResult result = desktop::RunTool({"xdotool", "getactivewindow"});
        return result.exitCode == 0 ? std::stoul(result.output) : 0;
    }
    // The height of the tab strip above the database window's lists.
    static constexpr int kTabStrip = 26;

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

TEST_F(SelectDatabasePath, ALoadedKeyFileBecomesTheDatabasesKey) {
    CopyDatabaseToChoose(program.Home());
    const std::filesystem::path keys =
        std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources" / "Default.cko" / "English";
    std::filesystem::create_directories(program.Home() / "Keys");
    for (const char* file : {"Small.cko", "Small.cpo"})
        std::filesystem::copy_file(keys / file, program.Home() / "Keys" / file);
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    WindowId chooser = OpenChooser({portal, play}, play);
    ASSERT_NE(chooser, 0u) << desk.Shot("no-chooser");
    desk.Type("Fischer games");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
    const WindowId list = WaitForTitled("Fischer games");
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");

    // The Openings tab, the second of the strip: four buttons, loading a key file top left.
    const Rect area = desk.WindowRect(list);
    const Rect middle{area.x + area.width / 2 - 200, area.y + area.height / 2 - 60, 400, 120};
    desk.WaitForScreen([&](const ScreenImage& now) { return Desktop::IsPainted(now, area); },
                       kWait);
    desk.Click(area.x + 80, area.y + 40 - kTabStrip / 2 + 4);
    const ScreenImage panel = desk.WaitForScreen(
        [&](const ScreenImage& now) { return now.DarkSpans(middle, false, 2).size() == 2; }, kWait);
    ASSERT_EQ(panel.DarkSpans(middle, false, 2).size(), 2u) << desk.Shot("no-key-panel", panel);
    desk.Click(area.x + area.width / 2 - 40, area.y + area.height / 2 - 20);
    chooser = WaitForOtherWindow({portal, play, list});
    ASSERT_NE(chooser, 0u) << desk.Shot("no-key-chooser");
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, desk.WindowRect(chooser)); },
        kWait);
    desk.Shot("select-key-file");
    // The dialog came up under the click on the panel: its title bar, clicked, brings it
    // forward, and its name field, clicked, takes the path typed over the starting name.
    const Rect dialog = desk.WindowRect(chooser);
    desk.Click(dialog.x + dialog.width / 2, dialog.y - 8);
    desk.WaitForScreen([&](const ScreenImage&) { return ActiveChooser() == chooser; }, kWait);
    desk.Click(dialog.x + dialog.width * 3 / 4, dialog.y + dialog.height * 83 / 100);
    desk.Key("ctrl+a");
    desk.Type((program.Home() / "Keys" / "Small.cko").string());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("key-chooser-stays");
    const ScreenImage loaded = desk.WaitForScreen(
        [&](const ScreenImage& now) { return now.DarkSpans(middle, false, 2).empty(); }, kWait);
    EXPECT_TRUE(loaded.DarkSpans(middle, false, 2).empty()) << desk.Shot("panel-stays", loaded);
    desk.Shot("key-loaded", loaded);
    EXPECT_TRUE(std::filesystem::exists(program.Home() / "Fischer games.cko"));
    // The loaded key, with the database's games classified into it.
    EXPECT_GE(std::filesystem::file_size(program.Home() / "Fischer games.cko"),
              std::filesystem::file_size(keys / "Small.cko"));
}

} // namespace
} // namespace desktoptest
