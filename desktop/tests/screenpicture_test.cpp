// The harness's own picture of the screen, the one every path judges, against ImageMagick's
// `import -window root`, the reader the paths used before: pixel for pixel on a screen that holds
// a 24-bit window, a 32-bit window with an alpha channel, a 32-bit pop-up and the program's own
// pop-up menu over its play frame, read through shared memory and through the plain request.
#include "desktop/tests/desktoptest.h"

#include "desktop/harness/colourwindow.h"
#include "desktop/harness/commandrun.h"
#include "desktop/harness/screencapture.h"

#include <sstream>

namespace desktoptest {
namespace {

using desktop::ColourWindow;
using desktop::ScreenPixels;
using desktop::ScreenTransfer;

// The test's windows: opaque fills with a block in the middle, translucent at 32 bits.
constexpr Rect kScreenWindowPlace{900, 150, 400, 300};
constexpr std::uint32_t kScreenWindowFill = 0x1EC850;
constexpr std::uint32_t kScreenWindowBlock = 0x202020;
constexpr Rect kAlphaWindowPlace{1100, 320, 400, 300};
constexpr std::uint32_t kAlphaWindowFill = 0xFF3C8CC8;
constexpr std::uint32_t kAlphaWindowBlock = 0x80402010;
// Over the right half of the program's menu.
constexpr Rect kPopupPlace{150, 200, 250, 200};
constexpr std::uint32_t kPopupFill = 0xFFC83C3C;
constexpr std::uint32_t kPopupBlock = 0x40FFFFFF;
// The program's menus are painted on this grey.
constexpr Rgb kMenuGrey{240, 240, 240};

Rgb ColourOf(std::uint32_t packed) {
    return {int((packed >> 16) & 0xFF), int((packed >> 8) & 0xFF), int(packed & 0xFF)};
}

ScreenImage HarnessPicture(ScreenTransfer transfer) {
    ScreenPixels screen = desktop::ReadScreenPixels(transfer);
    return ScreenImage::FromPixels(screen.width, screen.height, std::move(screen.pixels));
}

ScreenImage ImportPicture() {
    return ScreenImage::FromPpm(
        desktop::RunTool({"env", "MAGICK_THREAD_LIMIT=1", "import", "-silent", "-window", "root",
                          "-depth", "8", "ppm:-"})
            .output);
}

std::string Describe(const Rect& area) {
    std::ostringstream said;
    said << area.width << "x" << area.height << "+" << area.x << "+" << area.y;
    return said.str();
}

class ScreenPicturePath : public DesktopTest {};

TEST_F(ScreenPicturePath, TheHarnesssPictureIsImportsPixelForPixelForWindowsOfEveryDepth) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    const ColourWindow screenWindow(ColourWindow::Depth::kScreen, ColourWindow::Kind::kManagedAbove,
                                    kScreenWindowPlace, kScreenWindowFill, kScreenWindowBlock);
    const ColourWindow alphaWindow(ColourWindow::Depth::kAlpha32, ColourWindow::Kind::kManagedAbove,
                                   kAlphaWindowPlace, kAlphaWindowFill, kAlphaWindowBlock);
    ASSERT_NE(screenWindow.Id(), 0u);
    ASSERT_NE(alphaWindow.Id(), 0u) << "the display has no 32-bit visual";
    const Rect menu =
        desk.OpenMenu(frame, PlayMenus().TitleIndex("File"), kWait, PlayMenus().Titles().size());
    ASSERT_FALSE(menu.Empty()) << desk.Shot("no-file-menu");
    const ColourWindow popup(ColourWindow::Depth::kAlpha32, ColourWindow::Kind::kPopup, kPopupPlace,
                             kPopupFill, kPopupBlock);
    ASSERT_NE(popup.Id(), 0u);

    // Each window shows its fill where nothing covers it: the 24-bit window's top left, the
    // 32-bit window's bottom right, the pop-up's top left, and the menu's left edge.
    bool shown = false;
    const ScreenImage standing = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            const Rect screenArea = desk.WindowRect(screenWindow.Id());
            const Rect alphaArea = desk.WindowRect(alphaWindow.Id());
            return !screenArea.Empty() && !alphaArea.Empty() &&
                   now.At(screenArea.x + 4, screenArea.y + 4) == ColourOf(kScreenWindowFill) &&
                   now.At(alphaArea.Right() - 4, alphaArea.Bottom() - 4) ==
                       ColourOf(kAlphaWindowFill) &&
                   now.At(kPopupPlace.x + 4, kPopupPlace.y + 4) == ColourOf(kPopupFill) &&
                   now.MostCommonColour({menu.x, menu.y, 12, menu.height}) == kMenuGrey;
        },
        kWait, &shown);
    ASSERT_TRUE(shown) << desk.Shot("windows-not-shown", standing);
    desk.Shot("windows-of-every-depth", standing);

    for (const ScreenTransfer transfer :
         {ScreenTransfer::kSharedMemory, ScreenTransfer::kRequest}) {
        SCOPED_TRACE(transfer == ScreenTransfer::kSharedMemory ? "through shared memory"
                                                               : "by the plain request");
        // import's picture counts once the screen stood still while it was taken: the harness's
        // pictures before and after it agree.
        ScreenImage ours;
        ScreenImage theirs;
        const bool still = WaitUntil([&] {
            ours = HarnessPicture(transfer);
            theirs = ImportPicture();
            const ScreenImage after = HarnessPicture(transfer);
            return !ours.Empty() && ours.DifferenceFrom(after, ours.Bounds()).Empty();
        });
        ASSERT_TRUE(still) << desk.Shot("screen-never-still", ours);
        ASSERT_EQ(theirs.Width(), ours.Width());
        ASSERT_EQ(theirs.Height(), ours.Height());
        const Rect differing = ours.DifferenceFrom(theirs, ours.Bounds());
        EXPECT_TRUE(differing.Empty())
            << "the pictures differ in " << Describe(differing) << "; "
            << desk.Shot("harness", ours) << "; " << desk.Shot("import", theirs);
    }
}

} // namespace
} // namespace desktoptest
