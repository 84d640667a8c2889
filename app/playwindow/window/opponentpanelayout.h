#pragma once
// Where the opponent pane of the play window puts its picture, its four text lines and the
// nation flag for a client size, a border width and the picture's own size. On a narrow pane
// (under 170 pixels) the lines go below the picture and the flag below the lines; on a wider
// one the lines go beside the picture, the flag right of them when it fits and below them
// otherwise. A line is shown only when the pane is more than 10 pixels wider than the line.
#include <array>

namespace OpponentPane {

// The width of the text column beside the picture, and a text line's size.
inline constexpr int kTextColumn = 120;
inline constexpr int kLineHeight = 20;
// Panes narrower than this stack the lines below the picture.
inline constexpr int kStackedBelow = 170;
// The flag's width, and the picture's least side.
inline constexpr int kFlagWidth = 32;
inline constexpr int kMinPictureSide = 10;
// The aspect ratio of a picture not taller than 4 pixels.
inline constexpr double kDefaultAspect = 0.707;

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool shown = true;
};

struct Arrangement {
    Box picture;                // the picture's drawn size at the border
    std::array<Box, 4> lines{}; // the text lines
    Box flag;                   // the nation flag's place (its size is the flag's own)
};

// The arrangement for the client size, the border width and the picture's pixel size.
Arrangement Arrange(int clientWidth, int clientHeight, int border, int pictureWidth,
                    int pictureHeight);

} // namespace OpponentPane
