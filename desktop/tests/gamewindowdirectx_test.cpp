// The accelerated board: in a game window opened with File > Open, View > Board DirectX puts
// the 3D board into the board area: the board on its dark blue background, drawn on the 3-D
// device (llvmpipe here), with the frame-rate line in its top-left corner and its tool bar
// below. The arrow key replays with the pawn following; a drag from square to square plays the
// game's next move, so the board names the squares under the pointer; the tool bar's first
// button opens the 3D board options; Board 2D takes the flat board back.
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
    const Rect background = DeviceWindowArea(device, window, kBackground);
    const Rect stats{background.x, background.y, background.width / 2, 40};
    // The frame-rate line is a diagnostic the scenery shows only when asked for.
    EXPECT_LE(device.CountColour(stats, kStatsText, 40), 10)
        << "a frame-rate line nobody asked for; " << desk.Shot("boarddirectx-stats", device);
    EXPECT_EQ(desk.WindowTitle(frame).find("Fischer"), 0u) << "the game stays";

    // A point of the device window in fractions of its width and height.
    const auto at = [&](double x, double y) {
        return std::pair<int, int>{background.x + int(x * background.width),
                                   background.y + int(y * background.height)};
    };
    // The squares the start position shows them on (the camera looks from White's side).
    const Rect e2{at(0.51, 0.69).first, at(0.51, 0.69).second, background.width / 12,
                  background.height / 12};
    const Rect c7{at(0.33, 0.28).first, at(0.33, 0.28).second, background.width / 14,
                  background.height / 14};
    desk.Key("Right");
    bool replayed = false;
    const ScreenImage afterE4 = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(device, e2).Empty(); }, kWait,
        &replayed);
    EXPECT_TRUE(replayed) << "the e-pawn follows the replay; "
                          << desk.Shot("boarddirectx-no-replay", afterE4);
    desk.Shot("boarddirectx-after-e4", afterE4);

    // 1...c6, the game's next move, dragged from c7 to c6.
    const auto [fromX, fromY] = at(0.375, 0.335);
    const auto [toX, toY] = at(0.367, 0.395);
    desk.Drag(fromX, fromY, toX, toY);
    bool moved = false;
    const ScreenImage afterC6 = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(afterE4, c7).Empty(); }, kWait,
        &moved);
    EXPECT_TRUE(moved) << "the dragged pawn left c7; "
                       << desk.Shot("boarddirectx-no-move", afterC6);
    desk.Shot("boarddirectx-after-c6", afterC6);

    // The tool bar below the device window: its first button opens the 3D board options.
    desk.Click(background.x + 30, background.Bottom() + 12);
    const WindowId options = WaitForOtherWindow({portal, frame});
    ASSERT_NE(options, 0u) << desk.Shot("boarddirectx-no-options");
    EXPECT_EQ(desk.WindowTitle(options), "3D board...");
    WaitForSettledWindow(options);
    desk.Shot("boarddirectx-options");
    // The design below the first group page, taken with OK: the board is built again with it.
    desk.Key("Down");
    desk.SettledScreen(kWait);
    desk.Shot("boarddirectx-options-design");
    desk.Key("Return");
    EXPECT_TRUE(desk.WaitForWindowGone(options, kWait)) << desk.Shot("boarddirectx-options-stay");
    bool rebuilt = false;
    const ScreenImage again = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.CountColour(window, kBackground, 4) > 5000 &&
                   now.CountColour(window, kLightSquare, 6) > 1000;
        },
        kWait, &rebuilt);
    EXPECT_TRUE(rebuilt) << "the 3D board after the options; "
                         << desk.Shot("boarddirectx-not-rebuilt", again);
    desk.Shot("boarddirectx-after-options", again);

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
