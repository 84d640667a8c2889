// A move by two clicks on the 3D board: in a game window's board shown with View > Board
// DirectX, after Game > New Game a click on the e-pawn picks it up (its square ringed) and a
// click on e4 plays 1.e4, once in the copied game; the pawn stays on e2 after the first click
// and stands on e4 after the second. The d-pawn clicked twice, and clicked and then
// right-clicked, is put back each time: nothing is played and its ring goes.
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

    const Rect d2 = around(0.44, 0.71);
    const auto [d2X, d2Y] = point(0.44, 0.71);

    // The d-pawn picked up is put back by a second click on its square, then by a right click.
    for (const bool right : {false, true}) {
        desk.Click(d2X, d2Y);
        bool ringed = false;
        desk.WaitForScreen(
            [&](const ScreenImage& now) { return ChangedPoints(now, fresh, d2) > 4; }, kWait,
            &ringed);
        EXPECT_TRUE(ringed) << "the picked pawn's square is ringed; "
                            << desk.Shot("clickmove-d2-not-ringed");
        if (right)
            desk.DragWithButton(3, d2X, d2Y, d2X, d2Y);
        else
            desk.Click(d2X, d2Y);
        bool back = false;
        const ScreenImage putBack = desk.WaitForScreen(
            [&](const ScreenImage& now) { return ChangedPoints(now, fresh, d2) < 4; }, kWait,
            &back);
        EXPECT_TRUE(back) << (right ? "the right click" : "the second click")
                          << " put the pawn back; "
                          << desk.Shot(right ? "clickmove-d2-right-not-back"
                                             : "clickmove-d2-not-back",
                                       putBack);
    }
    const ScreenImage putBack = desk.SettledScreen(kWait, device);
    desk.Shot("clickmove-d2-put-back", putBack);
    // The board below the device's frame-rate lines, whose figures change as it draws.
    const Rect board{device.x, device.y + device.height / 10, device.width,
                     device.height - device.height / 10};
    EXPECT_LT(ChangedPoints(putBack, fresh, board), 4) << "nothing was played";

    desk.Click(e2X, e2Y);
    const ScreenImage afterFirst = desk.SettledScreen(kWait, device);
    desk.Shot("clickmove-after-first-click", afterFirst);
    EXPECT_LT(ChangedPoints(afterFirst, fresh, e4), 4) << "nothing stands on e4 yet";
    EXPECT_GT(ChangedPoints(afterFirst, fresh, e2), 4) << "the picked pawn's square is ringed";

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

    // The game holds the move once, and the put-back pawn did not move.
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Edit", "Copy Game", kWait))
        << desk.Shot("clickmove-no-copy-game");
    std::string pgn;
    bool copied = false;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            pgn = desk.Clipboard();
            return pgn.find("e4") != std::string::npos;
        },
        kWait, &copied);
    ASSERT_TRUE(copied) << "the copied game: " << pgn << "; " << desk.Shot("clickmove-not-copied");
    const std::string moves = pgn.substr(pgn.rfind(']') + 1);
    EXPECT_EQ(moves.find("e4"), moves.rfind("e4")) << "1.e4 once: " << moves;
    EXPECT_EQ(moves.find("d3"), std::string::npos) << moves;
    EXPECT_EQ(moves.find("d4"), std::string::npos) << moves;
}

} // namespace
} // namespace board3dclickmove
} // namespace desktoptest
