// The 3D board's camera as a user moves it: in a game window's board shown with View > Board
// DirectX, a drag with the right button turns the camera and Ctrl with the wheel zooms it; the
// tool bar's Screenshot saves a picture of 2 x 2 tiles, twice the board's size each way; after
// File > Quit and a new start the board comes back with the view it was left with.
#include "desktop/tests/desktoptest.h"

#include <cstdio>

namespace desktoptest {
// A namespace of its own: the desktop tests compile together, each file's helpers apart.
namespace board3dcamera {
namespace {

using Board3DCameraPath = DesktopTest;

constexpr desktop::Rgb kBackground{0x20, 0x30, 0x40};
constexpr desktop::Rgb kLightSquare{0xE8, 0xD8, 0xB0};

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

// How many of the area's points differ between the two pictures, every fourth point each way.
int ChangedPoints(const ScreenImage& a, const ScreenImage& b, const Rect& area) {
    int changed = 0;
    for (int y = area.y; y < area.Bottom(); y += 4)
        for (int x = area.x; x < area.Right(); x += 4) {
            const desktop::Rgb p = a.At(x, y), q = b.At(x, y);
            changed +=
                std::abs(p.red - q.red) + std::abs(p.green - q.green) + std::abs(p.blue - q.blue) >
                60;
        }
    return changed;
}

class Board3DCamera : public Board3DCameraPath {
protected:
    // Opens the game of the test data with File > Open and shows its board in 3-D: the
    // device window's area, empty when it did not show.
    Rect OpenGameIn3D(WindowId& portal, WindowId& frame) {
        const std::filesystem::path file = program.Home() / "fischer games.pgn";
        if (!std::filesystem::exists(file))
            std::filesystem::copy_file(
                std::filesystem::path(ARDENIX_TEST_DATA) / "fischer games.pgn", file);
        portal = StartToPortal();
        if (portal == 0u)
            return {};
        frame = OpenPlayFrame(portal);
        if (frame == 0u || !desk.ClickMenuPath(frame, PlayMenus(), "File", "&Open...", kWait))
            return {};
        const WindowId chooser = WaitForOtherWindow({portal, frame});
        if (chooser == 0u)
            return {};
        desk.Type(file.string());
        desk.Key("Return");
        if (!desk.WaitForWindowGone(chooser, kWait) ||
            desk.WaitForWindow("^Fischer - Kampars", kWait) != frame)
            return {};
        WaitForSettledWindow(frame);
        const Rect window = desk.WindowRect(frame);
        // The board area shows the kind of board it showed last: the flat one the first time.
        ScreenImage now = desk.Screen();
        if (now.CountColour(window, kBackground, 4) < 5000 &&
            !desk.ClickMenuPath(frame, PlayMenus(), "View", "Board DirectX", kWait))
            return {};
        bool shown = false;
        now = desk.WaitForScreen(
            [&](const ScreenImage& image) {
                return image.CountColour(window, kBackground, 4) > 5000 &&
                       image.CountColour(window, kLightSquare, 6) > 1000;
            },
            kWait, &shown);
        if (!shown)
            return {};
        desk.SettledScreen(kWait, window);
        return DeviceWindowArea(desk.Screen(), window, kBackground);
    }
};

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
