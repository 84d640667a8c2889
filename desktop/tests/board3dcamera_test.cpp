// The 3D board's camera as a user moves it: in a game window's board shown with View > Board
// DirectX, a drag with the right button turns the camera and Ctrl with the wheel zooms it; the
// tool bar's Screenshot saves a picture of 2 x 2 tiles, twice the board's size each way; after
// File > Quit and a new start the board comes back with the view it was left with.
#include "desktop/tests/board3dsession.h"

#include <cstdio>

namespace desktoptest {
// A namespace of its own: the desktop tests compile together, each file's helpers apart.
namespace board3dcamera {
namespace {

using board3dsession::ChangedPoints;
using board3dsession::kBackground;

// The picture's width and height as ImageMagick reads them; 0, 0 when it cannot.
std::pair<int, int> PictureSize(const std::filesystem::path& file) {
    const std::string command = "identify -format '%w %h' '" + file.string() + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {0, 0};
    int width = 0, height = 0;
    if (std::fscanf(pipe, "%d %d", &width, &height) != 2)
        width = height = 0;
    pclose(pipe);
    return {width, height};
}

// The board in 3-D of the session's helper.
using Board3DCamera = board3dsession::Board3DSessionTest;

TEST_F(Board3DCamera, DraggingTurnsCtrlAndTheWheelZoomAndTheViewComesBackAfterARestart) {
    WindowId portal = 0, frame = 0;
    const Rect board = OpenGameIn3D(portal, frame);
    ASSERT_FALSE(board.Empty()) << desk.Shot("camera-no-3d-board");
    // The board without its corner lines, which change with the frame rate.
    const Rect squares{board.x, board.y + 50, board.width, board.height - 60};
    const ScreenImage start = desk.SettledScreen(kWait, squares);
    desk.Shot("camera-start", start);

    // A drag with the right button across the board turns the camera around it.
    const int middleY = board.y + board.height / 2;
    desk.DragWithButton(3, board.x + board.width / 3, middleY, board.x + board.width * 2 / 3,
                        middleY);
    bool turned = false;
    const ScreenImage afterTurn = desk.WaitForScreen(
        [&](const ScreenImage& now) { return ChangedPoints(now, start, squares) > 1000; }, kWait,
        &turned);
    EXPECT_TRUE(turned) << "the right drag turns the camera; "
                        << desk.Shot("camera-not-turned", afterTurn);
    const ScreenImage turnedView = desk.SettledScreen(kWait, squares);
    desk.Shot("camera-turned", turnedView);

    // The wheel alone is the window's; with Ctrl it brings the camera closer.
    desk.Wheel(board.x + board.width / 2, middleY, -6, "ctrl");
    bool zoomed = false;
    const ScreenImage afterZoom = desk.WaitForScreen(
        [&](const ScreenImage& now) { return ChangedPoints(now, turnedView, squares) > 1000; },
        kWait, &zoomed);
    EXPECT_TRUE(zoomed) << "Ctrl and the wheel zoom; " << desk.Shot("camera-not-zoomed", afterZoom);
    const ScreenImage left = desk.SettledScreen(kWait, squares);
    desk.Shot("camera-zoomed", left);
    EXPECT_LT(left.CountColour(squares, kBackground, 4), start.CountColour(squares, kBackground, 4))
        << "closer, the board covers more of the window";

    // The tool bar's Screenshot: 2 tiles each way, saved where the user says.
    const std::filesystem::path picture = program.Home() / "board tiles.jpg";
    desk.Click(board.x + 100, board.Bottom() + 12);
    const WindowId prompt = WaitForOtherWindow({portal, frame});
    ASSERT_NE(prompt, 0u) << desk.Shot("camera-no-tiles-prompt");
    WaitForSettledWindow(prompt);
    desk.Key("ctrl+a");
    desk.Type("2");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(prompt, kWait)) << desk.Shot("camera-prompt-stays");
    const WindowId chooser = WaitForOtherWindow({portal, frame});
    ASSERT_NE(chooser, 0u) << desk.Shot("camera-no-file-chooser");
    WaitForSettledWindow(chooser);
    desk.Key("ctrl+a");
    desk.Type(picture.string());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("camera-chooser-stays");
    const WindowId told = WaitForOtherWindow({portal, frame});
    ASSERT_NE(told, 0u) << desk.Shot("camera-not-told");
    desk.Shot("camera-screenshot-saved");
    desk.Key("Return");
    EXPECT_TRUE(desk.WaitForWindowGone(told, kWait));
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(picture); }))
        << desk.Shot("camera-no-picture");
    const auto [width, height] = PictureSize(picture);
    const Rect device{board.x, board.y, board.width, board.height};
    EXPECT_EQ(width, 2 * device.width) << "twice the device window's width";
    EXPECT_NEAR(height, 2 * device.height, 4);

    // Quit and start again: the board comes back as the user left it.
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait));
    ASSERT_EQ(WaitForEnd(), 0);
    const Rect again = OpenGameIn3D(portal, frame);
    ASSERT_FALSE(again.Empty()) << desk.Shot("camera-no-3d-board-again");
    const ScreenImage restarted = desk.SettledScreen(kWait, squares);
    desk.Shot("camera-after-restart", restarted);
    EXPECT_LT(ChangedPoints(restarted, left, squares), ChangedPoints(restarted, start, squares) / 3)
        << "the turned and zoomed view, not the first one";
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait));
    EXPECT_EQ(WaitForEnd(), 0);
}

} // namespace
} // namespace board3dcamera
} // namespace desktoptest
