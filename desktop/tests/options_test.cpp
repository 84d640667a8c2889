// Options: View > Options opens the options sheet; a setting changed there and confirmed is
// in the settings file after the program ends, survives a restart, and Help > Factory
// Settings puts it back. While the options sheet is not built the program says so in a
// message box, and the path stops there.
#include "desktop/tests/desktoptest.h"
#include "desktop/tests/settingsfile.h"

namespace desktoptest {
namespace {

using OptionsPath = DesktopTest;

TEST_F(OptionsPath, ASettingChangesSurvivesARestartAndFactorySettingsResetIt) {
    // A first run writes the settings as they start.
    WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    desk.Key("ctrl+alt+o");
    const WindowId sheet = WaitForOtherWindow({portal, frame});
    ASSERT_NE(sheet, 0u) << "Ctrl+Alt+O showed nothing; " << desk.Shot("no-options");
    desk.Shot("options");
    if (desk.WindowTitle(sheet).find("Options") == std::string::npos) {
        desk.Key("Return");
        GTEST_SKIP() << "the options sheet is not built yet, and the program says so; "
                     << desk.Shot("options-not-built");
    }
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(sheet, kWait)) << desk.Shot("options-stay");
    desk.Key("alt+F4");
    ASSERT_EQ(WaitForEnd(), 0);
    const auto factory = ReadSettings(program.MainSettings());

    // The focused setting of the sheet changes and is confirmed.
    portal = StartToPortal();
    frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame-2");
    desk.Key("ctrl+alt+o");
    ASSERT_NE(WaitForOtherWindow({portal, frame}), 0u) << desk.Shot("no-options-2");
    desk.Key("space");
    desk.Shot("options-changed");
    desk.Key("Return");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait));
    ASSERT_EQ(WaitForEnd(), 0);
    const auto changed = ChangedFrom(ReadSettings(program.MainSettings()), factory);
    ASSERT_FALSE(changed.empty()) << "no setting changed in " << program.MainSettings();

    // A restart keeps it.
    portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal-3");
    desk.CloseByWindowManager(portal);
    ASSERT_EQ(WaitForEnd(), 0);
    EXPECT_TRUE(ChangedFrom(changed, ReadSettings(program.MainSettings())).empty())
        << "the changed setting did not survive the restart";

    // Factory Settings (confirmed) resets it.
    portal = StartToPortal();
    frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame-4");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Help", "Factory Settings", kWait));
    desk.Key("Return");
    desk.Shot("factory-settings");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait));
    ASSERT_EQ(WaitForEnd(), 0);
    const auto reset = ReadSettings(program.MainSettings());
    for (const auto& [key, value] : changed) {
        const auto now = reset.find(key), before = factory.find(key);
        EXPECT_TRUE(now != reset.end() && before != factory.end() && now->second == before->second)
            << key << ": Factory Settings left the changed setting";
    }
}

} // namespace
} // namespace desktoptest
