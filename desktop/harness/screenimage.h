#pragma once
// ScreenImage: a picture of the X display's root window, as a user sees the screen, read by the
// harness itself (screencapture.h); pixel look-ups, colour regions and differences for the checks
// of the desktop tests, and saving as PNG (ImageMagick's convert) for people to look at.
#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A rectangle of screen pixels; an empty one has no width or height.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool Contains(int px, int py) const {
        return px >= x && px < Right() && py >= y && py < Bottom();
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A run of rows or columns: where it starts and how many it spans.
struct Span {
    int start = 0;
    int length = 0;
    int Middle() const { return start + length / 2; }
};

class ScreenImage {
public:
    ScreenImage() = default;
    // The root window now; an empty image when it could not be read.
    static ScreenImage CaptureRoot();
    // Reads a binary PPM picture of 8 bits a channel; an empty image for anything else.
    static ScreenImage FromPpm(const std::string& bytes);
    // The picture of the pixels (0x00RRGGBB, row by row); an empty image when their number is
    // not width times height.
    static ScreenImage FromPixels(int width, int height, std::vector<std::uint32_t> pixels);

    bool Empty() const { return width_ == 0; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    Rect Bounds() const { return {0, 0, width_, height_}; }
    // The pixel; black outside the image.
    Rgb At(int x, int y) const;
    // Writes the picture as PNG; false when it could not.
    bool SavePng(const std::string& path) const;

    // How many pixels of the area are within the tolerance of the colour (each channel).
    int CountColour(const Rect& area, Rgb colour, int tolerance = 0) const;
    // The smallest rectangle around the pixels of the area within the tolerance of the colour;
    // empty without any.
    Rect FindColour(const Rect& area, Rgb colour, int tolerance = 0) const;
    // How many different colours the area holds, at most `limit` counted.
    int CountColours(const Rect& area, int limit = 64) const;
    // The colour most pixels of the area have.
    Rgb MostCommonColour(const Rect& area) const;
    // The smallest rectangle around the pixels of the area that differ from the other picture.
    Rect DifferenceFrom(const ScreenImage& other, const Rect& area) const;
    // The runs of columns (horizontal) or rows of the area holding a dark pixel (text ink: no
    // channel above `darkest`); runs closer than `join` pixels become one.
    std::vector<Span> DarkSpans(const Rect& area, bool horizontal, int join,
                                int darkest = 96) const;

private:
    Rect Clip(const Rect& area) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_; // 0x00RRGGBB
};

} // namespace desktop
