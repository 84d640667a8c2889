// The accelerated board over the whole screen: in a game window opened with File > Open,
// View > Full Screen 3D shows the 3D board alone, its dark blue background covering the screen;
// Escape puts it back into the game window's board area.
#include "desktop/tests/desktoptest.h"

namespace desktoptest {
namespace {

using BoardFullScreen3DPath = DesktopTest;

// The device window's background.
constexpr desktop::Rgb kFullScreenBackground{0x20, 0x30, 0x40};
// The board's light squares.
constexpr desktop::Rgb kFullScreenLightSquare{0xE8, 0xD8, 0xB0};

TEST_F(BoardFullScreen3DPath, FullScreen3DCoversTheScreenAndEscapeGoesBack) {
    const std::filesystem::path file = program.Home() / "fischer games.pgn";
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "fischer games.pgn",
                               file);
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "&Open...", kWait))
        << desk.Shot("no-open-item");
    const WindowId chooser = WaitForOtherWindow({portal, frame});
    ASSERT_NE(chooser, 0u) << desk.Shot("no-chooser");
    desk.Type(file.string());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
    ASSERT_EQ(desk.WaitForWindow("^Fischer - Kampars", kWait), frame) << desk.Shot("not-shown");
    WaitForSettledWindow(frame);
    const Rect window = desk.WindowRect(frame);

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "View", "Full Screen 3D", kWait))
        << desk.Shot("no-fullscreen-item");
    const ScreenImage before = desk.Screen();
    const Rect screen{0, 0, before.Width(), before.Height()};
    const int screenPixels = screen.width * screen.height;
    bool covered = false;
    const ScreenImage full = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.CountColour(screen, kFullScreenBackground, 4) > screenPixels / 3;
        },
        kWait, &covered);
    ASSERT_TRUE(covered) << "the 3D board does not cover the screen; "
                         << desk.Shot("fullscreen3d-missing", full);
    desk.Shot("fullscreen3d-shown", full);

    // The board takes the keys at its next frame, a user's click on it at once; then Escape.
    // Pressed at once after the board came up, the key may still reach the game window below
    // it, as a user's very quick key would: it is pressed again until the board goes back.
    const Rect background = full.FindColour(screen, kFullScreenBackground, 4);
    desk.Click(background.x + 8, background.y + background.height / 2);
    bool back = false;
    ScreenImage windowed;
    for (int attempt = 0; attempt < 3 && !back; ++attempt) {
        desk.Key("Escape");
        windowed = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return now.CountColour(screen, kFullScreenBackground, 4) < screenPixels / 3 &&
                       now.CountColour(window, kFullScreenBackground, 4) > 5000;
            },
            kWait / 3, &back);
    }
    EXPECT_TRUE(back) << "Escape leaves the full screen for the board area; "
                      << desk.Shot("fullscreen3d-stays", windowed);
    // The device draws at the board area's size again: the board's squares, near edge and all,
    // lie inside the device window.
    bool fitted = false;
    const ScreenImage settled = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            const Rect area = DeviceWindowArea(now, window, kFullScreenBackground);
            const Rect squares = now.FindColour(area, kFullScreenLightSquare, 6);
            return !area.Empty() && !squares.Empty() && squares.Bottom() < area.Bottom() - 10;
        },
        kWait, &fitted);
    EXPECT_TRUE(fitted) << "the board fits the board area again; "
                        << desk.Shot("fullscreen3d-not-fitted", settled);
    desk.Shot("fullscreen3d-back", settled);
    EXPECT_EQ(desk.WindowTitle(frame).find("Fischer"), 0u) << "the game stays";
}

} // namespace
} // namespace desktoptest
