// Texture images from picture files made by convert: the colours of PNG and BMP files, and no
// image from a damaged file.
#include "platform/gl/textureimage.h"
#include "platform/window/gdiobject.h"
#include "platform/window/imagecodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace plat::gl {
namespace {

// ARDENIX_TEST_DATA must be defined as the folder of the test pictures when this is compiled.
std::string Fixture(const char* name) {
    return (std::filesystem::path(ARDENIX_TEST_DATA) / name).string();
}

TEST(TextureImage, ReadsTheColoursOfAnOpaquePngAndABmp) {
    TextureImage image;
    ASSERT_TRUE(ReadTextureImage(Fixture("twocolours.png"), image));
    EXPECT_EQ(image.width, 2u);
    EXPECT_EQ(image.height, 1u);
    // Each pixel holds alpha, red, green and blue from the highest byte down: here FF, 8A, 64 and
    // 40. at() throws when the picture has too few pixels, so the test fails without reading past
    // the end.
    EXPECT_EQ(image.argb.at(0), 0xFF8A6440u);
    EXPECT_EQ(image.argb.at(1), 0xFFE8D8B0u);
    // The same image object is used again; the loader replaces its old size and pixels.
    ASSERT_TRUE(ReadTextureImage(Fixture("blue.bmp"), image));
    EXPECT_EQ(image.argb.at(3), 0xFF0000FFu);
}

TEST(TextureImage, ADamagedOrMissingFileGivesNoImageAndAReason) {
    TextureImage image;
    std::string why;
    EXPECT_FALSE(ReadTextureImage(Fixture("damaged.png"), image, &why));
    EXPECT_TRUE(image.argb.empty());
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(ReadTextureImage(Fixture("none.png"), image, &why));
}

// Pictures of 4096 pixels on a side are read; one pixel more on either side is refused.
TEST(TextureImage, ASideOfTheLargestTextureIsReadAndOneMoreRefused) {
    // The process id in the folder name keeps test runs at the same time from sharing files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ardenix-texside-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    struct Case {
        int width;
        int height;
        bool read;
    };
    const int side = static_cast<int>(kMaxTextureSide);
    // The other side stays 1, so each case tests one limit by itself and the pictures stay small:
    // 4096 x 1 is read, 4097 x 1 is refused.
    for (const Case& c : {Case{side, 1, true}, Case{1, side, true}, Case{side + 1, 1, false},
                          Case{1, side + 1, false}}) {
        const std::string path =
            (folder / (std::to_string(c.width) + "x" + std::to_string(c.height) + ".png")).string();
        const HBITMAP bitmap = CreateScreenBitmap(c.width, c.height);
        ASSERT_TRUE(SavePngFile(bitmap, path.c_str())) << path;
        // The picture is now in the file, so the bitmap can go before the file is read.
        DeleteObject(bitmap);
        TextureImage image;
        std::string why;
        EXPECT_EQ(ReadTextureImage(path, image, &why), c.read) << c.width << " x " << c.height;
        // A picture that is read has one entry for each pixel, 4096 here; a refused one must leave
        // the vector empty.
        EXPECT_EQ(image.argb.size(), c.read ? std::size_t(c.width) * std::size_t(c.height) : 0u)
            << c.width << " x " << c.height;
        if (!c.read)
            EXPECT_EQ(why, "larger than a texture can be");
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace plat::gl
