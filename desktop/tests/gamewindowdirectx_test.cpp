// The accelerated board: in a game window opened with File > Open, View > Board DirectX puts
// the device window into the board area: the board on its dark blue background, drawn on the
// 3-D device (llvmpipe here), with the frame-rate line in its top-left corner; Board 2D takes
// the flat board back.
#include "desktop/tests/desktoptest.h"

namespace desktoptest {
namespace {

using BoardDirectXPath = DesktopTest;

// The device window's background and the light squares of its board.
constexpr desktop::Rgb kBackground{0x20, 0x30, 0x40};
constexpr desktop::Rgb kLightSquare{0xE8, 0xD8, 0xB0};
// The frame-rate text's colour.
constexpr desktop::Rgb kStatsText{0xFF, 0xFF, 0x60};

TEST_F(BoardDirectXPath, ViewBoardDirectXShowsTheDeviceWindowInTheBoardArea) {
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
    const ScreenImage flat = desk.Screen();
    desk.Shot("boarddirectx-flat", flat);
    EXPECT_EQ(flat.CountColour(window, kBackground, 4), 0) << "no device window yet";

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "View", "Board DirectX", kWait))
        << desk.Shot("no-directx-item");
    bool shown = false;
    const ScreenImage device = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.CountColour(window, kBackground, 4) > 5000 &&
                   now.CountColour(window, kLightSquare, 6) > 1000;
        },
        kWait, &shown);
    ASSERT_TRUE(shown) << "no device window in the board area; "
                       << desk.Shot("boarddirectx-missing", device);
    desk.Shot("boarddirectx-device", device);
    const Rect background = device.FindColour(window, kBackground, 4);
    const Rect stats{background.x, background.y, background.width / 2, 40};
    EXPECT_GT(device.CountColour(stats, kStatsText, 40), 10)
        << "the frame-rate line; " << desk.Shot("boarddirectx-no-stats", device);
    EXPECT_EQ(desk.WindowTitle(frame).find("Fischer"), 0u) << "the game stays";

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "View", "Board &2D", kWait))
        << desk.Shot("no-2d-item");
    bool flatAgain = false;
    const ScreenImage back = desk.WaitForScreen(
        [&](const ScreenImage& now) { return now.CountColour(window, kBackground, 4) < 100; },
        kWait, &flatAgain);
    EXPECT_TRUE(flatAgain) << desk.Shot("boarddirectx-stays", back);
    desk.Shot("boarddirectx-flat-again", back);
}

} // namespace
} // namespace desktoptest
