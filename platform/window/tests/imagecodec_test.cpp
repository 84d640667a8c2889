#include "platform/window/imagecodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace plat {
namespace {

TEST(ImageCodecTest, PngRoundTrip) {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("imagecodec_test-" + std::to_string(::getpid()) + ".png"))
                           .string();
    HBITMAP bitmap = CreateScreenBitmap(5, 4);
    SetBitmapPixel(bitmap, 4, 3, 0x123456);
    ASSERT_TRUE(SavePngFile(bitmap, path.c_str()));
    HBITMAP loaded = LoadPngFile(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(GetBitmapPixel(loaded, 4, 3), 0x123456u);
    EXPECT_EQ(LoadImageFile(path.c_str()), nullptr); // a PNG is no BMP
    DeleteObject(loaded);
    DeleteObject(bitmap);
    std::remove(path.c_str());
    EXPECT_EQ(LoadPngFile("/nonexistent/x.png"), nullptr);
    EXPECT_FALSE(SavePngFile(nullptr, path.c_str()));
}

// A decoded PNG becomes the bitmap as it is: its size, its pixels, and the depth of its pixels
// (32 for a picture with alpha, as the program's own PNGs are written).
TEST(ImageCodecTest, ADecodedPngKeepsItsSizePixelsAndDepth) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("imagecodec_depth-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    HBITMAP picture = CreateScreenBitmap(7, 3);
    SetBitmapPixel(picture, 0, 0, 0xFFFFFF);
    SetBitmapPixel(picture, 6, 2, 0x563412);
    ASSERT_TRUE(SavePngFile(picture, path.c_str()));
    DeleteObject(picture);
    HBITMAP loaded = LoadPngFile(path.c_str());
    std::remove(path.c_str());
    ASSERT_NE(loaded, nullptr);
    BITMAP description;
    ASSERT_TRUE(GetObject(loaded, &description));
    EXPECT_EQ(description.bmWidth, 7);
    EXPECT_EQ(description.bmHeight, 3);
    EXPECT_EQ(description.bmBitsPixel, 32);
    EXPECT_EQ(GetBitmapPixel(loaded, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(GetBitmapPixel(loaded, 6, 2), 0x563412u);
    EXPECT_EQ(GetBitmapPixel(loaded, 3, 1), 0u);
    DeleteObject(loaded);
}

using Bytes = std::vector<unsigned char>;

void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = static_cast<unsigned char>(v >> (8 * i));
}

// A BMP file with an info header of 40 bytes, a 256-entry palette for 8 bits, and `pixels`
// as the stored pixel bytes.
Bytes MakeBmp(int width, int height, int bits, std::uint32_t compression, const Bytes& pixels) {
    const std::size_t palette = bits <= 8 ? (std::size_t(1) << bits) * 4 : 0;
    Bytes b(54 + palette, 0);
    b[0] = 'B', b[1] = 'M';
    Put32(b, 2, std::uint32_t(b.size() + pixels.size()));
    Put32(b, 10, std::uint32_t(b.size()));
    Put32(b, 14, 40);
    Put32(b, 18, std::uint32_t(width));
    Put32(b, 22, std::uint32_t(height));
    b[26] = 1;
    b[28] = static_cast<unsigned char>(bits);
    Put32(b, 30, compression);
    for (std::size_t i = 0; i < palette / 4; ++i)
        b[54 + i * 4] = b[55 + i * 4] = b[56 + i * 4] = static_cast<unsigned char>(i);
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

// Decoding work follows the bytes a file holds: a header that names a picture far larger
// than its pixel bytes could describe is refused before the decoder allocates anything.
TEST(ImageCodecTest, BmpLoadsOnlyPicturesItsBytesCanHold) {
    const Bytes tinyRle = {62, 0}; // a few bytes of run data, no end marker
    const struct {
        const char* name;
        Bytes file;
        bool loads;
    } cases[] = {
        {"uncompressed rows present", MakeBmp(3, 2, 24, 0, Bytes(2 * 12, 0x40)), true},
        {"rle8 picture drawn by runs", MakeBmp(8, 2, 8, 1, {8, 5, 0, 0, 8, 7, 0, 1}), true},
        {"uncompressed rows missing", MakeBmp(8000, 8000, 24, 0, Bytes(62, 0)), false},
        {"rle8 runs far too few", MakeBmp(8000, 8000, 8, 1, tinyRle), false},
        {"rle4 runs far too few", MakeBmp(8000, 8000, 4, 2, tinyRle), false},
        {"top-down rows missing", MakeBmp(8000, -8000, 24, 0, Bytes(62, 0)), false},
        {"largest sizes and depth", MakeBmp(0x7fffffff, 0x7fffffff, 255, 0, Bytes(62, 0)), false},
        {"one row present", MakeBmp(7, 1, 24, 0, Bytes(24, 0x40)), true},
        {"last row without its padding", MakeBmp(7, 2, 24, 0, Bytes(24 + 21, 0x40)), true},
        {"one row far wider than its bytes", MakeBmp(16776016, 1, 24, 0, Bytes(4, 0)), false},
        {"one top-down row far wider", MakeBmp(16776016, -1, 24, 0, Bytes(4, 0)), false},
        {"one column far taller", MakeBmp(1, 16776016, 24, 0, Bytes(4, 0)), false},
        {"last row cut short", MakeBmp(7, 2, 24, 0, Bytes(24 + 10, 0x40)), false},
    };
    char folder[] = "/tmp/imagecodec_test_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/picture.bmp";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(c.file.data()), std::streamsize(c.file.size()));
        }
        HBITMAP loaded = LoadImageFile(path.c_str());
        EXPECT_EQ(loaded != nullptr, c.loads);
        DeleteObject(loaded);
    }
    std::filesystem::remove_all(folder);
}

// Every depth a BMP may have loads, from 1 to 32 bits; a depth of no BMP is refused as damaged.
TEST(ImageCodecTest, BmpDepths) {
    char folder[] = "/tmp/imagecodec_test_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/picture.bmp";
    for (const auto& [bits, loads] :
         {std::pair{1, true}, std::pair{4, true}, std::pair{8, true}, std::pair{16, true},
          std::pair{24, true}, std::pair{32, true}, std::pair{2, false}, std::pair{7, false},
          std::pair{64, false}}) {
        SCOPED_TRACE(bits);
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            const Bytes file = MakeBmp(3, 2, bits, 0, Bytes(2 * 12, 0x40));
            out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
        }
        ImageFault fault = ImageFault::CannotRead;
        HBITMAP loaded = LoadImageFile(path.c_str(), &fault);
        EXPECT_EQ(loaded != nullptr, loads);
        EXPECT_EQ(fault, loads ? ImageFault::None : ImageFault::Damaged);
        DeleteObject(loaded);
    }
    std::filesystem::remove_all(folder);
}

// Writes the bytes as a file in a fresh folder and loads it; the fault goes to *fault.
class ImageFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(mkdtemp(folder), nullptr); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    HBITMAP Load(const Bytes& file, const char* name, ImageFault* fault) {
        const std::string path = std::string(folder) + "/" + name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
        out.close();
        return std::string(name).ends_with(".png") ? LoadPngFile(path.c_str(), fault)
                                                   : LoadImageFile(path.c_str(), fault);
    }
    char folder[32] = "/tmp/imagecodec_test_XXXXXX";
};

void PutPngWord(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(static_cast<unsigned char>(v >> shift));
}

std::uint32_t PngCrc(const unsigned char* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutPngChunk(Bytes& b, const char* type, const Bytes& data) {
    PutPngWord(b, std::uint32_t(data.size()));
    const std::size_t start = b.size();
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    PutPngWord(b, PngCrc(b.data() + start, b.size() - start));
}

// A PNG file of the size, 1-bit grey, whose image data is `idat` as stored.
Bytes MakePng(std::uint32_t width, std::uint32_t height, const Bytes& idat) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutPngWord(header, width);
    PutPngWord(header, height);
    header.insert(header.end(), {1, 0, 0, 0, 0});
    PutPngChunk(b, "IHDR", header);
    PutPngChunk(b, "IDAT", idat);
    PutPngChunk(b, "IEND", {});
    return b;
}

// A one-row picture far wider than its bytes costs nothing to refuse, and says why.
TEST_F(ImageFileTest, AOneRowBmpWiderThanItsBytesIsRefusedAsSuch) {
    const Bytes file = MakeBmp(16776016, 1, 24, 0, Bytes(4, 0));
    ASSERT_EQ(file.size(), 58u);
    ImageFault fault = ImageFault::None;
    EXPECT_EQ(Load(file, "row.bmp", &fault), nullptr);
    EXPECT_EQ(fault, ImageFault::LargerThanItsBytes);
}

// A zlib stream of one stored block: every row of a 1-bit grey picture 8 pixels wide.
Bytes StoredGreyRows(int rows) {
    Bytes raw;
    for (int i = 0; i < rows; ++i)
        raw.insert(raw.end(), {0, static_cast<unsigned char>(i % 2 ? 0xF0 : 0x0F)});
    Bytes z = {0x78,
               0x01,
               0x01,
               static_cast<unsigned char>(raw.size()),
               static_cast<unsigned char>(raw.size() >> 8),
               static_cast<unsigned char>(~raw.size()),
               static_cast<unsigned char>(~raw.size() >> 8)};
    z.insert(z.end(), raw.begin(), raw.end());
    std::uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutPngWord(z, b << 16 | a);
    return z;
}

TEST_F(ImageFileTest, PngLoadsOnlyPicturesItsBytesCanHold) {
    ImageFault fault = ImageFault::Damaged;
    HBITMAP small = Load(MakePng(8, 6, StoredGreyRows(6)), "small.png", &fault);
    EXPECT_NE(small, nullptr);
    EXPECT_EQ(fault, ImageFault::None);
    DeleteObject(small);
    // 60,000 x 1,000 pixels of one bit are 7.5 MB: no 70-byte file inflates to that.
    EXPECT_EQ(Load(MakePng(60000, 1000, StoredGreyRows(6)), "wide.png", &fault), nullptr);
    EXPECT_EQ(fault, ImageFault::LargerThanItsBytes);
    EXPECT_EQ(Load(MakePng(16776016, 1, StoredGreyRows(6)), "row.png", &fault), nullptr);
    EXPECT_EQ(fault, ImageFault::LargerThanItsBytes);
    EXPECT_EQ(Load(MakePng(0xFFFFFFFF, 0xFFFFFFFF, StoredGreyRows(6)), "largest.png", &fault),
              nullptr);
    EXPECT_EQ(fault, ImageFault::LargerThanItsBytes);
    EXPECT_EQ(Load(Bytes(40, 0x41), "none.png", &fault), nullptr);
    EXPECT_EQ(fault, ImageFault::CannotRead);
    // Bytes after the last chunk too few for a chunk of their own are damage.
    Bytes trailing = MakePng(8, 6, StoredGreyRows(6));
    trailing.insert(trailing.end(), 11, 0);
    EXPECT_EQ(Load(trailing, "trailing.png", &fault), nullptr);
    EXPECT_EQ(fault, ImageFault::Damaged);
}

// A PNG of no rows or no columns is damaged. The widest picture an 80-byte file may name is
// 80 x 1032 x 8 one-bit pixels: at that width the decoder finds the rows missing, one pixel
// wider the header alone refuses it.
TEST_F(ImageFileTest, PngSizesAtTheirLimits) {
    ImageFault fault = ImageFault::None;
    EXPECT_EQ(Load(MakePng(8, 0, StoredGreyRows(6)), "norows.png", &fault), nullptr);
    EXPECT_EQ(fault, ImageFault::Damaged);
    EXPECT_EQ(Load(MakePng(0, 6, StoredGreyRows(6)), "nocolumns.png", &fault), nullptr);
    EXPECT_EQ(fault, ImageFault::Damaged);
    ASSERT_EQ(MakePng(660480, 1, StoredGreyRows(6)).size(), 80u);
    EXPECT_EQ(Load(MakePng(660480, 1, StoredGreyRows(6)), "widest.png", &fault), nullptr);
    EXPECT_EQ(fault, ImageFault::Damaged);
    EXPECT_EQ(Load(MakePng(660481, 1, StoredGreyRows(6)), "wider.png", &fault), nullptr);
    EXPECT_EQ(fault, ImageFault::LargerThanItsBytes);
}

// The size a picture's header names is read without decoding it; a header that names no valid
// size (or none at all) gives false.
TEST_F(ImageFileTest, SizeComesFromTheHeaderAlone) {
    const Bytes noHeader = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I',
                            'D',  'A', 'T', 0,   0,    0,    8,    0,    0, 0, 6, 1,  0};
    const Bytes png = MakePng(8, 6, StoredGreyRows(6));
    const Bytes bmp = MakeBmp(3, 2, 24, 0, Bytes(2 * 12, 0x40));
    const struct {
        const char* name;
        Bytes file;
        bool read;
        int width;
        int height;
    } cases[] = {
        {"png", MakePng(8, 6, StoredGreyRows(6)), true, 8, 6},
        // The pixels are not read: a header alone names the size.
        {"png without pixels", MakePng(640, 480, {}), true, 640, 480},
        {"bmp", MakeBmp(3, 2, 24, 0, Bytes(2 * 12, 0x40)), true, 3, 2},
        {"top-down bmp", MakeBmp(7, -2, 24, 0, Bytes(2 * 24, 0x40)), true, 7, 2},
        {"png of no pixels", MakePng(0, 6, {}), false, 0, 0},
        {"png beyond the pixel cap", MakePng(0xFFFFFFFF, 0xFFFFFFFF, {}), false, 0, 0},
        {"png whose first chunk is no header", noHeader, false, 0, 0},
        {"png cut after its size", Bytes(png.begin(), png.begin() + 26), true, 8, 6},
        {"png cut in its height", Bytes(png.begin(), png.begin() + 25), false, 0, 0},
        {"bmp cut after its size", Bytes(bmp.begin(), bmp.begin() + 26), true, 3, 2},
        {"bmp cut in its height", Bytes(bmp.begin(), bmp.begin() + 25), false, 0, 0},
        {"bytes of no picture", Bytes(40, 0x41), false, 0, 0},
        {"empty file", Bytes(), false, 0, 0},
    };
    const std::string path = std::string(folder) + "/picture";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(c.file.data()), std::streamsize(c.file.size()));
        }
        int width = -1;
        int height = -1;
        EXPECT_EQ(ReadImageFileSize(path.c_str(), width, height), c.read);
        if (c.read) {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
    }
    int width = 0;
    int height = 0;
    EXPECT_FALSE(ReadImageFileSize((std::string(folder) + "/missing.png").c_str(), width, height));
    EXPECT_FALSE(ReadImageFileSize(nullptr, width, height));
}

} // namespace
} // namespace plat
