// Moves on the 3D board: in a game window opened with File > Open, View > Board DirectX shows
// the game on the 3D board; the arrow key replays it with the pieces gliding, and the knight
// of 2.Nc3 is caught in the air between b1 and c3; after Game > New Game a drag of the e-pawn
// from e2 to e4 plays the move on the board.
#include "desktop/tests/desktoptest.h"

#include <chrono>
#include <vector>

namespace desktoptest {
namespace {

using Board3DGlidePath = DesktopTest;

// The device window's background and the light squares of its board.
constexpr desktop::Rgb kGlideBackground{0x20, 0x30, 0x40};
constexpr desktop::Rgb kGlideLightSquare{0xE8, 0xD8, 0xB0};

TEST_F(Board3DGlidePath, ReplayGlidesAKnightJumpsAndADragPlaysTheMove) {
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

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "View", "Board DirectX", kWait))
        << desk.Shot("no-directx-item");
    bool shown = false;
    const ScreenImage start = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.CountColour(window, kGlideBackground, 4) > 5000 &&
                   now.CountColour(window, kGlideLightSquare, 6) > 1000;
        },
        kWait, &shown);
    ASSERT_TRUE(shown) << "no 3D board; " << desk.Shot("glide-no-board", start);
    desk.Shot("glide-start", start);
    const Rect device = DeviceWindowArea(start, window, kGlideBackground);
    // A square's neighbourhood of the device window, its centre in fractions of the window.
    const auto around = [&](double x, double y) {
        return Rect{device.x + int((x - 0.04) * device.width),
                    device.y + int((y - 0.04) * device.height), device.width * 8 / 100,
                    device.height * 8 / 100};
    };
    const auto point = [&](double x, double y) {
        return std::pair<int, int>{device.x + int(x * device.width),
                                   device.y + int(y * device.height)};
    };
    // The start position from White's side: e2, e4, b1 and c3.
    const Rect e2 = around(0.555, 0.71), e4 = around(0.553, 0.52);
    const Rect b1 = around(0.20, 0.85), c3 = around(0.33, 0.61);

    // 1.e4 and 1...c6 glide.
    desk.Key("Right");
    bool pawnMoved = false;
    const ScreenImage afterE4 = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return !now.DifferenceFrom(start, e2).Empty() && !now.DifferenceFrom(start, e4).Empty();
        },
        kWait, &pawnMoved);
    EXPECT_TRUE(pawnMoved) << "the e-pawn glided to e4; " << desk.Shot("glide-no-e4", afterE4);
    desk.Shot("glide-after-e4", afterE4);
    desk.Key("Right");
    const ScreenImage afterC6 = desk.SettledScreen(kWait);
    desk.Shot("glide-after-c6", afterC6);

    // 2.Nc3: the pictures while the knight glides; one shows it off both squares, in its arc.
    desk.Key("Right");
    std::vector<ScreenImage> during;
    const auto began = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - began < std::chrono::seconds(4)) {
        during.push_back(desk.Screen());
        const ScreenImage& last = during.back();
        if (!last.DifferenceFrom(afterC6, b1).Empty() && during.size() > 3 &&
            last.DifferenceFrom(during[during.size() - 2], window).Empty())
            break;
    }
    const ScreenImage afterNc3 = desk.SettledScreen(kWait);
    desk.Shot("glide-after-nc3", afterNc3);
    EXPECT_FALSE(afterNc3.DifferenceFrom(afterC6, c3).Empty()) << "the knight stands on c3";
    int inFlight = -1;
    for (std::size_t i = 0; i < during.size() && inFlight < 0; ++i)
        if (!during[i].DifferenceFrom(afterC6, b1).Empty() &&
            !during[i].DifferenceFrom(afterNc3, window).Empty())
            inFlight = int(i);
    EXPECT_GE(inFlight, 0) << "no picture caught the knight on its way among " << during.size();
    if (inFlight >= 0)
        desk.Shot("glide-knight-in-flight", during[std::size_t(inFlight)]);

    // Game > New Game, then the e-pawn dragged from e2 to e4.
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "New Game", kWait))
        << desk.Shot("glide-no-new-game");
    bool newGame = false;
    const ScreenImage fresh = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return desk.WindowTitle(frame).find("Fischer") == std::string::npos &&
                   now.DifferenceFrom(start, c3).Empty() && now.DifferenceFrom(start, e4).Empty();
        },
        kWait, &newGame);
    ASSERT_TRUE(newGame) << desk.WindowTitle(frame) << "; " << desk.Shot("glide-not-new", fresh);
    const ScreenImage settled = desk.SettledScreen(kWait);
    desk.Shot("glide-new-game", settled);
    const auto [fromX, fromY] = point(0.555, 0.71);
    const auto [toX, toY] = point(0.553, 0.52);
    desk.Drag(fromX, fromY, toX, toY);
    bool played = false;
    const ScreenImage afterDrag = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return !now.DifferenceFrom(settled, e2).Empty() &&
                   !now.DifferenceFrom(settled, e4).Empty();
        },
        kWait, &played);
    EXPECT_TRUE(played) << "the dragged pawn stands on e4; "
                        << desk.Shot("glide-no-drag", afterDrag);
    const ScreenImage dropped = desk.SettledScreen(kWait);
    desk.Shot("glide-after-drag", dropped);
    EXPECT_FALSE(dropped.DifferenceFrom(settled, e2).Empty()) << "e2 stays empty";
}

} // namespace
} // namespace desktoptest
