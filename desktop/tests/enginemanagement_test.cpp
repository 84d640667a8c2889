// Engine management: in the play frame, Analysis > Engine Management... opens the dialog with
// its two engine lists, painted; Escape closes it and the frame stays. Analysis > Create UCI
// Engine... opens the setup of a new UCI engine.
#include "desktop/tests/desktoptest.h"

namespace desktoptest {
namespace {

using EngineManagementPath = DesktopTest;

TEST_F(EngineManagementPath, AnalysisEngineManagementOpensTheDialogAndEscapeClosesIt) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Engine Management...", kWait))
        << desk.Shot("no-engine-management-item");
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << "Analysis > Engine Management showed nothing; "
                          << desk.Shot("no-dialog");
    EXPECT_NE(desk.WindowTitle(dialog).find("Engine Management"), std::string::npos)
        << desk.WindowTitle(dialog) << "; " << desk.Shot("other-window");
    bool painted = false;
    const ScreenImage shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, desk.WindowRect(dialog)); },
        kWait, &painted);
    EXPECT_TRUE(painted) << "the dialog is blank; " << desk.Shot("dialog-blank", shown);
    desk.Shot("engine-management", shown);
    desk.Key("Escape");
    EXPECT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");
    EXPECT_NE(desk.WindowRect(frame).width, 0) << desk.Shot("frame-gone");
}

TEST_F(EngineManagementPath, AnalysisCreateUciEngineOpensTheSetup) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Create UCI Engine...", kWait))
        << desk.Shot("no-create-uci-item");
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << "Analysis > Create UCI Engine showed nothing; "
                          << desk.Shot("no-setup");
    bool painted = false;
    const ScreenImage shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, desk.WindowRect(dialog)); },
        kWait, &painted);
    EXPECT_TRUE(painted) << "the setup is blank; " << desk.Shot("setup-blank", shown);
    desk.Shot("create-uci-engine", shown);
    desk.Key("Escape");
    EXPECT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("setup-stays");
}

} // namespace
} // namespace desktoptest
