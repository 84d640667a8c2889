// The 3D board's navigation pad and falling pieces as a user meets them, in a game window's
// board shown with View > Board DirectX: the pointer over the pad's ball shows the ball's
// picture and a drag of the ball turns the view; with "Physics" turned on in the 3D board
// options (the tool bar's first button, the design's Physics page), the piece taken in the
// replayed game drops beside the board and comes to rest there.
#include "desktop/tests/board3dsession.h"

namespace desktoptest {
// A namespace of its own: the desktop tests compile together, each file's helpers apart.
namespace board3dpadphysics {
namespace {

using board3dsession::ChangedPoints;
using board3dsession::kBackground;

// The pad's side and its ball's centre, in pixels from the pad's corner at the device window's
// lower left.
constexpr int kPadSide = 150;
constexpr int kBallCentre = 75;
// The tree of the 3D board options: its selected row's colour, the height of a row and how far
// right of a design's row its pages' names begin.
constexpr Rgb kSelection{0x33, 0x99, 0xFF};
constexpr int kTreeRow = 16;
constexpr int kPageIndent = 30;
// The Physics page's "On/Off" box, from the dialog's client corner.
constexpr int kOnOffX = 250;
constexpr int kOnOffY = 65;
// The wheel's clicks with Ctrl of one step back from the board (1.05 each), three times
// farther off.
constexpr int kZoomOutClicks = 24;
// The rows of the frame-rate lines at the device window's top, which change with every frame.
constexpr int kStatsRows = 50;

using Board3DPadPath = board3dsession::Board3DSessionTest;
using Board3DPhysicsPath = board3dsession::Board3DSessionTest;

TEST_F(Board3DPadPath, ThePointerOverTheBallShowsItsPictureAndADragOfTheBallTurnsTheView) {
    WindowId portal = 0, frame = 0;
    const Rect board = OpenGameIn3D(portal, frame);
    ASSERT_FALSE(board.Empty()) << desk.Shot("pad-no-3d-board");
    const Rect pad{board.x, board.Bottom() - kPadSide, kPadSide, kPadSide};
    const Rect squares{board.x + kPadSide, board.y + kStatsRows, board.width - kPadSide,
                       board.height - kStatsRows - 10};
    // The pointer away from the pad: its idle picture.
    desk.MoveMouse(board.x + board.width / 2, board.y + board.height / 3);
    const ScreenImage idle = desk.SettledScreen(kWait, pad);
    desk.Shot("pad-idle", idle);

    const int ballX = pad.x + kBallCentre, ballY = pad.y + kBallCentre;
    desk.MoveMouse(ballX, ballY);
    bool hovered = false;
    const ScreenImage over = desk.WaitForScreen(
        [&](const ScreenImage& now) { return ChangedPoints(now, idle, pad) > 20; }, kWait,
        &hovered);
    EXPECT_TRUE(hovered) << "the ball's picture under the pointer; "
                         << desk.Shot("pad-not-hovered", over);
    desk.Shot("pad-ball-hovered", over);
    EXPECT_LT(ChangedPoints(over, idle, squares), 50) << "the view stays while only pointed at";

    // A drag of the ball to the right turns the camera round the board.
    desk.Drag(ballX, ballY, ballX + 60, ballY);
    bool turned = false;
    const ScreenImage afterDrag = desk.WaitForScreen(
        [&](const ScreenImage& now) { return ChangedPoints(now, idle, squares) > 500; }, kWait,
        &turned);
    EXPECT_TRUE(turned) << "the dragged ball turns the view; "
                        << desk.Shot("pad-not-turned", afterDrag);
    desk.Shot("pad-turned", desk.SettledScreen(kWait, squares));
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait));
    const int end = program.WaitForExit(kWait);
    EXPECT_EQ(end, 0) << "the program did not end: " << program.StartReport() << "; "
                      << desk.Shot("still-running");
    if (end == -2)
        program.Stop();
}

TEST_F(Board3DPhysicsPath, WithPhysicsOnTheCapturedPieceComesToRestBesideTheBoard) {
    WindowId portal = 0, frame = 0;
    const Rect board = OpenGameIn3D(portal, frame);
    ASSERT_FALSE(board.Empty()) << desk.Shot("physics-no-3d-board");
    const Rect window = desk.WindowRect(frame);

    // The tool bar's first button opens the options on the current design, its row selected
    // in the tree; four rows below it lies its Physics page, whose first box is "Physics".
    desk.Click(board.x + 30, board.Bottom() + 12);
    const WindowId options = WaitForOtherWindow({portal, frame});
    ASSERT_NE(options, 0u) << desk.Shot("physics-no-options");
    WaitForSettledWindow(options);
    const Rect dialog = desk.WindowRect(options);
    const Rect selected = desk.Screen().FindColour(dialog, kSelection, 2);
    ASSERT_FALSE(selected.Empty()) << desk.Shot("physics-no-selection");
    desk.Click(selected.x + kPageIndent, selected.y + selected.height / 2 + 4 * kTreeRow);
    const ScreenImage page = desk.SettledScreen(kWait);
    desk.Shot("physics-page", page);
    desk.Click(dialog.x + kOnOffX, dialog.y + kOnOffY);
    const ScreenImage ticked = desk.SettledScreen(kWait);
    desk.Shot("physics-page", ticked);
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(options, kWait)) << desk.Shot("physics-options-stay");
    // The device window's place is read from the same picture that shows the board built
    // anew: the board may be built once more a moment later, and a picture taken then shows
    // no background to find the device window by.
    Rect device;
    bool rebuilt = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            device = DeviceWindowArea(now, window, kBackground);
            return !device.Empty() && now.CountColour(window, kBackground, 4) > 5000 &&
                   now.CountColour(window, board3dsession::kLightSquare, 6) > 1000;
        },
        kWait, &rebuilt);
    ASSERT_TRUE(rebuilt) << desk.Shot("physics-not-rebuilt");

    // Farther off, the board leaves room around it for the pieces taken, which drop onto the
    // ground far to the right of the board.
    const Rect view{device.x, device.y + kStatsRows, device.width, device.height - kStatsRows - 10};
    // The options' board may be built anew a moment after they close: the wheel goes on
    // until the view shows the board small in the middle of the background.
    bool zoomedOut = false;
    RepeatUntilShown(
        [&] {
            desk.Wheel(device.x + device.width / 2, device.y + device.height / 2, kZoomOutClicks,
                       "ctrl");
        },
        [&](const ScreenImage& now) {
            return now.CountColour(view, kBackground, 4) > view.width * view.height * 4 / 5;
        },
        3s, zoomedOut);
    ASSERT_TRUE(zoomedOut) << desk.Shot("physics-not-zoomed-out");
    desk.SettledScreen(kWait, view);
    // 1.e4 c6 2.Nc3 d5 3.Nf3 Bg4 4.h3: the position before the first capture.
    // Each replayed move shows on the board before the next key (the falling pieces may keep
    // the picture from settling between the moves).
    ScreenImage shown = desk.Screen();
    for (int ply = 0; ply < 7; ++ply) {
        desk.Key("Right");
        const ScreenImage last = shown;
        shown = desk.WaitForScreen(
            [&](const ScreenImage& now) { return ChangedPoints(now, last, view) > 10; }, kWait);
    }
    const ScreenImage before = desk.SettledScreen(kWait, view);
    desk.Shot("physics-before-capture", before);
    const int backgroundBefore = before.CountColour(view, kBackground, 4);

    // 4...Bxf3: the white knight leaves the board and stands beside it, on the background.
    desk.Key("Right");
    bool beside = false;
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.CountColour(view, kBackground, 4) < backgroundBefore - 150;
        },
        kWait, &beside);
    EXPECT_TRUE(beside) << "no piece came beside the board; "
                        << desk.Shot("physics-not-beside", after);
    // The glide's arc may lift the bishop over the background for a moment: the taken knight
    // stays there once everything rests.
    const ScreenImage rested = desk.SettledScreen(kWait, view);
    desk.Shot("physics-captured-beside", rested);
    EXPECT_LT(rested.CountColour(view, kBackground, 4), backgroundBefore - 150)
        << "the knight rests beside the board";
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait));
    const int end = program.WaitForExit(kWait);
    EXPECT_EQ(end, 0) << "the program did not end: " << program.StartReport() << "; "
                      << desk.Shot("still-running");
    if (end == -2)
        program.Stop();
}

} // namespace
} // namespace board3dpadphysics
} // namespace desktoptest
