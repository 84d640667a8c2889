/*
 * Drives the desktop program through its menus and judges the result from screen pictures alone.
 * The session helper goes from portal to play frame to file chooser to 3-D board, and each step
 * needs the window found by the one before. A failed step ends it with an empty rectangle.
 */
#include "desktop/tests/board3dsession.h"

#include <cstdlib>
#include <filesystem>

namespace desktoptest {
namespace board3dsession {

int ChangedPoints(const ScreenImage& a, const ScreenImage& b, const Rect& area) {
    int changed = 0;
    // Sampling starts at the area's corner, so a 100 by 100 area yields at most 25 * 25 = 625.
    // Channel differences of 20 + 20 + 20 do not count, 61 in total does.
    for (int y = area.y; y < area.Bottom(); y += 4)
        for (int x = area.x; x < area.Right(); x += 4) {
            const desktop::Rgb p = a.At(x, y), q = b.At(x, y);
            changed +=
                std::abs(p.red - q.red) + std::abs(p.green - q.green) + std::abs(p.blue - q.blue) >
                60;
        }
    return changed;
}

Rect Board3DSessionTest::OpenGameIn3D(WindowId& portal, WindowId& frame) {
    const std::filesystem::path file = program.Home() / "fischer games.pgn";
    // copy_file throws when the target exists, so a second call with the same home must skip it.
    if (!std::filesystem::exists(file))
        std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "fischer games.pgn",
                                   file);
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
    // The title must appear on the same frame; a game shown in another window counts as failure.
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
    // Background alone is not enough: the light squares prove the board itself is drawn.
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

} // namespace board3dsession
} // namespace desktoptest
