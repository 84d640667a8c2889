/*
 * Computes the opponent pane's rectangles from plain numbers, with no window involved. The picture
 * is sized first, because the lines and the flag are then placed from its drawn width or height; a
 * change in PictureBox therefore moves the rest.
 */
#include "app/playwindow/window/opponentpanelayout.h"

#include <algorithm>

namespace OpponentPane {

namespace {

// The picture's drawn size: its aspect kept, within the room left by the borders and (on a
// wide pane) the text column, never below 10 by 10.
Box PictureBox(int clientWidth, int clientHeight, int border, int pictureWidth, int pictureHeight) {
    // The height test also keeps a zero height out of the division.
    const double aspect =
        pictureHeight > 4 ? static_cast<double>(pictureWidth) / pictureHeight : kDefaultAspect;
    int roomWidth = clientWidth - 3 * border;
    if (clientWidth > kStackedBelow)
        roomWidth -= kTextColumn;
    const int roomHeight = clientHeight - 2 * border;
    // Fits the width first, then the height if that overflows: a 300 by 200 client with border 5
    // leaves 165 by 190, so a 100 by 200 picture goes from 165 by 330 to 95 by 190.
    int width = roomWidth;
    int height = static_cast<int>(width / aspect);
    if (height > roomHeight) {
        height = roomHeight;
        width = static_cast<int>(height * aspect);
    }
    return {border, border, std::max(width, kMinPictureSide), std::max(height, kMinPictureSide),
            true};
}

} // namespace

Arrangement Arrange(int clientWidth, int clientHeight, int border, int pictureWidth,
                    int pictureHeight) {
    Arrangement result;
    result.picture = PictureBox(clientWidth, clientHeight, border, pictureWidth, pictureHeight);
    const int ph = result.picture.height;
    const int panel = result.picture.width + 2 * border;
    const bool below = clientWidth < kStackedBelow;
    for (int i = 0; i < 4; ++i) {
        Box& line = result.lines[static_cast<std::size_t>(i)];
        line.width = kTextColumn;
        line.height = kLineHeight;
        line.x = below ? border : panel;
        line.y =
            below ? ph + kLineHeight * i + (i + 2) * border : kLineHeight * i + (i + 1) * border;
        line.shown = clientWidth > kTextColumn + 10;
    }
    if (below) {
        // With a picture height of 100 and border 5 the lines start at 110, 135, 160 and 185, so
        // the last ends at 205, where the flag begins.
        result.flag = {border, ph + 5 * border + 80, kFlagWidth, 0, true};
    } else if (panel + kTextColumn + 2 * border + kFlagWidth < clientWidth) {
        result.flag = {border + panel + kTextColumn, result.lines[1].y, kFlagWidth, 0, true};
    } else {
        result.flag = {panel, 5 * border + 80, kFlagWidth, 0, true};
    }
    return result;
}

} // namespace OpponentPane
