// Product play commands: in the play frame, Game › Level › Sparring opens the sparring dialog,
// where the hardest depth is chosen and confirmed; Game › New › Friendly Game opens the friendly
// game dialog, where the clock is switched on and confirmed; the program keeps both choices in
// its settings file.
#include "app/settings/rzconfig.h"
#include "desktop/tests/desktoptest.h"

namespace desktoptest {
namespace {

// The sparring dialog's size and the middle of its hardest radio button's circle, in its
// description's dialog units: the window scales them alike in both directions.
constexpr int kSparringWidth = 200;
constexpr int kSparringHeight = 140;
constexpr int kRadioX = 21;
constexpr int kHardestY = 77;

class ProductPlayCommandsPath : public DesktopTest {
protected:
    // The stored number and flag of the play settings ("Playing"); -1 when the file does not
    // hold the key.
    static int StoredPlayNumber(const std::filesystem::path& file, const char* key) {
        if (!std::filesystem::exists(file))
            return -1;
        RZConfig config(DirEntry(SString(file.c_str())));
        config.OpenGroup(SString("Playing"));
        int value = 0;
        return config.ReadInt(SString(key), value) ? value : -1;
    }
    static int StoredPlayFlag(const std::filesystem::path& file, const char* key) {
        if (!std::filesystem::exists(file))
            return -1;
        RZConfig config(DirEntry(SString(file.c_str())));
        config.OpenGroup(SString("Playing"));
        bool value = false;
        return config.ReadBool(SString(key), value) ? int(value) : -1;
    }
};

TEST_F(ProductPlayCommandsPath, TheSparringAndFriendlyDialogsOpenFromTheMenusAndKeepTheirChoice) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");

    // Game › Level › Sparring: the hardest depth, the fifth radio button, confirmed.
    ASSERT_TRUE(PressSubMenuItem(frame, "Game", "Level", "Sparring")) << desk.Shot("no-level-menu");
    const WindowId sparring = WaitForOtherWindow({portal, frame});
    ASSERT_NE(sparring, 0u) << "Level › Sparring showed nothing; " << desk.Shot("no-sparring");
    EXPECT_EQ(desk.WindowTitle(sparring), "Sparring") << desk.Shot("not-sparring");
    const Rect sparringArea = desk.WindowRect(sparring);
    ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, sparringArea); }, kWait);
    desk.Shot("sparring-dialog", image);
    desk.Click(sparringArea.x + sparringArea.width * kRadioX / kSparringWidth,
               sparringArea.y + sparringArea.height * kHardestY / kSparringHeight);
    image = desk.SettledScreen(kWait);
    desk.Shot("sparring-hardest", image);
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(sparring, kWait)) << desk.Shot("sparring-stays");

    // Game › New › Friendly Game: the clock switched on (Alt+U), confirmed.
    ASSERT_TRUE(PressSubMenuItem(frame, "Game", "New", "Friendly Game"))
        << desk.Shot("no-new-menu");
    const WindowId friendly = WaitForOtherWindow({portal, frame});
    ASSERT_NE(friendly, 0u) << "New › Friendly Game showed nothing; " << desk.Shot("no-friendly");
    EXPECT_EQ(desk.WindowTitle(friendly), "Friendly game") << desk.Shot("not-friendly");
    const Rect friendlyArea = desk.WindowRect(friendly);
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, friendlyArea); }, kWait);
    desk.Shot("friendly-dialog", image);
    desk.Key("alt+u");
    image = desk.SettledScreen(kWait);
    desk.Shot("friendly-clock-on", image);
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(friendly, kWait)) << desk.Shot("friendly-stays");
    desk.Shot("new-friendly-game", desk.SettledScreen(kWait));

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait))
        << desk.Shot("no-file-menu");
    ASSERT_EQ(WaitForEnd(), 0);
    EXPECT_EQ(StoredPlayNumber(program.MainSettings(), "SparringLevel"), 4)
        << program.MainSettings();
    EXPECT_EQ(StoredPlayFlag(program.MainSettings(), "HandicapUseClock"), 1)
        << program.MainSettings();
}

} // namespace
} // namespace desktoptest
