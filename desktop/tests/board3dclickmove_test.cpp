// A move by two clicks on the 3D board: in a game window's board shown with View > Board
// DirectX, after Game > New Game a click on the e-pawn and a click on e4 play 1.e4; the pawn
// stays on e2 after the first click and stands on e4 after the second.
#include "desktop/tests/board3dsession.h"

namespace desktoptest {
// A namespace of its own: the desktop tests compile together, each file's helpers apart.
namespace board3dclickmove {
namespace {

using board3dsession::ChangedPoints;

using Board3DClickMove = board3dsession::Board3DSessionTest;

TEST_F(Board3DClickMove, TwoClicksPlayThePawnFromE2ToE4) {
    WindowId portal = 0, frame = 0;
    const Rect device = OpenGameIn3D(portal, frame);
    ASSERT_FALSE(device.Empty()) << desk.Shot("clickmove-no-3d-board");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "New Game", kWait))
        << desk.Shot("clickmove-no-new-game");
    bool newGame = false;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            return desk.WindowTitle(frame).find("Fischer") == std::string::npos;
        },
        kWait, &newGame);
    ASSERT_TRUE(newGame) << desk.WindowTitle(frame) << "; " << desk.Shot("clickmove-not-new");
    const ScreenImage fresh = desk.SettledScreen(kWait, device);
    desk.Shot("clickmove-new-game", fresh);

    // A square's neighbourhood and its centre, in fractions of the device window.
    const auto around = [&](double x, double y) {
        return Rect{device.x + int((x - 0.04) * device.width),
                    device.y + int((y - 0.04) * device.height), device.width * 8 / 100,
                    device.height * 8 / 100};
    };
    const auto point = [&](double x, double y) {
        return std::pair<int, int>{device.x + int(x * device.width),
                                   device.y + int(y * device.height)};
    };
    // The start position from White's side.
    const Rect e2 = around(0.555, 0.71), e4 = around(0.553, 0.52);
    const auto [e2X, e2Y] = point(0.555, 0.71);
    const auto [e4X, e4Y] = point(0.553, 0.52);

    desk.Click(e2X, e2Y);
    const ScreenImage afterFirst = desk.SettledScreen(kWait, device);
    desk.Shot("clickmove-after-first-click", afterFirst);
    EXPECT_LT(ChangedPoints(afterFirst, fresh, e4), 4) << "nothing stands on e4 yet";

    desk.Click(e4X, e4Y);
    bool played = false;
    const ScreenImage afterSecond = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return ChangedPoints(now, fresh, e2) > 4 && ChangedPoints(now, fresh, e4) > 4;
        },
        kWait, &played);
    EXPECT_TRUE(played) << "the pawn went from e2 to e4; "
                        << desk.Shot("clickmove-not-played", afterSecond);
    const ScreenImage played1e4 = desk.SettledScreen(kWait, device);
    desk.Shot("clickmove-after-e4", played1e4);
    EXPECT_GT(ChangedPoints(played1e4, fresh, e4), 4) << "the pawn stands on e4";
}

} // namespace
} // namespace board3dclickmove
} // namespace desktoptest
