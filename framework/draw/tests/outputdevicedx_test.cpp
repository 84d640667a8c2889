/*
 * Draws through an OutputDeviceDX and reads the result back from the VirtualDevice whose HDC it
 * shares. The fixture makes that memory surface 20 by 20 and white before each test, so a pixel
 * that stays white was not painted. Text measuring is checked by returned width alone.
 */
#include "framework/draw/outputdevicedx.h"

#include "framework/base/sstring.h"
#include "framework/draw/tests/drawtesting.h"
#include "framework/draw/virtualdevice.h"

#include <gtest/gtest.h>

namespace {

const Color DxRed(255u << 8, 0u, 0u);
const Color DxBlack(0u, 0u, 0u);
const Color DxWhite(255u << 8, 255u << 8, 255u << 8);

// A colour memory context of the size, white, and a second output device on it.
class OutputDeviceDXTest : public ::testing::Test {
protected:
    void SetUp() override {
        memory.SetOutputSize(Size(20, 20), false);
        memory.Erase(DxWhite, CRectangle(0, 0, 20, 20));
        device = std::make_unique<OutputDeviceDX>(memory.GethDC());
    }
    // The device draws on the HDC of memory, so it is released while memory still exists.
    void TearDown() override { device.reset(); }
    Bitmap RedBitmap() {
        VirtualDevice source(memory);
        source.SetOutputSize(Size(4, 4), false);
        source.Erase(DxRed, CRectangle(0, 0, 4, 4));
        return source.GetBitmap(Point(0, 0), Size(4, 4));
    }

    InstalledDrawGlobals globals;
    VirtualDevice memory{static_cast<plat::HDC>(nullptr)};
    std::unique_ptr<OutputDeviceDX> device;
};

TEST_F(OutputDeviceDXTest, OpacityRulesOfItsBitmapDrawing) {
    // Over black, the red channel shows the opacity directly: 128 gives 255 * 128 / 255 = 128. An
    // opacity of -1 draws fully opaque.
    for (const auto& [opacity, red] : {std::pair{255, 255}, {-1, 255}, {128, 128}}) {
        memory.Erase(DxBlack, CRectangle(0, 0, 20, 20));
        device->DrawBitmap(Point(0, 0), RedBitmap(), opacity);
        EXPECT_NEAR(memory.GetPixel(Point(2, 2)).Get8BitRed(), red, 1) << opacity;
    }
}

TEST_F(OutputDeviceDXTest, ImageWithoutPlatformHandleDrawsNothing) {
    Bitmap image;
    device->DrawBitmap(Point(0, 0), image, 255);
    EXPECT_EQ(memory.GetPixel(Point(1, 1)), DxWhite);
}

TEST_F(OutputDeviceDXTest, GradientTextureErasesNothing) {
    device->Erase(Texture(VerticalGradient(ColorPair(DxRed, DxRed))), CRectangle(0, 0, 19, 19), 0,
                  0);
    EXPECT_EQ(memory.GetPixel(Point(5, 5)), DxWhite);
    // The solid texture does paint, which shows that the white pixel above comes from the gradient
    // and not from a dead device.
    device->Erase(Texture(DxRed), CRectangle(0, 0, 10, 10), 0, 0);
    EXPECT_EQ(memory.GetPixel(Point(5, 5)), DxRed);
}

// Adjacent rectangles tiled with the same offsets join without a seam.
TEST_F(OutputDeviceDXTest, TilingIsSeamless) {
    VirtualDevice tile(memory);
    tile.SetOutputSize(Size(3, 1), false);
    tile.Erase(DxBlack, CRectangle(0, 0, 3, 1));
    tile.DrawPixel(Point(0, 0), DxRed);
    const Bitmap bitmap = tile.GetBitmap(Point(0, 0), Size(3, 1));
    // Right and bottom edges are inclusive, so this covers x 0 to 4 in row 0.
    device->Erase(bitmap, CRectangle(0, 0, 4, 0), 2, 0);
    device->Erase(bitmap, CRectangle(5, 0, 19, 0), 2, 0);
    for (int x = 0; x < 19; ++x) {
        // The pattern phase counts from device x 0, not from each rectangle's left edge: offset 2
        // puts red at 1, 4, 7.
        EXPECT_EQ(memory.GetPixel(Point(x, 0)) == DxRed, (x + 2) % 3 == 0) << x;
    }
}

TEST_F(OutputDeviceDXTest, EmptyTextMeasuresZeroWide) {
    EXPECT_EQ(device->GetTextSize(SString("abc"), 1, 0).Width(), 0);
    EXPECT_GT(device->GetTextSize(SString("abc"), 0, StringToEnd).Width(), 0);
}

} // namespace
