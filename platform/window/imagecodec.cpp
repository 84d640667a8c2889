#include "platform/window/imagecodec.h"

#include "platform/window/gdiobject_qt.h"
#include "platform/window/plainpng.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

namespace {

// A run-length pair of two bytes paints at most 255 pixels; the bound is kept generous.
constexpr std::int64_t MaxRlePixelsPerByte = 256;
constexpr std::uint32_t BmpRle8 = 1;
constexpr std::uint32_t BmpRle4 = 2;
// Deflate expands a byte into at most 1032 (a 258-byte match coded in two bits).
constexpr std::int64_t MaxDeflateBytesPerByte = 1032;
constexpr unsigned char PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t Le32(const unsigned char* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

std::uint16_t Le16(const unsigned char* at) {
    return std::uint16_t(at[0] | at[1] << 8);
}

std::uint32_t Be32(const unsigned char* at) {
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 |
           std::uint32_t(at[3]);
}

// The file's size and its first bytes (zeros where it is shorter); false when it does not open.
template <std::size_t N>
bool ReadStart(const char* path, unsigned char (&start)[N], std::int64_t& fileBytes) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    fileBytes = in.tellg();
    in.seekg(0);
    in.read(reinterpret_cast<char*>(start), N);
    return true;
}

bool KnownBmpDepth(std::int64_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Whether uncompressed rows fit the bytes present: every row but the last with its padding to
// four bytes, the last at least up to its last pixel. Compared by division: stride times rows
// overflows for the largest header values.
bool BmpRowsFit(std::int64_t width, std::int64_t height, std::int64_t bits, std::int64_t present) {
    if (width == 0 || height == 0)
        return true;
    const std::int64_t stride = (width * bits + 31) / 32 * 4;
    const std::int64_t lastRow = (width * bits + 7) / 8;
    if (lastRow > present)
        return false;
    return height == 1 || stride <= (present - lastRow) / (height - 1);
}

// Whether the pixels a BMP file claims can come from the bytes it holds, so that decoding
// cost follows the file's size rather than the size its header names.
// File header, little-endian: 0 "BM"; 2 u32 file size; 6 u32 reserved; 10 u32 pixel offset.
// Core header (size 12) at 14: u32 size; u16 width; u16 height; u16 planes; u16 bits.
// Info headers (size 40 and up) at 14: u32 size; i32 width; i32 height (negative: top down);
// u16 planes; u16 bits; u32 compression (1 RLE8, 2 RLE4, otherwise uncompressed rows).
ImageFault CheckBmpSize(const char* path) {
    unsigned char header[34] = {};
    std::int64_t fileBytes = 0;
    if (!ReadStart(path, header, fileBytes) || fileBytes < std::int64_t(sizeof header) ||
        header[0] != 'B' || header[1] != 'M')
        return ImageFault::CannotRead;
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
        return ImageFault::Damaged;
    }
    if (!KnownBmpDepth(bits))
        return ImageFault::Damaged;
    width = std::llabs(width);
    height = std::llabs(height);
    const std::int64_t present = offset < fileBytes ? fileBytes - offset : 0;
    const bool fits = compression == BmpRle8 || compression == BmpRle4
                          ? width * height <= present * MaxRlePixelsPerByte
                          : BmpRowsFit(width, height, bits, present);
    return fits ? ImageFault::None : ImageFault::LargerThanItsBytes;
}

// Bits of a pixel of a PNG colour type at the bit depth; 0 for an unknown type.
std::int64_t PngPixelBits(unsigned char depth, unsigned char colourType) {
    switch (colourType) {
    case 0: // grey
    case 3: // palette
        return depth;
    case 2: // red, green, blue
        return 3 * depth;
    case 4: // grey, alpha
        return 2 * depth;
    case 6: // red, green, blue, alpha
        return 4 * depth;
    default:
        return 0;
    }
}

// Whether the pixels a PNG file claims can come from the bytes it holds: its compressed data
// inflates at most MaxDeflateBytesPerByte times.
// Signature (8 bytes), then the IHDR chunk: u32 length (13), "IHDR", u32 width, u32 height
// (both big-endian), u8 bit depth, u8 colour type.
ImageFault CheckPngSize(const char* path) {
    unsigned char header[26] = {};
    std::int64_t fileBytes = 0;
    if (!ReadStart(path, header, fileBytes) || fileBytes < std::int64_t(sizeof header) ||
        !std::equal(std::begin(PngSignature), std::end(PngSignature), header) ||
        std::string_view(reinterpret_cast<const char*>(header + 12), 4) != "IHDR")
        return ImageFault::CannotRead;
    const std::int64_t width = Be32(header + 16);
    const std::int64_t height = Be32(header + 20);
    const std::int64_t bits = PngPixelBits(header[24], header[25]);
    if (bits == 0)
        return ImageFault::Damaged;
    if (width == 0 || height == 0)
        return ImageFault::None;
    // Compared by division: width times height overflows for the largest header values.
    const std::int64_t limit = fileBytes * MaxDeflateBytesPerByte * 8 / bits;
    return width <= limit / height ? ImageFault::None : ImageFault::LargerThanItsBytes;
}

HBITMAP Refuse(ImageFault reason, ImageFault* fault) {
    if (fault != nullptr)
        *fault = reason;
    return nullptr;
}

// The decoded pixels become the bitmap's: no second image is made and filled first.
HBITMAP Adopt(QImage image, int depth, ImageFault* fault) {
    HBITMAP bitmap = NewImageBitmap(std::move(image), depth);
    if (bitmap == nullptr)
        return Refuse(ImageFault::LargerThanCap, fault);
    if (fault != nullptr)
        *fault = ImageFault::None;
    return bitmap;
}

// The whole file; empty when it cannot be read.
QByteArray FileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The PNG chunks behind the signature: each one's offset and length, with false when one
// claims more bytes than follow it (the decoders would take memory for the claim before they
// found the file cut).
bool PngChunks(const QByteArray& bytes, std::vector<std::pair<qsizetype, qsizetype>>& chunks) {
    constexpr qsizetype kSignature = 8;
    constexpr std::uint64_t kChunkFrame = 12; // length, type, sum
    qsizetype at = kSignature;
    while (at < bytes.size()) {
        const std::uint64_t left = std::uint64_t(bytes.size() - at);
        if (left < kChunkFrame)
            return false;
        const auto byte = [&](qsizetype k) {
            return std::uint64_t(static_cast<unsigned char>(bytes[at + k]));
        };
        const std::uint64_t length = (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
        if (length > left - kChunkFrame)
            return false;
        chunks.emplace_back(at, static_cast<qsizetype>(length + kChunkFrame));
        at += static_cast<qsizetype>(length + kChunkFrame);
    }
    return true;
}

// The PNG's bytes without its text chunks (tEXt, zTXt, iTXt), whose compressed texts may
// inflate to gigabytes and which the program never uses; the chunks are taken whole, so their
// sums stay right.
QByteArray WithoutTexts(const QByteArray& bytes,
                        const std::vector<std::pair<qsizetype, qsizetype>>& chunks) {
    QByteArray kept = bytes.left(8);
    for (const auto& [at, length] : chunks) {
        const QByteArray type = bytes.mid(at + 4, 4);
        if (type != "tEXt" && type != "zTXt" && type != "iTXt")
            kept.append(bytes.constData() + at, length);
    }
    return kept;
}

// Decodes the file in the given format, refusing sizes beyond what its bytes can describe
// and beyond MaxBitmapPixels before any pixel memory is taken.
HBITMAP ReadFile(const char* path, const char* format, ImageFault* fault) {
    if (path == nullptr)
        return Refuse(ImageFault::CannotRead, fault);
    const bool png = std::string_view(format) == "png";
    const ImageFault size = png ? CheckPngSize(path) : CheckBmpSize(path);
    if (size != ImageFault::None)
        return Refuse(size, fault);
    QByteArray pngBytes;
    if (png) {
        pngBytes = FileBytes(path);
        std::vector<std::pair<qsizetype, qsizetype>> chunks;
        if (!PngChunks(pngBytes, chunks))
            return Refuse(ImageFault::Damaged, fault);
        pngBytes = WithoutTexts(pngBytes, chunks);
        PlainPngPicture plain;
        switch (ReadPlainPng(path, MaxBitmapPixels, plain)) {
        case PlainPngResult::Decoded:
            return Adopt(std::move(plain.pixels), plain.alpha ? 32 : 24, fault);
        case PlainPngResult::Damaged:
            return Refuse(ImageFault::Damaged, fault);
        case PlainPngResult::NotPlain:
            break;
        }
    }
    // The format is the caller's, and Qt reads PNG and BMP itself: without the automatic
    // detection the reader asks no format plug-in, so none is loaded for these files.
    QBuffer pngBuffer;
    QImageReader reader;
    if (png) {
        pngBuffer.setBuffer(&pngBytes);
        pngBuffer.open(QIODevice::ReadOnly);
        reader.setDevice(&pngBuffer);
        reader.setFormat(format);
    } else {
        reader.setFileName(QString::fromUtf8(path));
        reader.setFormat(format);
    }
    reader.setDecideFormatFromContent(false);
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead())
        return Refuse(ImageFault::Damaged, fault);
    QSize dimensions = reader.size();
    if (!dimensions.isValid())
        return Refuse(ImageFault::Damaged, fault);
    if (std::int64_t(dimensions.width()) * dimensions.height() > MaxBitmapPixels)
        return Refuse(ImageFault::LargerThanCap, fault);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return Refuse(ImageFault::Damaged, fault);
    const int depth = image.depth() == 1 ? 1 : image.hasAlphaChannel() ? 32 : 24;
    return Adopt(std::move(image), depth, fault);
}

} // namespace

HBITMAP LoadPngFile(const char* path, ImageFault* fault) {
    return ReadFile(path, "png", fault);
}

HBITMAP LoadImageFile(const char* path, ImageFault* fault) {
    return ReadFile(path, "bmp", fault);
}

// PNG: width and height big-endian at bytes 16 and 20 (the IHDR chunk). BMP: at bytes 18 and
// 20 (16-bit, core header) or 18 and 22 (32-bit, the height negative for top-down rows). Other
// formats: the platform's reader, which reads their header alone for the size.
bool ReadImageFileSize(const char* path, int& width, int& height) {
    if (path == nullptr)
        return false;
    unsigned char header[26] = {};
    std::int64_t fileBytes = 0;
    if (!ReadStart(path, header, fileBytes))
        return false;
    std::int64_t w = 0;
    std::int64_t h = 0;
    if (fileBytes >= std::int64_t(sizeof header) &&
        std::equal(std::begin(PngSignature), std::end(PngSignature), header)) {
        if (std::string_view(reinterpret_cast<const char*>(header + 12), 4) != "IHDR")
            return false;
        w = Be32(header + 16);
        h = Be32(header + 20);
    } else if (fileBytes >= std::int64_t(sizeof header) && header[0] == 'B' && header[1] == 'M') {
        const std::uint32_t infoSize = Le32(header + 14);
        if (infoSize == 12) {
            w = Le16(header + 18);
            h = Le16(header + 20);
        } else if (infoSize >= 40) {
            w = std::llabs(std::int32_t(Le32(header + 18)));
            h = std::llabs(std::int32_t(Le32(header + 22)));
        }
    } else {
        const QSize size = QImageReader(QString::fromUtf8(path)).size();
        w = size.width();
        h = size.height();
    }
    if (w <= 0 || h <= 0 || w > MaxBitmapPixels / h)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool SavePngFile(HBITMAP bitmap, const char* path) {
    const QImage* image = BitmapImage(bitmap);
    if (image == nullptr || path == nullptr)
        return false;
    QImageWriter writer(QString::fromUtf8(path), "png");
    return writer.write(*image);
}

} // namespace plat
