// Engine names drawn into logos: background and text colours, the centred text, the font
// shrinking until a long name fits, giving up when none fits, and the BMP bytes turned into
// bitmaps and back. The three sizes are pictured in screenshots/engine_logo.png.
#include "app/looks/enginelogos/namelogopainter.h"

#include "framework/base/direntry.h"
#include "framework/draw/virtualdevice.h"
#include "framework/window/zwdata.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The library globals hold the named colours; each test installs them.
class NameLogoTest : public ::testing::Test {
protected:
    void SetUp() override { previous = GetPZWData(), SetPZWData(&data); }
    void TearDown() override { SetPZWData(previous); }

    // A colour memory device holding the bitmap, so that its pixels can be read.
    struct Canvas : VirtualDevice {
        explicit Canvas(const Bitmap& bitmap) : VirtualDevice(static_cast<plat::HDC>(nullptr)) {
            SetOutputSize(bitmap.GetSize(), false);
            DrawBitmap(Point(0, 0), bitmap, 255);
        }
    };

    // A rectangle of pixels: [left, right) x [top, bottom).
    struct Area {
        int left, top, right, bottom;
    };
    // Pixels of the colour in the area.
    static int CountColour(Canvas& canvas, const Area& area, const Color& colour) {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += canvas.GetPixel(Point(x, y)) == colour ? 1 : 0;
        return count;
    }
    // Pixels clearly darker than the background: text, smoothed or not.
    static int CountInk(Canvas& canvas, const Area& area) {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += canvas.GetPixel(Point(x, y)).Get8BitRed() < 128 ? 1 : 0;
        return count;
    }

    NameLogoPainter painter;

private:
    ZWData data;
    ZWData* previous = nullptr;
};

TEST_F(NameLogoTest, NameIsWrittenCentredInDarkBlueOnWhite) {
    const EngineLogo logo = painter.DrawName("Stockfish", 100, 55);
    ASSERT_FALSE(logo.IsEmpty());
    const Bitmap bitmap = NameLogoPainter::ToBitmap(logo);
    ASSERT_EQ(bitmap.GetSize().Width(), 100);
    ASSERT_EQ(bitmap.GetSize().Height(), 55);
    Canvas canvas(bitmap);
    // Corners and the rim are background; the text sits in the middle, as much left of the
    // centre as right of it.
    EXPECT_EQ(CountColour(canvas, Area{0, 0, 100, 4}, Color(ColorWhite)), 400);
    EXPECT_EQ(CountInk(canvas, Area{0, 0, 4, 55}), 0);
    EXPECT_EQ(CountInk(canvas, Area{96, 0, 100, 55}), 0);
    const int left = CountInk(canvas, Area{0, 0, 50, 55});
    const int right = CountInk(canvas, Area{50, 0, 100, 55});
    EXPECT_GT(left, 40);
    EXPECT_GT(right, 40);
    EXPECT_GT(CountColour(canvas, Area{0, 0, 100, 55}, Color(ColorDarkBlue)), 20);
}

TEST_F(NameLogoTest, LongNamesShrinkUntilTheyFitAndGiveUpBelowTheSmallestFont) {
    const Bitmap shortName = NameLogoPainter::ToBitmap(painter.DrawName("Ab", 135, 75));
    const Bitmap longName = NameLogoPainter::ToBitmap(painter.DrawName("Abcdefghijkl", 135, 75));
    ASSERT_EQ(longName.GetSize().Width(), 135);
    Canvas shortCanvas(shortName);
    Canvas longCanvas(longName);
    // The long name's text is lower than the short one's: count the rows holding ink.
    auto inkRows = [](Canvas& canvas) {
        int rows = 0;
        for (int y = 0; y < 75; ++y)
            rows += CountInk(canvas, Area{0, y, 135, y + 1}) > 0 ? 1 : 0;
        return rows;
    };
    EXPECT_LT(inkRows(longCanvas), inkRows(shortCanvas));
    // The long name still keeps a tenth of the width free.
    EXPECT_EQ(CountInk(longCanvas, Area{0, 0, 6, 75}), 0);
    EXPECT_EQ(CountInk(longCanvas, Area{129, 0, 135, 75}), 0);
    EXPECT_TRUE(painter.DrawName("An engine name far too long for any logo", 100, 55).IsEmpty());
}

TEST_F(NameLogoTest, LogoBytesBecomeBitmapsAndBack) {
    const EngineLogo logo = painter.DrawName("Toga", 180, 100);
    const EngineLogo again = NameLogoPainter::FromBitmap(NameLogoPainter::ToBitmap(logo));
    EXPECT_EQ(again, logo);
    EXPECT_EQ(NameLogoPainter::ToBitmap(EngineLogo()).GetSize().Width(), 0);
    std::vector<std::uint8_t> cut(logo.Bytes().begin(), logo.Bytes().begin() + 30);
    EXPECT_EQ(NameLogoPainter::ToBitmap(EngineLogo(cut)).GetSize().Width(), 0);
}

// The stored logo is a BMP file: "BM", the file's size, two reserved words of 0 and the
// offset of the pixels, which start right after the 40-byte information header of an
// uncompressed 32-bit picture (no masks, no colour table); the first pixel (bottom left) is
// the white margin.
TEST_F(NameLogoTest, TheStoredLogoHasTheBmpFileHeaderOfItsPixels) {
    const EngineLogo logo = painter.DrawName("Toga", 180, 100);
    const std::vector<std::uint8_t>& bytes = logo.Bytes();
    ASSERT_GT(bytes.size(), 70u);
    const auto word = [&](std::size_t at) {
        return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
               std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
    };
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(word(2), bytes.size());
    EXPECT_EQ(word(6), 0u);
    EXPECT_EQ(word(14), 40u) << "the information header";
    EXPECT_EQ(bytes[28] | bytes[29] << 8, 32) << "bits per pixel";
    EXPECT_EQ(word(30), 0u) << "uncompressed";
    EXPECT_EQ(word(46), 0u) << "no colour table";
    EXPECT_EQ(word(10), 14u + 40u);
    EXPECT_EQ(bytes.size(), 14u + 40u + 4u * 180u * 100u);
    EXPECT_EQ(bytes[54], 0xFF);
    EXPECT_EQ(bytes[55], 0xFF);
    EXPECT_EQ(bytes[56], 0xFF);
}

TEST_F(NameLogoTest, ScreenshotOfTheThreeSizes) {
    const Bitmap small = NameLogoPainter::ToBitmap(painter.DrawName("Stockfish", 100, 55));
    const Bitmap medium = NameLogoPainter::ToBitmap(painter.DrawName("Fairy-Stockfish", 135, 75));
    const Bitmap large = NameLogoPainter::ToBitmap(painter.DrawName("Toga II", 180, 100));
    VirtualDevice sheet(static_cast<plat::HDC>(nullptr));
    ASSERT_TRUE(sheet.SetOutputSize(Size(435, 110), false));
    sheet.Erase(Color(ColorLightGray), CRectangle(0, 0, 435, 110));
    EXPECT_TRUE(sheet.DrawBitmap(Point(5, 5), small, 255));
    EXPECT_TRUE(sheet.DrawBitmap(Point(110, 5), medium, 255));
    EXPECT_TRUE(sheet.DrawBitmap(Point(250, 5), large, 255));
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    const Bitmap picture = sheet.GetBitmap(Point(0, 0), Size(435, 110));
    EXPECT_EQ(picture.Save(DirEntry(SString((shots / "engine_logo.png").string().c_str()))),
              ERR_NONE);
}

} // namespace
