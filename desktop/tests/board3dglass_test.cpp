// The Glass design on the real display: with "glass" the 3D board's design (stored in the
// settings file before the start), View > Board DirectX in the play window shows the start
// position's pieces on the board of glass blocks: the white pieces, bright clear glass, in the
// lower half of the device window, and the black ones, grey, in its upper half. (When Glass's
// piece set lacked its white queen, its loading stopped after the white king, the only piece
// shown.) The white pieces are shaded as glass: white only in their highlights, pale blue
// towards their rims, where they showed flat white (four fifths of their pixels).
#include "app/settings/rzconfig.h"
#include "desktop/tests/desktoptest.h"

#include <cstdlib>

namespace desktoptest {
namespace board3dglass {
namespace {

using Board3DGlassPath = DesktopTest;

// The device window's background.
constexpr desktop::Rgb kBackground{0x20, 0x30, 0x40};
// The sixteen pieces of a side show on more pixels than these (some 38000 white and 11000 grey
// ones at the play window's size; the white king alone shows some 200).
constexpr int kWhitePiecePixels = 10000;
constexpr int kBlackPiecePixels = 4000;
// Of the white pieces' pixels at most this share is near white (some one in seven; flat white
// pieces showed four in five).
constexpr double kHighlightShare = 1.0 / 3;

// The white pieces' pixels in the area: near white, or the pale blue of their glass (which the
// cream and brown squares, the brownish shadows and the darker grey-blue rim are not).
struct WhitePieces {
    int nearWhite = 0;
    int glass = 0;
    int All() const { return nearWhite + glass; }
};

WhitePieces WhitePiecePixels(const ScreenImage& image, const Rect& area) {
    WhitePieces count;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const desktop::Rgb pixel = image.At(x, y);
            if (pixel.red > 240 && pixel.green > 240 && pixel.blue > 240)
                ++count.nearWhite;
            else if (pixel.blue > 150 && pixel.blue >= pixel.red + 12)
                ++count.glass;
        }
    return count;
}

int BlackPiecePixels(const ScreenImage& image, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const desktop::Rgb pixel = image.At(x, y);
            count += pixel.red < 120 && pixel.green < 120 && pixel.blue < 120 &&
                     std::abs(pixel.red - pixel.blue) < 12;
        }
    return count;
}

TEST_F(Board3DGlassPath, TheGlassBoardShowsBothSidesPieces) {
    std::filesystem::create_directories(program.MainSettings().parent_path());
    {
        RZConfig config(DirEntry(SString(program.MainSettings().c_str())));
        config.ContinueGroup(SString("BoardD3Scenery"));
        config.WriteString(SString("Current"), SString("glass"));
    }
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    WaitForSettledWindow(frame);
    const Rect window = desk.WindowRect(frame);
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "View", "Board DirectX", kWait))
        << desk.Shot("no-directx-item");
    bool shown = false;
    const ScreenImage board = desk.WaitForScreen(
        [&](const ScreenImage& now) { return now.CountColour(window, kBackground, 4) > 5000; },
        kWait, &shown);
    ASSERT_TRUE(shown) << "no 3D board; " << desk.Shot("no-3d-board", board);
    const Rect device = DeviceWindowArea(board, window, kBackground);
    const Rect upper{device.x, device.y, device.width, device.height / 2};
    const Rect lower{device.x, device.y + device.height / 2, device.width, device.height / 2};
    WhitePieces white;
    int black = 0;
    bool both = false;
    const ScreenImage pieces = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            white = WhitePiecePixels(now, lower);
            black = BlackPiecePixels(now, upper);
            return white.All() > kWhitePiecePixels && black > kBlackPiecePixels;
        },
        kWait, &both);
    EXPECT_TRUE(both) << "the pieces do not show: " << white.All() << " white and " << black
                      << " black pixels; " << desk.Shot("glass-no-pieces", pieces);
    desk.Shot("glass", pieces);
    EXPECT_LT(white.nearWhite, kHighlightShare * white.All())
        << "the white pieces show flat white: " << white.nearWhite << " of " << white.All()
        << " pixels near white; " << desk.Shot("glass-flat-white", pieces);
}

} // namespace
} // namespace board3dglass
} // namespace desktoptest
