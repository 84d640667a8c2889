// The watching eye on the 3D board: with the 3D options' "watching eye" on (stored in the
// settings file before the start), View > Board DirectX in the play window shows the eye beside
// the board and its panel with the eye's view in the device window's top left corner; when its
// look timer has run the eye turns to the squares it looks at and its panel's view follows,
// the board's squares staying drawn while it moves (its repaints once left the window white).
#include "app/settings/rzconfig.h"
#include "desktop/tests/desktoptest.h"

namespace desktoptest {
namespace board3deye {
namespace {

using Board3DEyePath = DesktopTest;

// The device window's background, the light squares of its board and the panel's pale yellow
// outline.
constexpr desktop::Rgb kEyeBackground{0x20, 0x30, 0x40};
constexpr desktop::Rgb kEyeLightSquare{0xE8, 0xD8, 0xB0};
constexpr desktop::Rgb kEyePanelOutline{0xFF, 0xFF, 0x5F};

TEST_F(Board3DEyePath, TheBoardShowsTheEyeWhosePanelFollowsItsLook) {
    std::filesystem::create_directories(program.MainSettings().parent_path());
    {
        RZConfig config(DirEntry(SString(program.MainSettings().c_str())));
        config.ContinueGroup(SString("BoardD3Scenery"));
        config.WriteBool(SString("Eye"), true);
    }
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    WaitForSettledWindow(frame);
    const Rect window = desk.WindowRect(frame);
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "View", "Board DirectX", kWait))
        << desk.Shot("no-directx-item");
    bool shown = false;
    const ScreenImage board = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.CountColour(window, kEyeBackground, 4) > 5000 &&
                   now.CountColour(window, kEyeLightSquare, 6) > 1000 &&
                   now.CountColour(window, kEyePanelOutline, 8) > 300;
        },
        kWait, &shown);
    ASSERT_TRUE(shown) << "no 3D board with the eye's panel; " << desk.Shot("eye-no-panel", board);
    const Rect device = DeviceWindowArea(board, window, kEyeBackground);
    desk.Shot("eye-panel", board);
    // The eye's look timer turns it from its rest to the squares it first looks at: the
    // picture in its panel changes.
    const Rect panel{device.x + 25, device.y + 25, 210, 210};
    bool turned = false;
    const ScreenImage looking = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.DifferenceFrom(board, panel).width > 100 &&
                   now.CountColour(window, kEyeLightSquare, 6) > 1000;
        },
        kWait, &turned);
    EXPECT_TRUE(turned) << "the eye's view stays; " << desk.Shot("eye-not-turned", looking);
    desk.Shot("eye-looking", looking);
    // Once the eye has moved, the board is still drawn: its light squares show.
    bool stillDrawn = false;
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.DifferenceFrom(looking, panel).width > 0 &&
                   now.CountColour(window, kEyeLightSquare, 6) > 1000;
        },
        kWait, &stillDrawn);
    EXPECT_GT(after.CountColour(window, kEyeLightSquare, 6), 1000)
        << "the board is gone; " << desk.Shot("eye-board-gone", after);
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait));
    EXPECT_EQ(WaitForEnd(), 0);
}

} // namespace
} // namespace board3deye
} // namespace desktoptest
