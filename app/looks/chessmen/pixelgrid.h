#pragma once
// PixelGrid: an image as a plain array of 0xRRGGBB words, for the pixel work of piece sets
// (cutting map cells, raster operations between masks and pieces, recolouring, halving). It is
// made from a Bitmap and turned back into one, so sets compose without a drawing context.
#include "framework/draw/bitmap.h"
#include "framework/draw/color.h"

#include <cstdint>
#include <vector>

// A colour of 8-bit red, green and blue (Color's own three-number form takes 16-bit channels).
Color RgbColor(int red, int green, int blue);

class PixelGrid {
public:
    // The raster operations of piece composition, named as the platform's.
    enum class Op { Copy, Or, And, Xor };

    static constexpr std::uint32_t kWhite = 0xFFFFFF;
    static constexpr std::uint32_t kBlack = 0x000000;

    // An empty grid.
    PixelGrid() = default;
    // A grid of the size filled with the colour.
    PixelGrid(int width, int height, std::uint32_t fill);
    // The pixels of the bitmap; an empty grid for an empty or unreadable bitmap.
    static PixelGrid FromBitmap(const Bitmap& bitmap);
    // A new bitmap of the pixels; empty for an empty grid.
    Bitmap ToBitmap() const;

    int Width() const { return width; }
    int Height() const { return height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    void Set(int x, int y, std::uint32_t colour) { pixels[std::size_t(y) * width + x] = colour; }

    // The w x h area at (x, y), clipped to the grid.
    PixelGrid Cut(int x, int y, int w, int h) const;
    // Combines the source onto this grid at (x, y), clipped to both.
    void Apply(const PixelGrid& source, Op op, int x = 0, int y = 0);
    // Every pixel of exactly the colour `from` becomes `to`.
    void Replace(std::uint32_t from, std::uint32_t to);
    // Every pixel inverted (XOR with white).
    void Invert();
    // Half the size; each pixel the rounded-down average of the 2 x 2 block it stands for.
    PixelGrid Halved() const;

    // The pixel word of a colour.
    static std::uint32_t FromColor(const Color& color);

private:
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};
