// Options: View > Options opens the options sheet; on its game page the first of the display
// check boxes ("Show ECO codes") is switched off and confirmed with OK; the program keeps it in
// its settings file, shows it off again after a restart (the sheet opens on the page used
// last), and Help > Factory Settings switches it back on (and asks for the user's data again).
#include "app/settings/rzconfig.h"
#include "desktop/tests/desktoptest.h"
#include "desktop/tests/settingsfile.h"

namespace desktoptest {
namespace {

using OptionsPath = DesktopTest;

constexpr Rgb kWhite{255, 255, 255};
// Where the game page's tab lies inside the sheet.
constexpr int kGameTabX = 156;
constexpr int kTabY = 18;

// The stored "DisplayECO" of the chess settings; -1 when the file does not hold it.
int StoredDisplayEco(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file))
        return -1;
    RZConfig config(DirEntry(SString(file.c_str())));
    bool value = false;
    config.OpenGroup(SString("ChessGeneral"));
    return config.ReadBool(SString("DisplayECO"), value) ? int(value) : -1;
}

// The box of the game page's first display check box: the page's check boxes stand in the
// lower right part of the sheet, right of the coach's fields, each a white square, the first
// at the top.
Rect EcoBox(const ScreenImage& image, const Rect& sheet) {
    const Rect part{sheet.x + sheet.width * 4 / 10, sheet.y + sheet.height * 6 / 10,
                    sheet.width * 6 / 10, sheet.height * 3 / 10};
    const Rect white = image.FindColour(part, kWhite);
    return {white.x, white.y, white.width, white.width};
}

// Whether the box shows its check mark: dark pixels inside its white square.
bool ShowsCheck(const ScreenImage& image, const Rect& box) {
    const Rect inside{box.x + 2, box.y + 2, box.width - 4, box.height - 4};
    return image.CountColour(inside, kWhite) < inside.width * inside.height * 9 / 10;
}

TEST_F(OptionsPath, ASettingChangesSurvivesARestartAndFactorySettingsResetIt) {
    WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "View", "Options", kWait))
        << desk.Shot("no-view-menu");
    WindowId sheet = WaitForOtherWindow({portal, frame});
    ASSERT_NE(sheet, 0u) << "View > Options showed nothing; " << desk.Shot("no-options");
    ASSERT_NE(desk.WindowTitle(sheet).find("Options"), std::string::npos)
        << desk.WindowTitle(sheet) << "; " << desk.Shot("not-the-options");
    Rect area = desk.WindowRect(sheet);
    desk.WaitForScreen([&](const ScreenImage& now) { return Desktop::IsPainted(now, area); },
                       kWait);
    // The sheet opens on its first page; the game page's tab is the second, its middle some
    // 150 pixels from the sheet's left edge (tabs are as wide as their titles).
    desk.Click(area.x + kGameTabX, area.y + kTabY);
    ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !EcoBox(now, area).Empty(); }, kWait);
    const Rect box = EcoBox(image, area);
    ASSERT_FALSE(box.Empty()) << desk.Shot("no-check-boxes", image);
    ASSERT_TRUE(ShowsCheck(image, box)) << "ECO codes start off; " << desk.Shot("eco-off", image);
    desk.Shot("options", image);

    // The box is switched off and the sheet confirmed.
    desk.Click(box.x + box.width / 2, box.y + box.height / 2);
    image =
        desk.WaitForScreen([&](const ScreenImage& now) { return !ShowsCheck(now, box); }, kWait);
    ASSERT_FALSE(ShowsCheck(image, box)) << desk.Shot("click-missed", image);
    desk.Shot("options-changed", image);
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(sheet, kWait)) << desk.Shot("options-stay");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait));
    ASSERT_EQ(WaitForEnd(), 0);
    EXPECT_EQ(StoredDisplayEco(program.MainSettings()), 0) << program.MainSettings();

    // A restart shows it off, and keeps it.
    portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal-2");
    frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame-2");
    desk.Key("ctrl+alt+o");
    sheet = WaitForOtherWindow({portal, frame});
    ASSERT_NE(sheet, 0u) << "Ctrl+Alt+O showed nothing; " << desk.Shot("no-options-2");
    area = desk.WindowRect(sheet);
    image = desk.WaitForScreen([&](const ScreenImage& now) { return !EcoBox(now, area).Empty(); },
                               kWait);
    EXPECT_FALSE(ShowsCheck(image, EcoBox(image, area)))
        << "the restart lost the change; " << desk.Shot("options-restarted", image);
    desk.Shot("options-restarted", image);
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(sheet, kWait)) << desk.Shot("options-stay-2");

    // Factory Settings (confirmed) switches it back on.
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Help", "Factory Settings", kWait));
    desk.Key("Return");
    desk.Shot("factory-settings");
    // The reset asks for the user's data again; the user keeps them.
    const WindowId userData = WaitForOtherWindow({portal, frame});
    ASSERT_NE(userData, 0u) << "the reset did not ask for the user's data; "
                            << desk.Shot("no-user-data");
    EXPECT_EQ(desk.WindowTitle(userData), "User data") << desk.Shot("not-user-data");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(userData, kWait)) << desk.Shot("user-data-stays");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait));
    ASSERT_EQ(WaitForEnd(), 0);
    EXPECT_EQ(StoredDisplayEco(program.MainSettings()), 1)
        << "Factory Settings left the changed setting";
}

} // namespace
} // namespace desktoptest
