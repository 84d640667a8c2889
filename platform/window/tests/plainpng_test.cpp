// The PNG reader's two ways (the direct one for plain pictures, the general one for the other
// kinds), seen through the image codec: the same pixels from either way, the alpha a bitmap's
// rows give back, and damage refused.
#include "platform/window/gdiobject.h"
#include "platform/window/imagecodec.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace plat {
namespace {

using Bytes = std::vector<unsigned char>;

// One kind of PNG file, written by libpng itself so that every kind can be made.
struct PngKind {
    const char* name;
    int colorType;
    int bitDepth;
    bool interlaced;
    bool colourKey; // a tRNS chunk
    bool plain;     // read the direct way
    int depth;      // the bitmap's depth, as the general reader has always given it
};

using ardenix_testing::operator<<;

constexpr int kWidth = 23;
constexpr int kHeight = 9;

// A picture with a different value in every channel of every pixel, so that a swapped
// channel, a lost row or a wrong alpha shows.
Bytes SampleRows(const PngKind& kind) {
    const int channels = kind.colorType == PNG_COLOR_TYPE_RGB          ? 3
                         : kind.colorType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                         : kind.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                       : 1;
    const int sampleBytes = kind.bitDepth == 16 ? 2 : 1;
    const int rowBytes =
        kind.bitDepth < 8 ? (kWidth * kind.bitDepth + 7) / 8 : kWidth * channels * sampleBytes;
    Bytes rows(std::size_t(rowBytes) * kHeight);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<unsigned char>(i * 37 + i / 7);
    // Alpha opaque, clear or half, the half only over full or empty channels: a bitmap keeps
    // premultiplied pixels, and these come back from it unchanged.
    if (kind.colorType == PNG_COLOR_TYPE_RGB_ALPHA)
        for (std::size_t pixel = 0; pixel + 3 < rows.size(); pixel += 4) {
            const int alpha = int(pixel / 4 % 3);
            rows[pixel + 3] = alpha == 0 ? 255 : alpha == 1 ? 0 : 128;
            if (alpha != 0)
                for (int channel = 0; channel < 3; ++channel)
                    rows[pixel + channel] = rows[pixel + channel] & 1 ? 255 : 0;
        }
    if (kind.colorType == PNG_COLOR_TYPE_PALETTE && kind.bitDepth == 8)
        for (unsigned char& index : rows)
            index %= 16;
    return rows;
}

void WritePng(const std::string& path, const PngKind& kind, bool interlaced) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    ASSERT_EQ(setjmp(png_jmpbuf(png)), 0);
    png_init_io(png, file);
    png_set_IHDR(png, info, kWidth, kHeight, kind.bitDepth, kind.colorType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i)
        palette[i] = {png_byte(i * 16), png_byte(255 - i * 9), png_byte(i * 5)};
    if (kind.colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, palette, 16);
    if (kind.colourKey) {
        png_color_16 key{};
        key.red = 37;
        key.green = 74;
        key.blue = 111;
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    Bytes rows = SampleRows(kind);
    const std::size_t rowBytes = rows.size() / kHeight;
    std::vector<png_bytep> pointers;
    for (int y = 0; y < kHeight; ++y)
        pointers.push_back(rows.data() + y * rowBytes);
    if (interlaced)
        png_set_interlace_handling(png);
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A chunk's length, from the length field at the offset.
std::size_t ChunkLength(const Bytes& file, std::size_t at) {
    return std::size_t(file[at]) << 24 | std::size_t(file[at + 1]) << 16 |
           std::size_t(file[at + 2]) << 8 | file[at + 3];
}

// The offset of the first IDAT chunk's length field; 0 when there is none.
std::size_t FirstIdat(const Bytes& file) {
    for (std::size_t at = 8; at + 8 <= file.size(); at += 12 + ChunkLength(file, at))
        if (std::string(file.begin() + long(at) + 4, file.begin() + long(at) + 8) == "IDAT")
            return at;
    return 0;
}

void StoreChunkCrc(Bytes& file, std::size_t at) {
    const std::size_t length = ChunkLength(file, at);
    const uLong crc = crc32(0, file.data() + at + 4, uInt(length + 4));
    for (int i = 0; i < 4; ++i)
        file[at + 8 + length + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
}

// The same pixels as the general reader: each picture is also written interlaced, which only
// the general reader reads, and both give the bitmap the same pixels and depth.
Bytes BitmapPixels(HBITMAP bitmap) {
    Bytes pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const COLORREF colour = GetBitmapPixel(bitmap, x, y);
            for (int shift = 0; shift < 32; shift += 8)
                pixels.push_back(static_cast<unsigned char>(colour >> shift));
        }
    return pixels;
}

class PngFileTest : public ::testing::Test {
protected:
    std::string Path(const char* name) const {
        return (std::filesystem::temp_directory_path() /
                ("plainpng_test-" + std::to_string(::getpid()) + "-" + name + ".png"))
            .string();
    }
    void TearDown() override {
        for (const std::string& path : written_)
            std::remove(path.c_str());
    }
    std::string Write(const PngKind& kind, bool interlaced, const char* name) {
        const std::string path = Path(name);
        WritePng(path, kind, interlaced);
        written_.push_back(path);
        return path;
    }
    std::vector<std::string> written_;
};

class PngKindTest : public PngFileTest, public ::testing::WithParamInterface<PngKind> {};

TEST_P(PngKindTest, EveryKindLoadsAsTheGeneralReaderGivesIt) {
    const PngKind kind = GetParam();
    HBITMAP loaded = LoadPngFile(Write(kind, kind.interlaced, "kind").c_str());
    HBITMAP general = LoadPngFile(Write(kind, true, "interlaced").c_str());
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(general, nullptr);
    BITMAP description;
    ASSERT_TRUE(GetObject(loaded, &description));
    EXPECT_EQ(description.bmWidth, kWidth);
    EXPECT_EQ(description.bmHeight, kHeight);
    EXPECT_EQ(description.bmBitsPixel, kind.depth);
    EXPECT_EQ(BitmapPixels(loaded), BitmapPixels(general));
    DeleteObject(general);
    DeleteObject(loaded);
}

// Which way a file took shows in the one thing only the direct way leaves out: the Adler-32
// sum of the decompressed pixels, made wrong here while every chunk's CRC stays right.
TEST_P(PngKindTest, OnlyPlainPicturesAreReadTheDirectWay) {
    const PngKind kind = GetParam();
    const std::string path = Write(kind, kind.interlaced, "adler");
    HBITMAP good = LoadPngFile(path.c_str());
    ASSERT_NE(good, nullptr);
    Bytes file = ReadBytes(path);
    const std::size_t idat = FirstIdat(file);
    ASSERT_GT(idat, 0u);
    file[idat + 8 + ChunkLength(file, idat) - 1] ^= 0x01; // the stream ends with its sum
    StoreChunkCrc(file, idat);
    WriteBytes(path, file);
    HBITMAP wrongSum = LoadPngFile(path.c_str());
    EXPECT_EQ(wrongSum != nullptr, kind.plain);
    if (wrongSum != nullptr)
        EXPECT_EQ(BitmapPixels(wrongSum), BitmapPixels(good));
    DeleteObject(wrongSum);
    DeleteObject(good);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PngKindTest,
    ::testing::Values(PngKind{"Rgb8", PNG_COLOR_TYPE_RGB, 8, false, false, true, 24},
                      PngKind{"Rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, true, 32},
                      PngKind{"Rgb8Interlaced", PNG_COLOR_TYPE_RGB, 8, true, false, false, 24},
                      PngKind{"Rgb8ColourKey", PNG_COLOR_TYPE_RGB, 8, false, true, false, 32},
                      PngKind{"Rgb16", PNG_COLOR_TYPE_RGB, 16, false, false, false, 24},
                      PngKind{"Palette8", PNG_COLOR_TYPE_PALETTE, 8, false, false, false, 24},
                      PngKind{"Gray8", PNG_COLOR_TYPE_GRAY, 8, false, false, false, 24},
                      PngKind{"GrayAlpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false, false, 32},
                      PngKind{"Gray1", PNG_COLOR_TYPE_GRAY, 1, false, false, false, 1}),
    [](const ::testing::TestParamInfo<PngKind>& info) { return std::string(info.param.name); });

// The rows a DIB read of a loaded picture gives, top-down, in the depth (24 or 32 bits).
Bytes DibRows(HBITMAP bitmap, int depth) {
    BITMAPINFOHEADER header;
    header.biWidth = kWidth;
    header.biHeight = -kHeight;
    header.biBitCount = WORD(depth);
    Bytes rows(std::size_t(DIBRowBytes(kWidth, depth)) * kHeight, 0x5A);
    header.biSizeImage = std::uint32_t(rows.size());
    EXPECT_EQ(GetDIBits(bitmap, header, nullptr, rows.data()), kHeight);
    return rows;
}

// A picture with alpha, read either way, gives each pixel's alpha back in a 32-bit read (what
// a texture keeps), and its colours alone in a 24-bit one; a clear pixel's colour is lost (the
// bitmap keeps its pixels premultiplied). A picture without alpha keeps 0 in that fourth byte.
TEST_F(PngFileTest, APictureWithAlphaGivesItsAlphaBackInA32BitRead) {
    const PngKind rgba{"Rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, true, 32};
    const Bytes sample = SampleRows(rgba);
    for (const bool interlaced : {false, true}) {
        HBITMAP picture = LoadPngFile(Write(rgba, interlaced, "alpha").c_str());
        ASSERT_NE(picture, nullptr);
        const Bytes rows32 = DibRows(picture, 32);
        const Bytes rows24 = DibRows(picture, 24);
        const std::size_t stride24 = std::size_t(DIBRowBytes(kWidth, 24));
        for (std::size_t pixel = 0; pixel < std::size_t(kWidth) * kHeight; ++pixel) {
            const unsigned char* in = sample.data() + 4 * pixel;
            Bytes want = {in[2], in[1], in[0], in[3]};
            if (in[3] == 0)
                want = {0, 0, 0, 0}; // a clear pixel's colour is not kept
            const std::size_t at24 = pixel / kWidth * stride24 + pixel % kWidth * 3;
            EXPECT_EQ(Bytes(rows32.begin() + long(4 * pixel), rows32.begin() + long(4 * pixel + 4)),
                      want)
                << "pixel " << pixel << (interlaced ? ", interlaced" : "");
            EXPECT_EQ(Bytes(rows24.begin() + long(at24), rows24.begin() + long(at24 + 3)),
                      Bytes(want.begin(), want.begin() + 3))
                << "pixel " << pixel << (interlaced ? ", interlaced" : "");
        }
        DeleteObject(picture);
    }
    const PngKind rgb{"Rgb8", PNG_COLOR_TYPE_RGB, 8, false, false, true, 24};
    HBITMAP opaque = LoadPngFile(Write(rgb, false, "opaque").c_str());
    ASSERT_NE(opaque, nullptr);
    const Bytes rows = DibRows(opaque, 32);
    const Bytes opaqueSample = SampleRows(rgb);
    EXPECT_EQ((Bytes{rows[0], rows[1], rows[2], rows[3]}),
              (Bytes{opaqueSample[2], opaqueSample[1], opaqueSample[0], 0}));
    for (std::size_t at = 3; at < rows.size(); at += 4)
        EXPECT_EQ(rows[at], 0) << "pixel " << at / 4;
    DeleteObject(opaque);
}

// A plain picture damaged in its pixels is refused, whichever part is hit: a chunk whose CRC
// no longer holds, a file cut short, a compressed stream no longer valid.
TEST_F(PngFileTest, ADamagedPlainPictureIsRefused) {
    const PngKind rgb{"Rgb8", PNG_COLOR_TYPE_RGB, 8, false, false, true, 24};
    const std::string path = Write(rgb, false, "damaged");
    const Bytes good = ReadBytes(path);
    const std::size_t idat = FirstIdat(good);
    ASSERT_GT(idat, 0u);
    const std::size_t data = idat + 8;
    const std::size_t length = ChunkLength(good, idat);

    Bytes badCrc = good;
    badCrc[data + length / 2] ^= 0x40;
    const Bytes truncated(good.begin(), good.begin() + long(data + length / 2));
    Bytes badStream = good;
    badStream[data + 1] ^= 0xff; // the zlib header's own check no longer holds
    StoreChunkCrc(badStream, idat);
    for (const Bytes& damaged : {badCrc, truncated, badStream}) {
        WriteBytes(path, damaged);
        ImageFault fault = ImageFault::None;
        EXPECT_EQ(LoadPngFile(path.c_str(), &fault), nullptr);
        EXPECT_EQ(fault, ImageFault::Damaged);
    }
}

// A picture cut short at each part's edge, read the direct way (RGB) and the general way
// (palette): inside the signature and after it no PNG at all; after the header chunk, inside
// the pixels, without the end chunk and inside it damaged, by either way alike.
TEST_F(PngFileTest, ACutShortPictureGivesTheReasonOfItsCut) {
    const PngKind kinds[] = {{"Rgb8", PNG_COLOR_TYPE_RGB, 8, false, false, true, 24},
                             {"Palette8", PNG_COLOR_TYPE_PALETTE, 8, false, false, false, 24}};
    for (const PngKind& kind : kinds) {
        const std::string path = Write(kind, false, "cut");
        const Bytes whole = ReadBytes(path);
        const std::size_t idat = FirstIdat(whole);
        ASSERT_GT(idat, 0u);
        const std::size_t idatEnd = idat + 12 + ChunkLength(whole, idat);
        const struct {
            const char* name;
            std::size_t size;
            ImageFault fault;
        } cases[] = {
            {"empty", 0, ImageFault::CannotRead},
            {"seven signature bytes", 7, ImageFault::CannotRead},
            {"signature only", 8, ImageFault::CannotRead},
            {"header chunk only", 33, ImageFault::Damaged},
            {"first pixel byte", idat + 9, ImageFault::Damaged},
            {"half the pixels", idat + 8 + ChunkLength(whole, idat) / 2, ImageFault::Damaged},
            {"pixels without their CRC", idatEnd - 4, ImageFault::Damaged},
            {"without the end chunk", whole.size() - 12, ImageFault::Damaged},
            {"end chunk without its CRC", whole.size() - 4, ImageFault::Damaged},
            {"whole", whole.size(), ImageFault::None},
        };
        for (const auto& c : cases) {
            WriteBytes(path, Bytes(whole.begin(), whole.begin() + long(c.size)));
            ImageFault fault = ImageFault::Damaged;
            HBITMAP bitmap = LoadPngFile(path.c_str(), &fault);
            EXPECT_EQ(fault, c.fault) << kind.name << ", " << c.name;
            EXPECT_EQ(bitmap != nullptr, c.fault == ImageFault::None)
                << kind.name << ", " << c.name;
            DeleteObject(bitmap);
        }
    }
}

// The program's start portal, a plain picture, at its size and with its colours (read from
// the file with Python's zlib): the sky at its top and bottom corners, both squares of the
// board, its shadow, the red panel and the title's letters.
TEST_F(PngFileTest, ThePortalPictureLoadsWithItsColours) {
    const std::string portal =
        (std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources" / "bitmaps" / "portal.png")
            .string();
    HBITMAP picture = LoadPngFile(portal.c_str());
    ASSERT_NE(picture, nullptr);
    BITMAP description;
    ASSERT_TRUE(GetObject(picture, &description));
    EXPECT_EQ(description.bmWidth, 800);
    EXPECT_EQ(description.bmHeight, 560);
    EXPECT_EQ(description.bmBitsPixel, 24);
    struct Sample {
        int x, y;
        COLORREF colour;
    };
    for (const Sample& sample :
         {Sample{0, 0, RGB(42, 60, 118)}, Sample{799, 559, RGB(12, 20, 48)},
          Sample{450, 140, RGB(232, 214, 176)}, Sample{490, 140, RGB(150, 102, 64)},
          Sample{755, 445, RGB(9, 14, 31)}, Sample{200, 400, RGB(92, 14, 18)},
          Sample{100, 100, RGB(240, 236, 224)}})
        EXPECT_EQ(GetBitmapPixel(picture, sample.x, sample.y), sample.colour)
            << "at " << sample.x << "," << sample.y;
    DeleteObject(picture);
}

} // namespace
} // namespace plat
