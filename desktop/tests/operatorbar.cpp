/*
 * Locates tool bar buttons purely from pixels: ToolBarRow picks the strip beside the menu titles,
 * Buttons cuts it into runs of inked columns, and FindOperatorBar recognises the bar by the number
 * and widths of those runs.
 */
#include "desktop/tests/operatorbar.h"

#include <cstdlib>

namespace desktoptest {
namespace operatorbar {

namespace {

// How far a button's ink lies from the row's background, and the narrowest run that is a
// button (a bar's gripper is narrower).
constexpr int kInkDistance = 120;
constexpr int kNarrowestButton = 6;

} // namespace

Rect ToolBarRow(const Desktop& desk, WindowId frame, const ScreenImage& image) {
    const std::vector<Rect> titles = desk.MenuBarTitles(frame, image);
    const Rect area = desk.WindowRect(frame);
    if (titles.empty())
        return Rect{};
    // The 4 pixel gap after the last title also comes off the width, so the row still ends at the
    // frame's right edge.
    return Rect{titles.back().Right() + 4, titles.front().y,
                area.Right() - titles.back().Right() - 4, titles.front().height};
}

std::vector<Rect> Buttons(const Rect& row, const ScreenImage& image) {
    std::vector<Rect> buttons;
    const Rgb background = image.MostCommonColour(row);
    int start = -1;
    // Runs one step past the last column, where no pixel is read and ink stays false, so a run
    // touching the right edge is still closed.
    for (int x = row.x; x <= row.Right(); ++x) {
        bool ink = false;
        for (int y = row.y; x < row.Right() && y < row.Bottom() && !ink; ++y) {
            const Rgb at = image.At(x, y);
            ink = std::abs(at.red - background.red) + std::abs(at.green - background.green) +
                      std::abs(at.blue - background.blue) >
                  kInkDistance;
        }
        if (ink && start < 0)
            start = x;
        if (!ink && start >= 0) {
            if (x - start >= kNarrowestButton)
                buttons.push_back({start, row.y, x - start, row.height});
            start = -1;
        }
    }
    return buttons;
}

OperatorBar FindOperatorBar(const std::vector<Rect>& buttons) {
    OperatorBar bar;
    if (buttons.size() != 2)
        return bar;
    const Rect& stop = buttons.front();
    const Rect& three = buttons.back();
    // With a stop button 24 wide, a second run of 48 to 96 passes.
    if (stop.width < 10 || std::abs(three.width - 3 * stop.width) > stop.width)
        return bar;
    // A run of 74 gives cells of 24, at offsets 24 and 48.
    const int cell = three.width / 3;
    bar.adjudicate = {three.x + cell, three.y, cell, three.height};
    bar.crossTable = {three.x + 2 * cell, three.y, cell, three.height};
    bar.found = true;
    return bar;
}

} // namespace operatorbar
} // namespace desktoptest
