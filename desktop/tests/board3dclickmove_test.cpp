// A move by two clicks on the 3D board: in a game window's board shown with View > Board
// DirectX, after Game > New Game a click on the e-pawn picks it up (its square ringed) and a
// click on e4 plays 1.e4, once in the copied game; the pawn stays on e2 after the first click
// and stands on e4 after the second. The d-pawn clicked twice, and clicked and then
// right-clicked, is put back each time: nothing is played and its ring goes. With the options'
// single-click entry by the piece stored, a piece with one legal move plays it at the first
// click, as on the 2D board: after 1.e4 (by two clicks) and the engine's answer, a click on the
// white king plays Ke2 at once, nothing ringed, and the copied game holds the move.
#include "app/settings/rzconfig.h"
#include "desktop/tests/board3dsession.h"

#include <filesystem>

namespace desktoptest {
// A namespace of its own: the desktop tests compile together, each file's helpers apart.
namespace board3dclickmove {
namespace {

// The engine's start and its answer to the user's first move.
constexpr auto kEngineWait = 3 * kWait;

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

TEST_F(Board3DClickMove, APieceWithOneMovePlaysItAtTheFirstClick) {
    // The options' single-click entry by the piece too (the Game page's third choice).
    std::filesystem::create_directories(program.MainSettings().parent_path());
    {
        RZConfig config(DirEntry(SString(program.MainSettings().c_str())));
        config.ResetGroup(SString("ChessGeneral"));
        config.WriteInt(SString("MiniVivize"), 2);
        ASSERT_TRUE(config.Save());
    }
    WindowId portal = 0, frame = 0;
    const Rect device = OpenGameIn3D(portal, frame);
    ASSERT_FALSE(device.Empty()) << desk.Shot("oneclick-no-3d-board");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "New Game", kWait))
        << desk.Shot("oneclick-no-new-game");
    bool newGame = false;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            return desk.WindowTitle(frame).find("Fischer") == std::string::npos;
        },
        kWait, &newGame);
    ASSERT_TRUE(newGame) << desk.Shot("oneclick-not-new");
    // The squares of the e-file from White's side, in fractions of the device window.
    struct Square {
        double x;
        double y;
    };
    const Square e1{0.566, 0.839}, e2{0.555, 0.71}, e4{0.553, 0.52};
    const auto around = [&](const Square& square) {
        return Rect{device.x + int((square.x - 0.03) * device.width),
                    device.y + int((square.y - 0.025) * device.height), device.width * 6 / 100,
                    device.height * 5 / 100};
    };
    const auto click = [&](const Square& square) {
        desk.Click(device.x + int(square.x * device.width),
                   device.y + int(square.y * device.height));
    };
    // Black's half of the board, where the engine's answer shows.
    const Rect blackHalf{device.x, device.y + device.height / 10, device.width,
                         device.height * 4 / 10};

    // 1.e4 by two clicks (the pawn has two moves: the first click picks it up), then the
    // engine's answer: the engine loads at the user's first move (its loading window, which
    // stands over the board, gone and the engine named in the title) and a black piece moves.
    const ScreenImage fresh = desk.SettledScreen(kWait, device);
    click(e2);
    desk.SettledScreen(kWait, device);
    click(e4);
    bool answered = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return desk.FindWindows("Loading engine").empty() &&
                   desk.WindowTitle(frame).find("stockfish") != std::string::npos &&
                   ChangedPoints(now, fresh, around(e4)) > 4 &&
                   ChangedPoints(now, fresh, blackHalf) > 4;
        },
        kEngineWait, &answered);
    ASSERT_TRUE(answered) << "1.e4 and its answer did not come; " << desk.Shot("oneclick-no-e4");
    const ScreenImage opened = desk.SettledScreen(kWait, device);
    desk.Shot("oneclick-after-e4", opened);

    // One click on the king, whose one move is e2: played at once.
    click(e1);
    bool played = false;
    const ScreenImage moved = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return ChangedPoints(now, opened, around(e2)) > 4 &&
                   ChangedPoints(now, opened, around(e1)) > 4;
        },
        kWait, &played);
    EXPECT_TRUE(played) << "the king's one move was not played; "
                        << desk.Shot("oneclick-king-stands", moved);
    desk.Shot("oneclick-after-ke2", desk.SettledScreen(kWait, device));

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Edit", "Copy Game", kWait))
        << desk.Shot("oneclick-no-copy-game");
    std::string pgn;
    bool copied = false;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            pgn = desk.Clipboard();
            return pgn.find("Ke2") != std::string::npos;
        },
        kWait, &copied);
    ASSERT_TRUE(copied) << "the copied game: " << pgn << "; " << desk.Shot("oneclick-not-copied");
    const std::string moves = pgn.substr(pgn.rfind(']') + 1);
    EXPECT_NE(moves.find("2. Ke2"), std::string::npos)
        << "the king's move as White's second: " << moves;
}

} // namespace
} // namespace board3dclickmove
} // namespace desktoptest
