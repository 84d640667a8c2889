#include "platform/window/imagecodec.h"

#include "platform/window/gdiobject_qt.h"

#include <QImageReader>
#include <QImageWriter>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace plat {

namespace {

// A run-length pair of two bytes paints at most 255 pixels; the bound is kept generous.
constexpr std::int64_t MaxRlePixelsPerByte = 256;
constexpr std::uint32_t BmpRle8 = 1;
constexpr std::uint32_t BmpRle4 = 2;

std::uint32_t Le32(const unsigned char* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

std::uint16_t Le16(const unsigned char* at) {
    return std::uint16_t(at[0] | at[1] << 8);
}

// Whether the pixels a BMP file claims can come from the bytes it holds, so that decoding
// cost follows the file's size rather than the size its header names.
// File header, little-endian: 0 "BM"; 2 u32 file size; 6 u32 reserved; 10 u32 pixel offset.
// Core header (size 12) at 14: u32 size; u16 width; u16 height; u16 planes; u16 bits.
// Info headers (size 40 and up) at 14: u32 size; i32 width; i32 height (negative: top down);
// u16 planes; u16 bits; u32 compression (1 RLE8, 2 RLE4, otherwise uncompressed rows).
// Uncompressed rows are padded to four bytes; the last row may come short.
bool BmpPixelsFitTheFile(const char* path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::int64_t fileBytes = in.tellg();
    unsigned char header[34] = {};
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[0] != 'B' ||
        header[1] != 'M')
        return false;
    const std::int64_t offset = Le32(header + 10);
    const std::uint32_t infoSize = Le32(header + 14);
    std::int64_t width = 0, height = 0, bits = 0;
    std::uint32_t compression = 0;
    if (infoSize == 12) {
        width = Le16(header + 18);
        height = Le16(header + 20);
        bits = Le16(header + 24);
    } else if (infoSize >= 40) {
        width = std::int32_t(Le32(header + 18));
        height = std::int32_t(Le32(header + 22));
        bits = Le16(header + 28);
        compression = Le32(header + 30);
    } else {
        return false;
    }
    width = std::llabs(width);
    height = std::llabs(height);
    const std::int64_t present = offset < fileBytes ? fileBytes - offset : 0;
    if (compression == BmpRle8 || compression == BmpRle4)
        return width * height <= present * MaxRlePixelsPerByte;
    const std::int64_t stride = (width * bits + 31) / 32 * 4;
    // Compared by division: stride times rows overflows for the largest header values.
    return height <= 1 || stride <= present / (height - 1);
}

// Decodes the file in the given format, refusing sizes beyond MaxBitmapPixels before any
// pixel memory is taken.
HBITMAP ReadFile(const char* path, const char* format) {
    if (path == nullptr)
        return nullptr;
    if (std::string_view(format) == "bmp" && !BmpPixelsFitTheFile(path))
        return nullptr;
    QImageReader reader(QString::fromUtf8(path), format);
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead())
        return nullptr;
    QSize size = reader.size();
    if (!size.isValid() || std::int64_t(size.width()) * size.height() > MaxBitmapPixels)
        return nullptr;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return nullptr;
    int depth = image.depth() == 1 ? 1 : image.hasAlphaChannel() ? 32 : 24;
    HBITMAP bitmap = CreateBitmap(image.width(), image.height(), 1, UINT(depth), nullptr);
    if (bitmap == nullptr)
        return nullptr;
    *BitmapImage(bitmap) = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return bitmap;
}

} // namespace

HBITMAP LoadPngFile(const char* path) {
    return ReadFile(path, "png");
}

HBITMAP LoadImageFile(const char* path) {
    return ReadFile(path, "bmp");
}

bool SavePngFile(HBITMAP bitmap, const char* path) {
    const QImage* image = BitmapImage(bitmap);
    if (image == nullptr || path == nullptr)
        return false;
    QImageWriter writer(QString::fromUtf8(path), "png");
    return writer.write(*image);
}

} // namespace plat
