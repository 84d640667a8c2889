// Texture images from picture files made by convert: the colours of PNG and BMP files, and no
// image from a damaged file.
#include "platform/gl/textureimage.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace plat::gl {
namespace {

std::string Fixture(const char* name) {
    return (std::filesystem::path(ARDENIX_TEST_DATA) / name).string();
}

TEST(TextureImage, ReadsTheColoursOfAnOpaquePngAndABmp) {
    TextureImage image;
    ASSERT_TRUE(ReadTextureImage(Fixture("twocolours.png"), image));
    EXPECT_EQ(image.width, 2u);
    EXPECT_EQ(image.height, 1u);
    EXPECT_EQ(image.argb.at(0), 0xFF8A6440u);
    EXPECT_EQ(image.argb.at(1), 0xFFE8D8B0u);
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

} // namespace
} // namespace plat::gl
