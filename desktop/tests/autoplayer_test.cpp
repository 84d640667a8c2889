// The autoplayer from the play frame: Game › Autoplayer... opens the autoplayer dialog, whose
// Publishing... button opens the publishing dialog (cancelled here); the title completed and
// confirmed is kept in "AutoPlay.rzauto" of the CompBase folder, without any password.
#include "app/settings/rzconfig.h"
#include "desktop/tests/desktoptest.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace desktoptest {
namespace {

class AutoplayerPath : public DesktopTest {
protected:
    // The settings file the program wrote in its home or XDG folders; empty when none.
    std::filesystem::path FindSettingsFile() const {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(program.Home().parent_path()))
            if (entry.path().filename() == "AutoPlay.rzauto")
                return entry.path();
        return {};
    }
    // The title kept in the settings file; empty while there is none.
    std::string SavedTitle() const {
        const std::filesystem::path file = FindSettingsFile();
        if (file.empty())
            return {};
        RZConfig config(DirEntry(SString(file.string().c_str())));
        SString title;
        if (!config.OpenGroup(SString("Autoplayer")) || !config.ReadString(SString("Title"), title))
            return {};
        return title.GetStr();
    }
    // Waits until the window shows painted and saves its picture.
    void ShootPainted(WindowId window, const std::string& name) {
        const Rect area = desk.WindowRect(window);
        const ScreenImage image = desk.WaitForScreen(
            [&](const ScreenImage& now) { return Desktop::IsPainted(now, area); }, kWait);
        desk.Shot(name, image);
    }
};

TEST_F(AutoplayerPath, TheAutoplayerAndPublishingDialogsOpenFromTheGameMenu) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "Autoplayer...", kWait))
        << desk.Shot("no-game-menu");
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << "Game › Autoplayer showed nothing; " << desk.Shot("no-autoplayer");
    EXPECT_EQ(desk.WindowTitle(dialog), "Autoplayer") << desk.Shot("not-autoplayer");
    ShootPainted(dialog, "autoplayer-dialog");

    // Publishing... (Alt+P) opens the publishing dialog over it; Escape closes it unchanged.
    desk.Key("alt+p");
    const WindowId publishing = WaitForOtherWindow({portal, frame, dialog});
    ASSERT_NE(publishing, 0u) << desk.Shot("no-publishing");
    EXPECT_EQ(desk.WindowTitle(publishing), "Publishing") << desk.Shot("not-publishing");
    ShootPainted(publishing, "publishing-dialog");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(publishing, kWait)) << desk.Shot("publishing-stays");

    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("autoplayer-stays");

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "Autoplayer...", kWait))
        << desk.Shot("no-game-menu-again");
    const WindowId again = WaitForOtherWindow({portal, frame});
    ASSERT_NE(again, 0u) << desk.Shot("no-autoplayer-again");
    ShootPainted(again, "autoplayer-dialog-again");
    // The title, the first field, completed and confirmed once the dialog takes the keys.
    ASSERT_TRUE(desk.WaitForActive(again, kWait)) << desk.Shot("autoplayer-not-active");
    // Keys reach the title field once the dialog has finished laying out its fields.
    WaitForSettledWindow(again);
    desk.Key("End");
    desk.Type(" series");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(again, kWait)) << desk.Shot("autoplayer-stays-again");
    const WindowId note = WaitForOtherWindow({portal, frame});
    ASSERT_NE(note, 0u) << desk.Shot("no-note");
    ShootPainted(note, "autoplayer-settings-kept");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(note, kWait)) << desk.Shot("note-stays");

    // The autoplayer writes its file each time it goes: once already when the first dialog was
    // cancelled, with the title unchanged, and again right after the note.
    std::string title;
    WaitUntil([&] { return (title = SavedTitle()) == "Autoplay series"; });
    EXPECT_EQ(title, "Autoplay series")
        << "the title kept in AutoPlay.rzauto under " << program.Home().parent_path();

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait))
        << desk.Shot("no-file-menu");
    ASSERT_EQ(WaitForEnd(), 0);
}

} // namespace
} // namespace desktoptest
