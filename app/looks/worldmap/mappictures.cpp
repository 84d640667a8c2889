/*
 * Paints small map pictures in memory and converts between pixel arrays and platform bitmaps. A
 * picture starts as a magenta square, takes filled disks and rectangles painted one over another,
 * and ends in WriteMapPixels, so the order of the fill calls decides what stays on top.
 * ReadMapPixels goes the other way and yields the same 0x00RRGGBB layout with rows top down.
 */
#include "app/looks/worldmap/mappictures.h"

#include "platform/window/gdiobject.h"

#include <cmath>

namespace {

constexpr std::uint32_t kMagentaPixel = 0xFF00FF;

MapPixels BlankPicture(std::int32_t size) {
    MapPixels picture;
    picture.width = picture.height = size;
    picture.pixels.assign(std::size_t(size) * size, kMagentaPixel);
    return picture;
}

// Tests pixel centres, hence the 0.5. A disk of radius 21 around 22 in a 44 pixel picture leaves
// column 0 magenta, as its centre lies 21.5 away, and starts at column 1, 20.5 away. Parts beyond
// the picture are cut off.
void FillPictureDisk(MapPixels& picture, double cx, double cy, double radius,
                     std::uint32_t colour) {
    for (std::int32_t y = 0; y < picture.height; ++y)
        for (std::int32_t x = 0; x < picture.width; ++x)
            if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <=
                radius * radius)
                picture.At(x, y) = colour;
}

// The right and lower edges are exclusive: x from 2 to 22 paints columns 2 to 21.
void FillPictureRect(MapPixels& picture, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                     std::int32_t y2, std::uint32_t colour) {
    for (std::int32_t y = std::max(y1, 0); y < std::min(y2, picture.height); ++y)
        for (std::int32_t x = std::max(x1, 0); x < std::min(x2, picture.width); ++x)
            picture.At(x, y) = colour;
}

// A thick line from the centre towards the angle (0 north, clockwise), with a head.
void DrawPictureArrow(MapPixels& picture, double angle, std::uint32_t colour) {
    const double c = picture.width / 2.0;
    const double dx = std::sin(angle);
    const double dy = -std::cos(angle);
    // Steps of a quarter and half pixel are finer than the grid, so a slanted shaft gets no holes.
    // The side offset runs along (-dy, dx), at right angles to the shaft.
    for (double t = -12; t <= 12; t += 0.25)
        for (double side = -1.5; side <= 1.5; side += 0.5) {
            const std::int32_t x = std::int32_t(c + dx * t - dy * side);
            const std::int32_t y = std::int32_t(c + dy * t + dx * side);
            if (x >= 0 && y >= 0 && x < picture.width && y < picture.height)
                picture.At(x, y) = colour;
        }
    // The head at the downwind end: the wind blows from the sector towards the centre.
    FillPictureDisk(picture, c - dx * 11, c - dy * 11, 4, colour);
}

} // namespace

MapPixels ReadMapPixels(const Bitmap& bitmap) {
    MapPixels result;
    const plat::HBITMAP handle = bitmap.GetHBitmap();
    plat::BITMAP description;
    if (handle == nullptr || !plat::GetObject(handle, &description) || description.bmWidth <= 0 ||
        description.bmHeight <= 0)
        return result;
    plat::BITMAPINFOHEADER header;
    header.biWidth = description.bmWidth;
    // A negative height asks for rows top down, the order MapPixels keeps.
    header.biHeight = -description.bmHeight;
    header.biBitCount = 32;
    header.biSizeImage = std::uint32_t(4 * description.bmWidth * description.bmHeight);
    std::vector<std::uint8_t> bytes(header.biSizeImage);
    // Fewer rows than the full height count as failure, and the result is still empty at this
    // point.
    if (plat::GetDIBits(handle, header, nullptr, bytes.data()) != description.bmHeight)
        return result;
    result.width = description.bmWidth;
    result.height = description.bmHeight;
    result.pixels.resize(std::size_t(result.width) * result.height);
    // The bytes come as blue, green, red and a fourth that is dropped: 0x10, 0x20, 0x30 become
    // 0x302010.
    for (std::size_t i = 0; i < result.pixels.size(); ++i)
        result.pixels[i] = std::uint32_t(bytes[4 * i]) | std::uint32_t(bytes[4 * i + 1]) << 8 |
                           std::uint32_t(bytes[4 * i + 2]) << 16;
    return result;
}

Bitmap WriteMapPixels(const MapPixels& picture) {
    if (picture.pixels.empty())
        return Bitmap();
    plat::BITMAPINFOHEADER header;
    header.biWidth = picture.width;
    header.biHeight = -picture.height;
    header.biBitCount = 32;
    header.biSizeImage = std::uint32_t(4 * picture.pixels.size());
    std::vector<std::uint8_t> bytes(header.biSizeImage);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        bytes[4 * i] = std::uint8_t(picture.pixels[i]);
        bytes[4 * i + 1] = std::uint8_t(picture.pixels[i] >> 8);
        bytes[4 * i + 2] = std::uint8_t(picture.pixels[i] >> 16);
    }
    const plat::HBITMAP handle = plat::CreateDIBitmap(header, nullptr, bytes.data(), bytes.size());
    if (handle == nullptr)
        return Bitmap();
    Bitmap bitmap(handle);
    // The handle made above is released here, after the Bitmap has been built from it.
    plat::DeleteObject(handle);
    return bitmap;
}

Bitmap MakeMoonPicture() {
    MapPixels moon = BlankPicture(44);
    FillPictureDisk(moon, 22, 22, 21, 0xD8D8D0);
    FillPictureDisk(moon, 15, 16, 4, 0xB0B0A8);
    FillPictureDisk(moon, 27, 27, 6, 0xB4B4AC);
    FillPictureDisk(moon, 28, 13, 3, 0xBCBCB4);
    return WriteMapPixels(moon);
}

Bitmap MakeSpacecraftPicture(int craft) {
    MapPixels picture = BlankPicture(24);
    const std::uint32_t body = craft == 0 ? 0xE0E0E0 : craft == 1 ? 0xFFFFFF : 0xC8C8A0;
    const std::uint32_t panels = craft == 2 ? 0x3050A0 : 0x2040C0;
    // Panels first, then the body over their middle, leaving six columns of panel on either side,
    // then the dark stripe.
    FillPictureRect(picture, 2, 9, 22, 15, panels);
    FillPictureRect(picture, 8, 4, 16, 20, body);
    FillPictureRect(picture, 11, 2, 13, 22, 0x404040);
    return WriteMapPixels(picture);
}

Bitmap GetWeatherIconBitmap(std::int32_t symbol) {
    MapPixels icon = BlankPicture(32);
    if (symbol >= 1 && symbol <= 46) {
        const bool night = symbol > 23;
        // Night codes fold onto the day codes: 38 becomes 15, which passes all three thresholds
        // below and gets both clouds and the rain.
        const std::int32_t sky = night ? symbol - 23 : symbol;
        FillPictureDisk(icon, 12, 12, 8, night ? 0xE8E8C0 : 0xFFD800);
        if (sky > 3)
            FillPictureDisk(icon, 19, 18, 8, 0xB8B8C0);
        if (sky > 8)
            FillPictureDisk(icon, 12, 20, 7, 0x9898A0);
        if (sky > 14)
            for (std::int32_t x = 8; x < 26; x += 5)
                FillPictureRect(icon, x, 27, x + 2, 31, 0x2050E0);
    } else if (symbol == 58) {
        // Tested before the wind range, which also contains 58. The magenta disk punches a
        // transparent hole, leaving a ring.
        FillPictureDisk(icon, 16, 16, 10, 0x404040);
        FillPictureDisk(icon, 16, 16, 7, kMagentaPixel);
    } else if (symbol >= 49 && symbol <= 84) {
        const bool strong = symbol >= 67;
        // Strong codes shift down by 18 onto the plain ones: 71 becomes 53, sector 4, and at 22.5
        // degrees a sector that is 90 degrees.
        const std::int32_t sector = (strong ? symbol - 18 : symbol) - 49;
        DrawPictureArrow(icon, sector * 3.141592653589793 / 8, strong ? 0xC00000 : 0x303030);
    }
    // A symbol outside the ranges, such as 47, gives an entirely magenta picture.
    return WriteMapPixels(icon);
}
