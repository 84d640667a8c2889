/*
 * Turns bitmaps into arrays of 0xRRGGBB words, works on those words, and turns them back into
 * bitmaps. FromBitmap and ToBitmap are the only steps that touch platform bitmaps, and both use
 * 32-bit rows stored top-down, so byte 4 * i belongs to pixel i. Cutting is a copy through Apply,
 * which does the clipping for both. Failure shows as an empty grid or an empty Bitmap, so callers
 * test for that.
 */
#include "app/looks/chessmen/pixelgrid.h"

#include "platform/window/gdiobject.h"

#include <algorithm>

// Red goes in the lowest byte here, the reverse of a grid word: (250, 240, 200) gives 0xC8F0FA,
// while FromColor yields 0xFAF0C8 for it. Convert with FromColor and never mix the two.
Color RgbColor(int red, int green, int blue) {
    return Color(static_cast<unsigned long>(
        std::clamp(red, 0, 255) | std::clamp(green, 0, 255) << 8 | std::clamp(blue, 0, 255) << 16));
}

// The parameters hide the members, so this-> is what picks the clamped sizes; width and height
// must stay declared before pixels.
PixelGrid::PixelGrid(int width, int height, std::uint32_t fill)
    : width(std::max(width, 0)), height(std::max(height, 0)),
      pixels(std::size_t(this->width) * std::size_t(this->height), fill) {}

PixelGrid PixelGrid::FromBitmap(const Bitmap& bitmap) {
    const plat::HBITMAP handle = bitmap.GetHBitmap();
    plat::BITMAP description;
    if (handle == nullptr || !plat::GetObject(handle, &description) || description.bmWidth <= 0 ||
        description.bmHeight <= 0)
        return PixelGrid();
    plat::BITMAPINFOHEADER header;
    header.biWidth = description.bmWidth;
    header.biHeight = -description.bmHeight; // top-down rows
    header.biBitCount = 32;
    header.biSizeImage = std::uint32_t(4 * description.bmWidth * description.bmHeight);
    std::vector<std::uint8_t> bytes(header.biSizeImage);
    // Fewer rows than asked for counts as a failure, so no half-filled grid gets out.
    if (plat::GetDIBits(handle, header, nullptr, bytes.data()) != description.bmHeight)
        return PixelGrid();
    PixelGrid grid(description.bmWidth, description.bmHeight, 0);
    for (std::size_t i = 0; i < grid.pixels.size(); ++i)
        grid.pixels[i] = std::uint32_t(bytes[4 * i]) | std::uint32_t(bytes[4 * i + 1]) << 8 |
                         std::uint32_t(bytes[4 * i + 2]) << 16;
    return grid;
}

Bitmap PixelGrid::ToBitmap() const {
    if (IsEmpty())
        return Bitmap();
    plat::BITMAPINFOHEADER header;
    header.biWidth = width;
    header.biHeight = -height;
    header.biBitCount = 32;
    header.biSizeImage = std::uint32_t(4 * pixels.size());
    std::vector<std::uint8_t> bytes(header.biSizeImage);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Blue comes first in memory; the fourth byte stays 0.
        bytes[4 * i] = std::uint8_t(pixels[i]);
        bytes[4 * i + 1] = std::uint8_t(pixels[i] >> 8);
        bytes[4 * i + 2] = std::uint8_t(pixels[i] >> 16);
    }
    const plat::HBITMAP handle = plat::CreateDIBitmap(header, nullptr, bytes.data(), bytes.size());
    if (handle == nullptr)
        return Bitmap();
    Bitmap bitmap(handle);
    plat::DeleteObject(handle);
    return bitmap;
}

PixelGrid PixelGrid::Cut(int x, int y, int w, int h) const {
    PixelGrid part(w, h, kWhite);
    // The negative offset moves (x, y) to the part's origin: with x = 10, column 0 reads source
    // column 10. The part keeps its full w x h size, and whatever lies outside the source stays
    // white.
    part.Apply(*this, Op::Copy, -x, -y);
    return part;
}

void PixelGrid::Apply(const PixelGrid& source, Op op, int x, int y) {
    const int firstX = std::max(0, x);
    const int firstY = std::max(0, y);
    const int endX = std::min(width, x + source.width);
    const int endY = std::min(height, y + source.height);
    for (int row = firstY; row < endY; ++row)
        for (int column = firstX; column < endX; ++column) {
            const std::uint32_t from = source.At(column - x, row - y);
            std::uint32_t& to = pixels[std::size_t(row) * width + column];
            switch (op) {
            case Op::Copy:
                to = from;
                break;
            case Op::Or:
                to |= from;
                break;
            case Op::And:
                to &= from;
                break;
            case Op::Xor:
                to ^= from;
                break;
            }
        }
}

void PixelGrid::Replace(std::uint32_t from, std::uint32_t to) {
    std::replace(pixels.begin(), pixels.end(), from, to);
}

void PixelGrid::Invert() {
    for (std::uint32_t& pixel : pixels)
        pixel ^= kWhite;
}

PixelGrid PixelGrid::Halved() const {
    // An odd last column or row is dropped: width 5 gives 2.
    PixelGrid half(width / 2, height / 2, 0);
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x) {
            std::uint32_t result = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                // Channels are summed separately, at most 4 * 255 = 1020, so none carries into its
                // neighbour.
                const std::uint32_t sum = (At(2 * x, 2 * y) >> shift & 0xFF) +
                                          (At(2 * x + 1, 2 * y) >> shift & 0xFF) +
                                          (At(2 * x, 2 * y + 1) >> shift & 0xFF) +
                                          (At(2 * x + 1, 2 * y + 1) >> shift & 0xFF);
                result |= (sum / 4) << shift;
            }
            half.Set(x, y, result);
        }
    return half;
}

std::uint32_t PixelGrid::FromColor(const Color& color) {
    return std::uint32_t(color.Get8BitRed()) << 16 | std::uint32_t(color.Get8BitGreen()) << 8 |
           color.Get8BitBlue();
}
