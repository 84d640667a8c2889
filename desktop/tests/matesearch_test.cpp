// Mate search: in the play frame, Analysis > Mate search... opens the mate-search dialog,
// painted, with its caption; Escape closes it and the frame stays.
#include "desktop/tests/desktoptest.h"

namespace desktoptest {
namespace {

using MateSearchPath = DesktopTest;

TEST_F(MateSearchPath, AnalysisMateSearchOpensTheDialogAndEscapeClosesIt) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Mate search...", kWait))
        << desk.Shot("no-mate-search-item");
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << "Analysis > Mate search showed nothing; " << desk.Shot("no-dialog");
    EXPECT_NE(desk.WindowTitle(dialog).find("Mate search"), std::string::npos)
        << desk.WindowTitle(dialog) << "; " << desk.Shot("other-window");
    bool painted = false;
    const ScreenImage shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, desk.WindowRect(dialog)); },
        kWait, &painted);
    EXPECT_TRUE(painted) << "the dialog is blank; " << desk.Shot("dialog-blank", shown);
    desk.Shot("mate-search", shown);
    desk.Key("Escape");
    EXPECT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");
    EXPECT_NE(desk.WindowRect(frame).width, 0) << desk.Shot("frame-gone");
}

} // namespace
} // namespace desktoptest
