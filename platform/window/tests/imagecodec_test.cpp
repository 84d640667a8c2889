#include "platform/window/imagecodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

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

} // namespace
} // namespace plat
