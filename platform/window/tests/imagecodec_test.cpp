#include "platform/window/imagecodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace plat {
namespace {

TEST(ImageCodecTest, PngRoundTrip) {
    std::string path = (std::filesystem::temp_directory_path() / "imagecodec_test.png").string();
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

using Bytes = std::vector<unsigned char>;

void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = static_cast<unsigned char>(v >> (8 * i));
}

// A BMP file with an info header of 40 bytes, a 256-entry palette for 8 bits, and `pixels`
// as the stored pixel bytes.
Bytes MakeBmp(int width, int height, int bits, std::uint32_t compression, const Bytes& pixels) {
    const std::size_t palette = bits == 8 ? 256 * 4 : 0;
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

} // namespace
} // namespace plat
