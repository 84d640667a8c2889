/*
 * Draws on small memory devices and reads single pixels back to pin down which pixels each
 * operation covers, how opacity and raster operations combine colours, and how text is measured
 * and placed. Canvas, a memory device filled white, carries most of these tests, so a white pixel
 * usually means nothing was drawn there. Further tests cover the memory device's own sizing and
 * counting. The last group drives the device-context manager with fake windows and counting
 * callbacks, where the order in which windows, manager and contexts go away matters.
 */
#include "framework/draw/outputdevice.h"

#include "framework/base/direntry.h"
#include "framework/base/sstring.h"
#include "framework/base/ustring.h"
#include "framework/draw/dcmanager.h"
#include "framework/draw/gradient.h"
#include "framework/draw/tests/drawtesting.h"
#include "framework/draw/virtualdevice.h"
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <tuple>

namespace {

// The library globals hold the colour table that named colours read; each test installs them
// and puts back whatever was there before.
class WithGlobals : public ::testing::Test {
protected:
private:
    // Each test gets a new fixture object, so the globals are installed before the body runs and
    // outlive the devices made in it.
    InstalledDrawGlobals globals;
};
using OutputDeviceTest = WithGlobals;
using VirtualDeviceTest = WithGlobals;

// Each channel has 16 bits with the 8-bit value in the upper byte, hence the shift by 8.
const Color DeviceRed(255u << 8, 0u, 0u);
const Color DeviceBlue(0u, 0u, 255u << 8);
const Color DeviceWhite(255u << 8, 255u << 8, 255u << 8);
const Color DeviceBlack(0u, 0u, 0u);

// A colour memory device of the size, filled white.
class Canvas : public VirtualDevice {
public:
    // The cast picks the constructor that takes a context. The white erase runs to width and
    // height, one past the last pixel, because a colour erase leaves out its right column and
    // bottom row.
    Canvas(int width, int height) : VirtualDevice(static_cast<plat::HDC>(nullptr)) {
        SetOutputSize(Size(width, height), false);
        Erase(DeviceWhite, CRectangle(0, 0, width, height));
    }
    using OutputDevice::BezierComputePoint;
    using OutputDevice::GetRectDesktop;
    using OutputDevice::MSJDrawTransparentBitmap;
    // Makes protected state readable for the tests, like the using declarations above it.
    int PointBufferCapacity() const { return pointBufferCapacity; }
    std::uint32_t LastError() const { return lastError; }
};

// A bitmap of the size filled with one colour, with an optional differently coloured pixel.
Bitmap SolidBitmap(int width, int height, const Color& color) {
    // The canvas is gone when the caller uses the bitmap, so the bitmap must hold its own pixels.
    Canvas canvas(width, height);
    canvas.Erase(color, CRectangle(0, 0, width, height));
    return canvas.GetBitmap(Point(0, 0), Size(width, height));
}

// Sums the channel differences, from 0 for equal colours to 765 between black and white. Pure red
// and white are 510 apart, so limits such as 30 or 60 allow for soft edges without mixing colours
// up.
int Distance(const Color& a, const Color& b) {
    return std::abs(a.Get8BitRed() - b.Get8BitRed()) +
           std::abs(a.Get8BitGreen() - b.Get8BitGreen()) +
           std::abs(a.Get8BitBlue() - b.Get8BitBlue());
}

TEST_F(OutputDeviceTest, LineDrawsBothEndPoints) {
    Canvas canvas(20, 5);
    canvas.ChangePen(Pen(DeviceRed, 1, 0));
    canvas.DrawLine(Point(0, 0), Point(10, 0));
    // GDI's own line drawing leaves out the end point; the device includes it, so 10 is covered
    // and 11 is not.
    for (int x = 0; x <= 10; ++x) {
        EXPECT_EQ(canvas.GetPixel(Point(x, 0)), DeviceRed) << x;
    }
    EXPECT_EQ(canvas.GetPixel(Point(11, 0)), DeviceWhite);
}

TEST_F(OutputDeviceTest, LineEndPointAlsoWithNoLinePen) {
    Canvas canvas(20, 5);
    canvas.ChangePen(Pen(DeviceRed, 1, plat::PS_NULL));
    canvas.DrawLine(Point(0, 0), Point(10, 0));
    EXPECT_EQ(canvas.GetPixel(Point(5, 0)), DeviceWhite);
    // The null pen draws no line, yet the end pixel still gets the pen's colour: a caller that
    // wants nothing drawn cannot rely on PS_NULL here.
    EXPECT_EQ(canvas.GetPixel(Point(10, 0)), DeviceRed);
}

// DrawRect covers the inclusive rectangle; the no-line pen fills the same pixels.
TEST_F(OutputDeviceTest, RectangleEdgeRules) {
    struct Case {
        unsigned style;
        Color inside;
    };
    for (const Case& c : {Case{0, DeviceBlue}, Case{plat::PS_NULL, DeviceBlue}}) {
        Canvas canvas(20, 20);
        canvas.ChangePen(Pen(DeviceRed, 1, c.style));
        canvas.ChangeFillInBrush(Brush(DeviceBlue, BrushStyleSolid));
        EXPECT_EQ(canvas.DrawRect(CRectangle(0, 0, 9, 9)), 1);
        // With the null pen the brush reaches the edge pixels too; otherwise the shape would come
        // out smaller than with a pen.
        const Color edge = c.style == 0 ? DeviceRed : DeviceBlue;
        EXPECT_EQ(canvas.GetPixel(Point(0, 0)), edge);
        EXPECT_EQ(canvas.GetPixel(Point(9, 9)), edge);
        EXPECT_EQ(canvas.GetPixel(Point(5, 5)), c.inside);
        EXPECT_EQ(canvas.GetPixel(Point(10, 5)), DeviceWhite);
        EXPECT_EQ(canvas.GetPixel(Point(5, 10)), DeviceWhite);
    }
}

TEST_F(OutputDeviceTest, EmptyRectangleDrawsNothing) {
    Canvas canvas(20, 20);
    canvas.ChangeFillInBrush(Brush(DeviceBlue, BrushStyleSolid));
    EXPECT_EQ(canvas.DrawRect(CRectangle(0, 0, RECT_EMPTY, 9)), 0);
    // The overload with a corner size must refuse empty sides as well. The points 2, 8 and 8, 2
    // lie left of and above the corner 5, 5, where a shape stretched toward a misread far edge
    // could show.
    canvas.DrawRect(CRectangle(5, 5, RECT_EMPTY, 15), plat::CSize(4, 4));
    canvas.DrawRect(CRectangle(5, 5, 15, RECT_EMPTY), plat::CSize(4, 4));
    EXPECT_EQ(canvas.GetPixel(Point(0, 0)), DeviceWhite);
    for (const Point p : {Point(2, 8), Point(8, 2), Point(5, 5)})
        EXPECT_EQ(canvas.GetPixel(p), DeviceWhite) << p.X() << "," << p.Y();
    // InvertRect gets one rectangle for each empty direction; the points checked lie at the
    // corner, inside and at the far borders of the device.
    canvas.InvertRect(CRectangle(0, 0, RECT_EMPTY, 9));
    canvas.InvertRect(CRectangle(1, 1, 9, RECT_EMPTY));
    for (const Point p : {Point(0, 0), Point(5, 5), Point(19, 5), Point(5, 19)})
        EXPECT_EQ(canvas.GetPixel(p), DeviceWhite) << p.X() << "," << p.Y();
}

TEST_F(OutputDeviceTest, InvertLeavesRightColumnAndBottomRow) {
    Canvas canvas(12, 12);
    // Here right and bottom act as exclusive: 0 to 9 inverts the pixels 0 to 8, one less each way
    // than DrawRect covers.
    canvas.InvertRect(CRectangle(0, 0, 9, 9));
    EXPECT_EQ(canvas.GetPixel(Point(0, 0)), DeviceBlack);
    EXPECT_EQ(canvas.GetPixel(Point(8, 8)), DeviceBlack);
    EXPECT_EQ(canvas.GetPixel(Point(9, 9)), DeviceWhite);
    EXPECT_EQ(canvas.GetPixel(Point(9, 0)), DeviceWhite);
}

TEST_F(OutputDeviceTest, EraseWithBackgroundCoversWholeDevice) {
    Canvas canvas(100, 50);
    canvas.ChangeBackgroundBrush(Brush(DeviceRed, BrushStyleSolid));
    // Without a rectangle the background brush reaches the last pixel, 99, 49, unlike the erase
    // with a colour and a rectangle.
    canvas.Erase();
    EXPECT_EQ(canvas.GetPixel(Point(0, 0)), DeviceRed);
    EXPECT_EQ(canvas.GetPixel(Point(99, 49)), DeviceRed);
}

TEST_F(OutputDeviceTest, ColorEraseLeavesRightColumnAndBottomRow) {
    Canvas canvas(20, 20);
    // Covers 0 to 8 only. Callers that want column 9 and row 9 must pass 10, as the canvas
    // constructor does with its width and height.
    canvas.Erase(DeviceRed, CRectangle(0, 0, 9, 9));
    EXPECT_EQ(canvas.GetPixel(Point(8, 8)), DeviceRed);
    EXPECT_EQ(canvas.GetPixel(Point(9, 9)), DeviceWhite);
}

TEST_F(OutputDeviceTest, BackgroundDefaults) {
    Canvas canvas(4, 4);
    // With nothing set, the background texture and the background brush answer with different
    // default colours.
    const Texture texture = canvas.GetBackgroundTexture();
    EXPECT_EQ(texture.GetColor(), Color(ColorLightGray));
    EXPECT_EQ(canvas.GetBackgroundBrush().GetColor(), Color(ColorButtonFace));
    canvas.ChangeBackgroundBitmap(SolidBitmap(2, 2, DeviceRed));
    EXPECT_TRUE(canvas.GetBackgroundTexture().IsBMP());
}

TEST_F(OutputDeviceTest, PenAndBrushResults) {
    Canvas canvas(30, 30);
    canvas.ChangePen(Pen(DeviceBlue, 1, 0));
    canvas.ChangeFillInBrush(Brush(DeviceRed, BrushStyleSolid));
    canvas.DrawEllipse(CRectangle(0, 0, 29, 29));
    EXPECT_EQ(canvas.GetPixel(Point(15, 15)), DeviceRed);
    EXPECT_EQ(canvas.GetPixel(Point(0, 0)), DeviceWhite);
    // Drawing must leave the chosen pen and brush in place for the next call.
    EXPECT_EQ(canvas.GetPen().GetColor(), DeviceBlue);
    EXPECT_EQ(canvas.GetFillInBrush().GetColor(), DeviceRed);
}

TEST_F(OutputDeviceTest, Draw3DFrameColoursItsEdges) {
    Canvas canvas(20, 20);
    // The first colour goes to top and left, the second to bottom and right. Two rings cover the
    // columns 0 and 1 and the columns 8 and 9, so 2 and 7 are the first that must stay white.
    canvas.Draw3DFrame(CRectangle(0, 0, 9, 9), 2, DeviceRed, DeviceBlue, false);
    EXPECT_EQ(canvas.GetPixel(Point(5, 0)), DeviceRed);
    EXPECT_EQ(canvas.GetPixel(Point(1, 5)), DeviceRed);
    EXPECT_EQ(canvas.GetPixel(Point(5, 9)), DeviceBlue);
    EXPECT_EQ(canvas.GetPixel(Point(8, 5)), DeviceBlue);
    EXPECT_EQ(canvas.GetPixel(Point(5, 5)), DeviceWhite);
    // Two rings wide on every side: the third ring stays white.
    for (const Point p : {Point(2, 5), Point(5, 2), Point(7, 5), Point(5, 7)})
        EXPECT_EQ(canvas.GetPixel(p), DeviceWhite) << p.X() << "," << p.Y();
    for (const Point p : {Point(1, 5), Point(5, 1)})
        EXPECT_EQ(canvas.GetPixel(p), DeviceRed) << p.X() << "," << p.Y();
    for (const Point p : {Point(8, 5), Point(5, 8)})
        EXPECT_EQ(canvas.GetPixel(p), DeviceBlue) << p.X() << "," << p.Y();
}

TEST_F(OutputDeviceTest, XorRasterOpCombinesBitmap) {
    Canvas canvas(10, 10);
    canvas.Erase(Color(255u << 8, 255u << 8, 0u), CRectangle(0, 0, 10, 10)); // yellow
    // Exclusive-or flips the bits that red sets: yellow FF FF 00 with red FF 00 00 gives green 00
    // FF 00, and a second pass brings yellow back.
    canvas.ChangeRasterOp(plat::SRCINVERT);
    canvas.DrawBitmap(Point(0, 0), SolidBitmap(4, 4, DeviceRed), 255);
    EXPECT_EQ(canvas.GetPixel(Point(1, 1)), Color(0u, 255u << 8, 0u));
    canvas.DrawBitmap(Point(0, 0), SolidBitmap(4, 4, DeviceRed), 255);
    EXPECT_EQ(canvas.GetPixel(Point(1, 1)), Color(255u << 8, 255u << 8, 0u));
}

// Opacities above 254 and negative ones copy; the others blend: over black, 254 gives red 253
// and 128 gives 127.
TEST_F(OutputDeviceTest, BitmapOpacityRules) {
    for (const auto& [opacity, expectedRed] :
         {std::tuple{255, 255}, {300, 255}, {-1, 255}, {254, 253}, {128, 127}}) {
        // Each opacity starts on a new black canvas, so blends do not add up and the red channel
        // shows the bitmap's share alone.
        Canvas canvas(10, 10);
        canvas.Erase(DeviceBlack, CRectangle(0, 0, 10, 10));
        EXPECT_TRUE(canvas.DrawBitmap(Point(0, 0), SolidBitmap(4, 4, DeviceRed), opacity));
        EXPECT_EQ(int(canvas.GetPixel(Point(2, 2)).Get8BitRed()), expectedRed) << opacity;
    }
}

// A bitmap drawn at a size is stretched over exactly that size.
TEST_F(OutputDeviceTest, BitmapDrawnAtASizeCoversIt) {
    Canvas source(2, 2);
    source.Erase(DeviceRed, CRectangle(0, 0, 2, 2));
    source.DrawPixel(Point(0, 0), DeviceBlue);
    Canvas canvas(10, 10);
    // Two by two source pixels over 4 by 6 make blocks of 2 columns and 3 rows: from 1, 1 blue
    // covers columns 1 and 2 in rows 1 to 3, and the last red pixel is 4, 6.
    canvas.DrawBitmap(Point(1, 1), Size(4, 6), source.GetBitmap(Point(0, 0), Size(2, 2)));
    EXPECT_EQ(canvas.GetPixel(Point(1, 1)), DeviceBlue);
    EXPECT_EQ(canvas.GetPixel(Point(2, 3)), DeviceBlue);
    EXPECT_EQ(canvas.GetPixel(Point(3, 4)), DeviceRed);
    EXPECT_EQ(canvas.GetPixel(Point(4, 6)), DeviceRed);
    for (const Point p : {Point(0, 1), Point(1, 0), Point(5, 6), Point(4, 7)})
        EXPECT_EQ(canvas.GetPixel(p), DeviceWhite) << p.X() << "," << p.Y();
    // An empty bitmap has nothing to stretch and leaves the canvas untouched.
    canvas.DrawBitmap(Point(0, 0), Size(4, 4), Bitmap());
    EXPECT_EQ(canvas.GetPixel(Point(0, 0)), DeviceWhite);
}

// Over a texture the key colour's pixels show the texture from the given offset, the others the
// bitmap.
TEST_F(OutputDeviceTest, TransparentBitmapOverATexture) {
    Canvas source(3, 3);
    source.Erase(Color(ColorMagenta), CRectangle(0, 0, 3, 3));
    source.DrawPixel(Point(1, 1), DeviceBlue);
    Canvas canvas(10, 10);
    // The 3 by 3 bitmap at 2, 2 covers 2 to 4. Within it the key pixels become the red texture; 1,
    // 1 and 5, 5 lie just outside and stay white.
    canvas.DrawBitmapTransparent(Point(2, 2), source.GetBitmap(Point(0, 0), Size(3, 3)),
                                 Texture(DeviceRed), Color(ColorMagenta), 0, 0);
    EXPECT_EQ(canvas.GetPixel(Point(3, 3)), DeviceBlue);
    EXPECT_EQ(canvas.GetPixel(Point(2, 2)), DeviceRed);
    EXPECT_EQ(canvas.GetPixel(Point(4, 4)), DeviceRed);
    EXPECT_EQ(canvas.GetPixel(Point(5, 5)), DeviceWhite);
    EXPECT_EQ(canvas.GetPixel(Point(1, 1)), DeviceWhite);
}

TEST_F(OutputDeviceTest, MaskMethodKeepsKeyPixelsAndBitmap) {
    Canvas source(4, 4);
    source.Erase(Color(ColorMagenta), CRectangle(0, 0, 4, 4));
    source.DrawPixel(Point(1, 1), DeviceBlue);
    Bitmap bitmap = source.GetBitmap(Point(0, 0), Size(4, 4));
    Canvas canvas(10, 10);
    canvas.Erase(DeviceRed, CRectangle(0, 0, 10, 10));
    // The key pixels leave the red canvas visible: 5, 5 is the bitmap's last pixel and still red.
    // The method has to work on copies of its own, as the caller's bitmap must keep its magenta.
    canvas.DrawBitmapTransparent(Point(2, 2), bitmap, Color(ColorMagenta));
    EXPECT_EQ(canvas.GetPixel(Point(3, 3)), DeviceBlue);
    EXPECT_EQ(canvas.GetPixel(Point(2, 2)), DeviceRed);
    EXPECT_EQ(canvas.GetPixel(Point(5, 5)), DeviceRed);
    EXPECT_EQ(plat::GetBitmapPixel(bitmap.GetHBitmap(), 0, 0), 0xFF00FFu); // unchanged
}

TEST_F(OutputDeviceTest, StretchedTransparentCopy) {
    Canvas source(2, 2);
    source.Erase(Color(ColorMagenta), CRectangle(0, 0, 2, 2));
    source.DrawPixel(Point(0, 0), DeviceBlue);
    Canvas canvas(10, 10);
    // Doubling makes each source pixel a 2 by 2 block, so blue covers 0 and 1, while 3, 3 belongs
    // to a magenta pixel and is left out.
    canvas.DrawBitmapTransparent(Point(0, 0), Size(4, 4), source.GetBitmap(Point(0, 0), Size(2, 2)),
                                 Color(ColorMagenta));
    EXPECT_EQ(canvas.GetPixel(Point(1, 1)), DeviceBlue);
    EXPECT_EQ(canvas.GetPixel(Point(3, 3)), DeviceWhite);
}

TEST_F(OutputDeviceTest, ScaledBitmapLeavesMagentaTransparent) {
    Canvas source(64, 64);
    source.Erase(Color(ColorMagenta), CRectangle(0, 0, 64, 64));
    source.Erase(DeviceBlue, CRectangle(0, 0, 32, 64));
    Canvas canvas(40, 40);
    // The factor 2 divides: 64 pixels become 32, with blue in columns 0 to 15 and magenta from 16
    // to 31. Both sample points stay well away from the border, where scaling may mix the colours.
    canvas.DrawBitmapScaled(Point(0, 0), source.GetBitmap(Point(0, 0), Size(64, 64)), 2, 255);
    EXPECT_LT(Distance(canvas.GetPixel(Point(5, 16)), DeviceBlue), 30);
    EXPECT_LT(Distance(canvas.GetPixel(Point(28, 16)), DeviceWhite), 30);
}

// Tiles line up across calls with the same offsets: two halves equal one whole.
TEST_F(OutputDeviceTest, TiledEraseOffsetsAreSeamless) {
    Canvas tile(4, 4);
    tile.Erase(DeviceRed, CRectangle(0, 0, 4, 4));
    tile.Erase(DeviceBlue, CRectangle(0, 0, 2, 4));
    const Bitmap bitmap = tile.GetBitmap(Point(0, 0), Size(4, 4));
    Canvas whole(20, 8);
    EXPECT_TRUE(whole.Erase(bitmap, CRectangle(0, 0, 19, 7), 1, 0));
    Canvas halves(20, 8);
    // A region's rectangle reaches the platform unchanged, its right and bottom exclusive.
    halves.ChangeClipRegion(Region(CRectangle(0, 0, 10, 8)));
    // Tiles may run past the rectangle, so a clip region keeps each half in its own columns.
    halves.Erase(bitmap, CRectangle(0, 0, 9, 7), 1, 0);
    halves.ChangeClipRegion(Region(CRectangle(10, 0, 20, 8)));
    // The same offset is passed although this half starts at 10. It matches because the pattern
    // counts from the device's origin: column 10 shows bitmap column (10 + 1) % 4 = 3, not column
    // 1.
    halves.Erase(bitmap, CRectangle(10, 0, 19, 7), 1, 0);
    for (int x = 0; x < 20; ++x) {
        EXPECT_EQ(whole.GetPixel(Point(x, 3)), halves.GetPixel(Point(x, 3))) << x;
    }
    // Offset 1: the first column shows bitmap column 1 (blue), then column 2 (red).
    EXPECT_EQ(whole.GetPixel(Point(0, 0)), DeviceBlue);
    EXPECT_EQ(whole.GetPixel(Point(1, 0)), DeviceRed);
    // Without a bitmap there is nothing to tile, and the caller learns so from the answer.
    EXPECT_FALSE(whole.Erase(Bitmap(), CRectangle(0, 0, 9, 9), 0, 0));
}

// The mirror of the seamless tiles across: with a row offset the first row shows bitmap row 1
// and the tiles stop after the one that starts on or before the right edge, also with a column
// offset.
TEST_F(OutputDeviceTest, TiledEraseRowOffsetStartsInsideTheTileAndStopsAfterTheLastColumn) {
    Canvas tile(4, 4);
    tile.Erase(DeviceRed, CRectangle(0, 0, 4, 4));
    tile.Erase(DeviceBlue, CRectangle(0, 0, 4, 2));
    const Bitmap bitmap = tile.GetBitmap(Point(0, 0), Size(4, 4));
    // With column offset 0 the tiles start at 0, 4 and 8 and end at 11; with offset 1 they start
    // at -1, 3 and 7 and end at 10. Column 10 is therefore covered in both cases and column 13 in
    // neither.
    for (const int columnOffset : {0, 1}) {
        Canvas canvas(30, 30);
        EXPECT_TRUE(canvas.Erase(bitmap, CRectangle(0, 0, 9, 9), columnOffset, 1)) << columnOffset;
        // Row offset 1: row 0 shows bitmap row 1 (blue), row 1 bitmap row 2 (red).
        EXPECT_EQ(canvas.GetPixel(Point(0, 0)), DeviceBlue) << columnOffset;
        EXPECT_EQ(canvas.GetPixel(Point(0, 1)), DeviceRed) << columnOffset;
        // Row 3 shows bitmap row (3 + 1) % 4 = 0, where the tile begins again with blue.
        EXPECT_EQ(canvas.GetPixel(Point(0, 3)), DeviceBlue) << columnOffset;
        // The last tile of the first row starts at or before column 9 and is not cut there...
        EXPECT_EQ(canvas.GetPixel(Point(10, 0)), DeviceBlue) << columnOffset;
        // ...and no tile starts after it, in the first row and in the full rows below.
        EXPECT_EQ(canvas.GetPixel(Point(13, 0)), DeviceWhite) << columnOffset;
        EXPECT_EQ(canvas.GetPixel(Point(13, 5)), DeviceWhite) << columnOffset;
        // Downwards the last tile starts at row 7 and ends at row 10, so row 14 is out of reach.
        EXPECT_EQ(canvas.GetPixel(Point(0, 14)), DeviceWhite) << columnOffset;
    }
}

// A region is framed one pixel wide with the fill brush; its inside and outside stay.
TEST_F(OutputDeviceTest, FrameRgnDrawsTheRegionsEdgeWithTheFillBrush) {
    Canvas canvas(20, 20);
    canvas.ChangeFillInBrush(Brush(DeviceRed));
    // The region's far edges are exclusive, so its last pixels are at 13. The test owns the handle
    // and deletes it after the call.
    plat::HRGN region = Region(CRectangle(4, 4, 14, 14)).CreateHRGN();
    canvas.FrameRgn(region);
    plat::DeleteObject(region);
    EXPECT_EQ(canvas.GetPixel(Point(4, 8)), DeviceRed);
    EXPECT_EQ(canvas.GetPixel(Point(13, 8)), DeviceRed);
    EXPECT_EQ(canvas.GetPixel(Point(8, 4)), DeviceRed);
    EXPECT_EQ(canvas.GetPixel(Point(8, 13)), DeviceRed);
    EXPECT_EQ(canvas.GetPixel(Point(8, 8)), DeviceWhite);
    EXPECT_EQ(canvas.GetPixel(Point(3, 8)), DeviceWhite);
}

// A bitmap without a high-quality image is drawn at the rounded point, at its own size or at
// the size given.
TEST_F(OutputDeviceTest, BitmapHQWithoutImageDrawsAtTheRoundedPoint) {
    const Bitmap bitmap = SolidBitmap(4, 4, DeviceRed);
    Canvas plain(20, 20);
    // The point rounds to 3, 6, and four pixels from there end at 6, 9. The white samples are
    // neighbours just past the left, top and right edges.
    plain.DrawBitmapHQ(FPoint{3.4, 5.6}, bitmap);
    EXPECT_EQ(plain.GetPixel(Point(3, 6)), DeviceRed);
    EXPECT_EQ(plain.GetPixel(Point(6, 9)), DeviceRed);
    EXPECT_EQ(plain.GetPixel(Point(2, 6)), DeviceWhite);
    EXPECT_EQ(plain.GetPixel(Point(3, 5)), DeviceWhite);
    EXPECT_EQ(plain.GetPixel(Point(7, 9)), DeviceWhite);
    Canvas sized(20, 20);
    // The point rounds to 2, 3 and the size to 8 by 6, so the last pixel is 9, 8.
    sized.DrawBitmapHQ(FPoint{2.4, 2.6}, FSize{8.4, 6.0}, bitmap);
    EXPECT_EQ(sized.GetPixel(Point(2, 3)), DeviceRed);
    EXPECT_EQ(sized.GetPixel(Point(9, 8)), DeviceRed);
    EXPECT_EQ(sized.GetPixel(Point(10, 8)), DeviceWhite);
    EXPECT_EQ(sized.GetPixel(Point(9, 9)), DeviceWhite);
}

// A picture read from a PNG file (a user's background picture) tiles as one made in memory.
TEST_F(OutputDeviceTest, APngPictureTilesAsABitmapDoes) {
    const ScratchFolder folder("outputdevice_test_");
    ASSERT_FALSE(folder.path.empty());
    const DirEntry file(SString((folder.path / "tile.png").string().c_str()));
    ASSERT_EQ(SolidBitmap(4, 4, DeviceRed).Save(file), ERR_NONE);
    Bitmap picture;
    ASSERT_EQ(picture.Load(file), ERR_NONE);
    Canvas canvas(20, 20);
    // The 4-pixel tiles start at 0, 4 and 8 and may run on to 11, so 15, 15 is the pixel that
    // shows the tiling stopped.
    EXPECT_TRUE(canvas.Erase(Texture(picture), CRectangle(0, 0, 9, 9), 0, 0));
    EXPECT_EQ(canvas.GetPixel(Point(0, 0)), DeviceRed);
    EXPECT_EQ(canvas.GetPixel(Point(9, 9)), DeviceRed);
    EXPECT_EQ(canvas.GetPixel(Point(15, 15)), DeviceWhite);
}

TEST_F(OutputDeviceTest, CenteredTextureBitmapFromDeviceOrigin) {
    Canvas canvas(200, 200);
    Texture texture(SolidBitmap(20, 20, DeviceRed));
    texture.SetIsCenteredBMP(true);
    // Centring takes (100 - 20) / 2 = 40 from the device's origin, not from the rectangle's corner
    // at 50. The pixel 40, 40 therefore lies outside the rectangle passed in and is still red.
    EXPECT_TRUE(canvas.Erase(texture, CRectangle(50, 50, 149, 149), 0, 0));
    EXPECT_EQ(canvas.GetPixel(Point(40, 40)), DeviceRed);
    EXPECT_EQ(canvas.GetPixel(Point(100, 100)), DeviceRed); // the face colour of a red bitmap
}

TEST_F(OutputDeviceTest, GradientTextureSampledAtPoints) {
    Canvas canvas(100, 100);
    // Without a rectangle the gradient spans the whole device: red in row 0, blue in row 99 and
    // about 127 of each in row 50.
    canvas.Erase(Texture(VerticalGradient(ColorPair(DeviceRed, DeviceBlue))), 0, 0);
    EXPECT_LT(Distance(canvas.GetPixel(Point(50, 0)), DeviceRed), 12);
    EXPECT_LT(Distance(canvas.GetPixel(Point(50, 99)), DeviceBlue), 12);
    const Color middle = canvas.GetPixel(Point(50, 50));
    EXPECT_NEAR(middle.Get8BitRed(), 127, 10);
    EXPECT_NEAR(middle.Get8BitBlue(), 127, 10);
}

TEST_F(OutputDeviceTest, ReplaceColorReplacesMatches) {
    Canvas canvas(2, 2);
    // The new colour comes first and the one to be replaced second: the white canvas turns red.
    // Swapped arguments would leave it white.
    canvas.ReplaceColor(DeviceRed, DeviceWhite);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(canvas.GetPixel(Point(i % 2, i / 2)), DeviceRed);
    }
}

TEST_F(OutputDeviceTest, SplineNeedsExactlyFourPoints) {
    Canvas canvas(40, 40);
    canvas.ChangePen(Pen(DeviceRed, 1, 0));
    // Three points are not enough for a cubic curve and draw nothing, unlike with DrawSplineHQ,
    // which fills up missing points.
    canvas.DrawSpline({FPoint{0, 0}, FPoint{10, 10}, FPoint{20, 20}});
    EXPECT_EQ(canvas.GetPixel(Point(0, 0)), DeviceWhite);
    canvas.DrawSpline({FPoint{0, 5}, FPoint{10, 5}, FPoint{20, 5}, FPoint{30, 5}});
    EXPECT_EQ(canvas.GetPixel(Point(15, 5)), DeviceRed);
    FPoint half;
    canvas.BezierComputePoint(0.5f, &half,
                              {FPoint{0, 0}, FPoint{0, 10}, FPoint{10, 10}, FPoint{10, 0}});
    // At 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8: x is 3.75 + 1.25 = 5 and y is 3.75 +
    // 3.75 = 7.5.
    EXPECT_DOUBLE_EQ(half.x, 5.0);
    EXPECT_DOUBLE_EQ(half.y, 7.5);
}

TEST_F(OutputDeviceTest, DeviceCopyStretchesAndBlends) {
    Canvas source(10, 10);
    source.Erase(DeviceRed, CRectangle(0, 0, 10, 10));
    Canvas dest(20, 20);
    // The source area is half the target's size, so red in the last pixel shows that it was
    // stretched and not just copied.
    dest.DrawOutDev(Point(0, 0), Size(20, 20), Point(0, 0), Size(10, 10), source, 255);
    EXPECT_EQ(dest.GetPixel(Point(19, 19)), DeviceRed);
    Canvas blended(10, 10);
    blended.Erase(DeviceBlack, CRectangle(0, 0, 10, 10));
    // The form without positions copies at equal size; 128 of 255 red over black gives about 128.
    blended.DrawOutDev(source, 128);
    EXPECT_NEAR(blended.GetPixel(Point(5, 5)).Get8BitRed(), 128, 1);
}

TEST_F(OutputDeviceTest, WithoutContextDefaults) {
    // A device without a context answers with fixed values rather than failing, so callers cannot
    // tell from a white pixel or from these metrics that nothing is behind it.
    OutputDevice plain(nullptr);
    EXPECT_EQ(plain.GetPixel(Point(0, 0)), DeviceWhite);
    EXPECT_FALSE(plain.GetBitmap(Point(0, 0), Size(2, 2)).GetHBitmap());
    const FontMetric metric = plain.GetFontMetric();
    EXPECT_EQ(metric.averageCharWidth, 4);
    EXPECT_EQ(metric.emHeight, 8);
    EXPECT_EQ(plain.GetColorCount(), 0u);
    // The drawings that answer whether they drew answer no.
    const Point corner[] = {{0, 0}, {4, 0}, {0, 4}};
    EXPECT_FALSE(plain.DrawBitmap(Point(0, 0), SolidBitmap(2, 2, DeviceRed), 100));
    EXPECT_FALSE(plain.DrawArrow(Point(0, 0), Point(9, 0), DeviceBlue, 4, 4, 3, 100, 0));
    EXPECT_FALSE(plain.FillTransparentPolygon(CPolygon(3, corner), DeviceRed, 50));
}

// A context's own pen, selected by whoever made the context, is the device's pen until it is
// changed: a line ends in its colour.
TEST_F(OutputDeviceTest, TheContextsOwnPenIsTheDevicesPen) {
    Canvas canvas(20, 5);
    plat::HPEN red = plat::CreatePen(0, 1, static_cast<plat::COLORREF>(DeviceRed));
    // Selects the pen directly in the context, past ChangePen, so the device has to read it from
    // there.
    plat::HGDIOBJ previous = plat::SelectObject(canvas.GethDC(), red);
    EXPECT_EQ(canvas.GetPen().GetColor(), DeviceRed);
    canvas.DrawLine(Point(0, 2), Point(10, 2));
    EXPECT_EQ(canvas.GetPixel(Point(10, 2)), DeviceRed);
    // GDI does not delete an object that is still selected, so the previous pen goes back in
    // first.
    plat::SelectObject(canvas.GethDC(), previous);
    plat::DeleteObject(red);
}

// The clip region read back is the one set, so a drawing that saves and restores it clips alike;
// without one it is the whole device.
TEST_F(OutputDeviceTest, ClipRegionReadsBackAsSet) {
    Canvas canvas(20, 10);
    // The region's far edges are exclusive, so a 20 by 10 device reads as 20, 10 and not 19, 9.
    EXPECT_EQ(canvas.GetClipRegion().GetBoundRect(), CRectangle(0, 0, 20, 10));
    canvas.ChangeClipRegion(Region(CRectangle(2, 3, 5, 7)));
    EXPECT_EQ(canvas.GetClipRegion().GetBoundRect(), CRectangle(2, 3, 5, 7));
}

// A 32-bit device answers the largest count rather than overflowing; a monochrome one two.
TEST_F(OutputDeviceTest, ColorCountOfTheDeviceDepth) {
    Canvas canvas(4, 4);
    // Two to the power of 32 does not fit into 32 bits and would wrap to 0.
    EXPECT_EQ(canvas.GetColorCount(), 0xFFFFFFFFul);
    VirtualDevice monochrome;
    EXPECT_EQ(monochrome.GetColorCount(), 2u);
}

TEST_F(OutputDeviceTest, DesktopRectangleIsTheScreens) {
    Canvas canvas(4, 4);
    const plat::RECT screen = plat::GetDesktopRect();
    const plat::CRect desktop = canvas.GetRectDesktop();
    EXPECT_EQ(desktop.left, screen.left);
    EXPECT_EQ(desktop.top, screen.top);
    EXPECT_EQ(desktop.right, screen.right);
    EXPECT_EQ(desktop.bottom, screen.bottom);
    EXPECT_GT(desktop.right, desktop.left);
}

TEST_F(OutputDeviceTest, ClipRegionLimitsDrawing) {
    Canvas canvas(20, 20);
    canvas.ChangeClipRegion(Region(CRectangle(0, 0, 5, 5))); // exclusive at the platform
    // Erases far beyond the region, so what stays white was held back by clipping alone.
    canvas.Erase(DeviceRed, CRectangle(0, 0, 20, 20));
    EXPECT_EQ(canvas.GetPixel(Point(4, 4)), DeviceRed);
    EXPECT_EQ(canvas.GetPixel(Point(5, 5)), DeviceWhite);
    // Without an argument the clip region is removed, and the same erase now reaches 5, 5.
    canvas.ChangeClipRegion();
    canvas.Erase(DeviceRed, CRectangle(0, 0, 20, 20));
    EXPECT_EQ(canvas.GetPixel(Point(5, 5)), DeviceRed);
}

// ---- Anti-aliased shapes ----
TEST_F(OutputDeviceTest, RectHQFillsWithAlpha138) {
    Canvas canvas(20, 20);
    canvas.ChangePen(Pen(DeviceRed, 1, 0));
    EXPECT_EQ(canvas.DrawRectHQ(FRectangle(0, 0, 10, 10)), 1);
    // 138 of 255 red over white.
    EXPECT_NEAR(canvas.GetPixel(Point(5, 5)).Get8BitGreen(), 255 - 138, 2);
    // The third value is the right edge, and this number is the empty mark of the floating-point
    // rectangle, so nothing is drawn and 0 comes back.
    EXPECT_EQ(canvas.DrawRectHQ(FRectangle(0, 0, -2147483648.0, 10)), 0);
}

TEST_F(OutputDeviceTest, PolygonWithoutBrushFillsWhite) {
    Canvas canvas(20, 20);
    // The canvas is black, so a white middle must come from the polygon's default fill.
    canvas.Erase(DeviceBlack, CRectangle(0, 0, 20, 20));
    const Point points[] = {Point(2, 2), Point(17, 2), Point(17, 17), Point(2, 17)};
    canvas.DrawPolygon(CPolygon(4, points));
    EXPECT_EQ(canvas.GetPixel(Point(10, 10)), DeviceWhite);
    // The buffer for converted points has grown to exactly the four points passed.
    EXPECT_EQ(canvas.PointBufferCapacity(), 4);
}

TEST_F(OutputDeviceTest, TransparentPolygonOpacityZeroLeavesPixels) {
    Canvas canvas(20, 20);
    const Point points[] = {Point(0, 0), Point(19, 0), Point(19, 19)};
    // Opacity 0 is a valid request that changes no pixel, so the answer is still true. The sample
    // 15, 5 lies inside the triangle, above its diagonal.
    EXPECT_TRUE(canvas.FillTransparentPolygon(CPolygon(3, points), DeviceRed, 0));
    EXPECT_EQ(canvas.GetPixel(Point(15, 5)), DeviceWhite);
    EXPECT_TRUE(canvas.FillTransparentPolygon(CPolygon(3, points), DeviceRed, 50));
    // The opacity is a percentage: 50 of 100 is 127 of 255, which leaves green at 128.
    EXPECT_NEAR(canvas.GetPixel(Point(15, 5)).Get8BitGreen(), 255 - 127, 2);
}

// An ellipse and a polygon fill with a centre-point gradient; one of a single colour shows that
// colour inside and leaves the outside.
TEST_F(OutputDeviceTest, GradientEllipseAndPolygonFillInside) {
    // The pair and the centre have the same colour, so any inner pixel can be compared exactly,
    // wherever the gradient puts its centre.
    const CenterPointGradient red(ColorPair(DeviceRed, DeviceRed), DeviceRed);
    Canvas ellipse(40, 40);
    EXPECT_EQ(ellipse.DrawEllipse(CRectangle(0, 0, 39, 39), red), 1);
    EXPECT_EQ(ellipse.GetPixel(Point(20, 20)), DeviceRed);
    EXPECT_EQ(ellipse.GetPixel(Point(1, 1)), DeviceWhite);
    Canvas polygon(40, 40);
    const Point corners[] = {Point(5, 5), Point(35, 5), Point(35, 35), Point(5, 35)};
    polygon.DrawPolygon(CPolygon(4, corners), red);
    EXPECT_EQ(polygon.GetPixel(Point(20, 20)), DeviceRed);
    EXPECT_EQ(polygon.GetPixel(Point(2, 2)), DeviceWhite);
}

// The ring covers from 5 to 15 pixels inside the rectangle's edge.
TEST_F(OutputDeviceTest, RingWithinTolerance) {
    Canvas canvas(100, 100);
    canvas.DrawRing(CRectangle(0, 0, 99, 99), 10, DeviceRed, false, 100);
    // Column 10 is the middle of the band from 5 to 15; 2 lies outside it, 18 in the hollow and
    // 49, 49 at the centre.
    EXPECT_EQ(canvas.GetPixel(Point(10, 49)), DeviceRed);
    EXPECT_EQ(canvas.GetPixel(Point(2, 49)), DeviceWhite);
    EXPECT_EQ(canvas.GetPixel(Point(18, 49)), DeviceWhite);
    EXPECT_EQ(canvas.GetPixel(Point(49, 49)), DeviceWhite);
}

TEST_F(OutputDeviceTest, ArrowHeadAtTarget) {
    Canvas canvas(100, 40);
    // The last argument is the dash style. The value 4 is past GDI+'s dash-dot style 3 and so
    // gives a solid shaft; with a dashed one, pixel 40, 20 could fall into a gap.
    EXPECT_TRUE(canvas.DrawArrow(Point(5, 20), Point(90, 20), DeviceBlue, 4, 4, 3, 100, 4));
    EXPECT_EQ(canvas.GetPixel(Point(40, 20)), DeviceBlue);
    EXPECT_LT(Distance(canvas.GetPixel(Point(81, 23)), DeviceBlue),
              60); // the head is wider than the line
    EXPECT_EQ(canvas.GetPixel(Point(40, 25)), DeviceWhite);
}

// Dashes are the styles from dash to dash-dot; solid and the styles past dash-dot draw a solid
// shaft.
TEST_F(OutputDeviceTest, ArrowShaftIsDashedOnlyForTheDashStyles) {
    const struct {
        int style;
        bool dashed;
    } cases[] = {{plat::DashStyleSolid, false},
                 {plat::DashStyleDash, true},
                 {plat::DashStyleDot, true},
                 {plat::DashStyleDashDot, true},
                 {plat::DashStyleDashDot + 1, false}};
    for (const auto& c : cases) {
        Canvas canvas(100, 40);
        EXPECT_TRUE(
            canvas.DrawArrow(Point(5, 20), Point(90, 20), DeviceBlue, 4, 4, 3, 100, c.style));
        int gaps = 0;
        // The columns 10 to 69 lie on the shaft, clear of its start and of the head, so a pixel
        // close to white can only be a gap between dashes.
        for (int x = 10; x < 70; ++x) {
            gaps += Distance(canvas.GetPixel(Point(x, 20)), DeviceWhite) < 60 ? 1 : 0;
        }
        EXPECT_EQ(gaps > 0, c.dashed) << "style " << c.style << ", " << gaps << " gaps";
    }
}

// Without a pen the high-quality ellipse reaches one pixel further right and down; with a pen
// it keeps to the rectangle. Its left edge stays either way.
TEST_F(OutputDeviceTest, EllipseHQWithoutPenReachesOnePixelFurther) {
    for (const bool withPen : {false, true}) {
        Canvas canvas(40, 40);
        canvas.ChangePen(withPen ? Pen(DeviceRed, 1, 0) : Pen(DeviceRed, 1, plat::PS_NULL));
        canvas.ChangeFillInBrush(Brush(DeviceRed));
        // The rectangle ends at 30. Red over white lowers the green channel, so green under 200 in
        // column or row 30 means that the shape reached that pixel.
        EXPECT_EQ(canvas.DrawEllipseHQ(FRectangle(10, 10, 30, 30)), 1);
        const int right = canvas.GetPixel(Point(30, 20)).Get8BitGreen();
        const int bottom = canvas.GetPixel(Point(20, 30)).Get8BitGreen();
        EXPECT_EQ(right < 200, !withPen) << "pen " << withPen << ", green " << right;
        EXPECT_EQ(bottom < 200, !withPen) << "pen " << withPen << ", green " << bottom;
        // The left side is checked in both rounds: covered at 11 and untouched at 9.
        EXPECT_LT(canvas.GetPixel(Point(11, 20)).Get8BitGreen(), 200) << withPen;
        EXPECT_EQ(canvas.GetPixel(Point(9, 20)), DeviceWhite) << withPen;
    }
}

// The high-quality spline draws its curve; fewer than four points repeat the last.
TEST_F(OutputDeviceTest, SplineHQDrawsTheCurve) {
    Canvas canvas(40, 40);
    Color red = DeviceRed;
    canvas.DrawSplineHQ({FPoint{0, 10}, FPoint{10, 10}, FPoint{20, 10}, FPoint{30, 10}}, red, 3,
                        100);
    EXPECT_LT(Distance(canvas.GetPixel(Point(15, 10)), DeviceRed), 30);
    EXPECT_EQ(canvas.GetPixel(Point(15, 20)), DeviceWhite);
    // Two points become four by repeating the last, which still gives a straight curve along row
    // 30 and a visible middle.
    canvas.DrawSplineHQ({FPoint{0, 30}, FPoint{30, 30}}, red, 3, 100);
    EXPECT_LT(Distance(canvas.GetPixel(Point(15, 30)), DeviceRed), 30);
}

TEST_F(OutputDeviceTest, AntiAliasedLineHasSoftEdges) {
    Canvas canvas(40, 20);
    // The line drops half a pixel over its length and covers the sampled pixel only in part, which
    // must give a grey that is neither black nor white.
    canvas.DrawLineHQ(FPoint{0, 10}, FPoint{39, 10.5}, DeviceBlack, 1.0, 100, plat::LineCapFlat);
    const Color edge = canvas.GetPixel(Point(20, 10));
    EXPECT_GT(edge.Get8BitRed(), 0);
    EXPECT_LT(edge.Get8BitRed(), 255);
}

// ---- Text ----
// The spacing spreads the text over the width: the last character lands near its end.
TEST_F(OutputDeviceTest, StretchedTextSpansWidth) {
    Canvas canvas(120, 30);
    canvas.ChangeFont(Font(SString("Courier New"), 20));
    // The width of one character gives the lower bound below: stretched over 100, the second
    // letter's cell begins near 100 - glyph. Drawn unstretched, its ink would end far to the left.
    const int glyph = canvas.GetTextSize(SString("I"), 0, StringToEnd).Width();
    canvas.DrawStretchText(Point(0, 0), 100, SString("II"), 0, StringToEnd);
    int rightmostInk = -1;
    for (int x = 0; x < 120; ++x) {
        for (int y = 0; y < 30; ++y) {
            // The font draws dark on white, so a red channel under half counts as ink; scanning by
            // columns leaves the rightmost one in the variable.
            if (canvas.GetPixel(Point(x, y)).Get8BitRed() < 128) {
                rightmostInk = x;
            }
        }
    }
    EXPECT_GT(rightmostInk, 100 - glyph);
    EXPECT_LE(rightmostInk, 100);
}

// The wide form of a stretched text draws the text at its natural width, as DrawTextW does; an
// empty text draws nothing.
TEST_F(OutputDeviceTest, WideStretchedTextDrawsAsPlainWideText) {
    Canvas stretched(120, 30);
    stretched.ChangeFont(Font(SString("Courier New"), 20));
    stretched.DrawStretchTextW(Point(3, 2), 100, UString("Wide"), 0, StringToEnd);
    Canvas plain(120, 30);
    plain.ChangeFont(Font(SString("Courier New"), 20));
    plain.DrawTextW(Point(3, 2), UString("Wide"), 0, StringToEnd);
    Canvas empty(120, 30);
    empty.ChangeFont(Font(SString("Courier New"), 20));
    empty.DrawStretchTextW(Point(3, 2), 100, UString(""), 0, StringToEnd);
    int ink = 0;
    for (int x = 0; x < 120; ++x) {
        for (int y = 0; y < 30; ++y) {
            // ASSERT stops at the first differing pixel rather than reporting up to 3600 of them.
            ASSERT_EQ(stretched.GetPixel(Point(x, y)), plain.GetPixel(Point(x, y)))
                << x << "," << y;
            ASSERT_EQ(empty.GetPixel(Point(x, y)), DeviceWhite) << x << "," << y;
            // Counts drawn pixels, because two blank canvases would also compare as equal.
            ink += plain.GetPixel(Point(x, y)) != DeviceWhite ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 0) << "the text is drawn";
}

// With a font the high-quality measure is GDI+'s, in fractions of a pixel: three letters of
// Courier New at 20 pixels are 36 wide and 22.65625 high, where the plain measure rounds the
// height up to 23.
TEST_F(OutputDeviceTest, HighQualityMeasureKeepsTheFraction) {
    Canvas canvas(200, 40);
    canvas.ChangeFont(Font(SString("Courier New"), 20));
    const FSize measured = canvas.GetTextSizeWHQ(UString("MMM"), 0, StringToEnd);
    EXPECT_DOUBLE_EQ(measured.width, 36.0);
    EXPECT_DOUBLE_EQ(measured.height, 22.65625);
    EXPECT_EQ(canvas.GetTextSize(SString("MMM"), 0, StringToEnd), Size(36, 23));
}

TEST_F(OutputDeviceTest, TextExtentsWithFixedFont) {
    Canvas canvas(200, 40);
    canvas.ChangeFont(Font(SString("Courier New"), 20));
    const Size one = canvas.GetTextSize(SString("M"), 0, StringToEnd);
    const Size ten = canvas.GetTextSize(SString("MMMMMiiiii"), 0, StringToEnd);
    EXPECT_GT(one.Width(), 5);
    EXPECT_EQ(ten.Width(), 10 * one.Width()); // fixed pitch
    // The arguments after the text are a start and a count, so 1 and 2 measure two of the four
    // letters.
    EXPECT_EQ(canvas.GetTextSize(SString("MMMM"), 1, 2).Width(), 2 * one.Width());
    EXPECT_EQ(canvas.GetTextSize(SString(""), 0, StringToEnd).Width(), 0);
    const FontMetric metric = canvas.GetFontMetric();
    EXPECT_EQ(metric.emHeight, 20);
    EXPECT_GT(metric.ascent, metric.descent);
    EXPECT_EQ(canvas.GetTextSizeW(UString("MM"), 0, StringToEnd).Width(), 2 * one.Width());
}

TEST_F(OutputDeviceTest, TextDrawsInFontColour) {
    Canvas canvas(100, 30);
    Font font(SString("Arial"), 20);
    font.ChangeColor(DeviceRed);
    canvas.ChangeFont(font);
    canvas.DrawTextA(Point(2, 2), SString("IIII"), 0, StringToEnd);
    int red = 0;
    for (int x = 0; x < 100; ++x) {
        for (int y = 0; y < 30; ++y) {
            // Counts pixels near the font colour rather than testing fixed places, since glyph
            // shapes and their soft edges depend on the font.
            red += Distance(canvas.GetPixel(Point(x, y)), DeviceRed) < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 20);
}

TEST_F(OutputDeviceTest, HighQualityTextWithoutFontFallsBack) {
    Canvas canvas(100, 30);
    EXPECT_FALSE(canvas.HasFont());
    // Without a font this falls back to the plain measure and, as a side effect, leaves the device
    // with a font. The same call below therefore goes the high-quality way and agrees with the
    // plain width only within 2 pixels.
    const FSize size = canvas.GetTextSizeHQ(SString("abc"), 0, StringToEnd);
    EXPECT_TRUE(canvas.HasFont());
    const Size plain = canvas.GetTextSize(SString("abc"), 0, StringToEnd);
    EXPECT_DOUBLE_EQ(size.width, plain.Width());
    const FSize measured = canvas.GetTextSizeHQ(SString("abc"), 0, StringToEnd);
    EXPECT_NEAR(measured.width, plain.Width(), 2.0);
}

TEST_F(OutputDeviceTest, HighQualityTextWithoutFontDrawsAtRoundedPoint) {
    Canvas rounded(60, 30);
    // Without a font the text is drawn by the plain method at the rounded point: 10.5 goes up to
    // 11 and 3.49 down to 3. Every pixel must then match the plain drawing.
    rounded.DrawTextHQ(FPoint{10.5, 3.49}, SString("Ab"), 0, StringToEnd, 100);
    Canvas plain(60, 30);
    plain.DrawTextA(Point(11, 3), SString("Ab"), 0, StringToEnd);
    for (int x = 0; x < 60; ++x) {
        for (int y = 0; y < 30; ++y) {
            ASSERT_EQ(rounded.GetPixel(Point(x, y)), plain.GetPixel(Point(x, y))) << x << "," << y;
        }
    }
}

TEST_F(OutputDeviceTest, FontListsAreSortedWithoutRepeats) {
    Canvas canvas(4, 4);
    const unsigned count = canvas.GetDevFontCount();
    ASSERT_GT(count, 1u);
    for (unsigned i = 1; i < count; ++i) {
        // Compares neighbours by the current locale's order, as strcoll does. Strictly less also
        // rules out a name that appears twice.
        EXPECT_LT(std::strcoll(canvas.GetDevFont(i - 1).GetName().GetStr(),
                               canvas.GetDevFont(i).GetName().GetStr()),
                  0);
    }
    // A scalable font has no list of fixed sizes, so code that reads the list must be ready for a
    // height of 0.
    EXPECT_EQ(canvas.GetDevFontSizeCount(Font(SString("Arial"), 10)), 1u); // scalable: the single 0
    EXPECT_EQ(canvas.GetDevFontSize(Font(SString("Arial"), 10), 0).Height(), 0);
}

// ---- Memory device ----
TEST_F(VirtualDeviceTest, DefaultIsMonochromeAtEverySize) {
    // Built without a reference, the device has one bit per pixel, and a new size must not change
    // that.
    VirtualDevice device;
    EXPECT_EQ(device.GetOutputSizePixel().Width(), 8);
    EXPECT_EQ(device.GetColorCount(), 2u);
    EXPECT_TRUE(device.SetOutputSize(Size(100, 100), false));
    EXPECT_EQ(device.GetColorCount(), 2u);
    // A monochrome device has no grey: the light grey 200 is stored as white.
    device.DrawPixel(Point(3, 3), Color(200u << 8, 200u << 8, 200u << 8));
    EXPECT_EQ(device.GetPixel(Point(3, 3)), DeviceWhite);
}

TEST_F(VirtualDeviceTest, SizedFromReferenceAndCounted) {
    // The count is static and shared by the program, so the test compares with its value at the
    // start.
    const int before = VirtualDevice::s_nCnt;
    {
        Canvas reference(10, 10);
        VirtualDevice device(reference);
        // Canvas is a VirtualDevice too, so the block adds two.
        EXPECT_EQ(VirtualDevice::s_nCnt, before + 2);
        EXPECT_EQ(device.GetOutputSizePixel().Width(), 1);
        EXPECT_TRUE(device.SetOutputSize(Size(200, 100), true));
        EXPECT_EQ(device.GetOutputSizePixel().Width(), 200);
        EXPECT_EQ(device.GetOutputSizePixel().Height(), 100);
        // The second argument of SetOutputSize asks for an erase, which reaches the last pixel in
        // the default background colour.
        EXPECT_EQ(device.GetPixel(Point(199, 99)), Color(ColorButtonFace));
        EXPECT_GT(device.GetColorCount(), 256u);
        EXPECT_FALSE(device.IsPrinter());
        // Changes what IsPrinter answers while the device kind stays that of a memory device.
        device.EmulatePrinter();
        EXPECT_TRUE(device.IsPrinter());
        EXPECT_EQ(device.GetDeviceKind(), DeviceKindMemory);
    }
    // Leaving the block destroys both devices, and their destructors must bring the count back.
    EXPECT_EQ(VirtualDevice::s_nCnt, before);
}

// Sizes the platform refuses fall back to three quarters, then to half of the request.
TEST_F(VirtualDeviceTest, RefusedSizesShrink) {
    Canvas canvas(4, 4);
    // Three quarters of 9000 by 8000 is 6750 by 6000. The answer is true although the size differs
    // from the request, so a caller has to read the size back.
    EXPECT_TRUE(canvas.SetOutputSize(Size(9000, 8000), false));
    EXPECT_EQ(canvas.GetOutputSizePixel().Width(), 6750);
    EXPECT_EQ(canvas.GetOutputSizePixel().Height(), 6000);
    // The refused first attempt leaves its error code behind even though the call succeeded.
    EXPECT_NE(canvas.LastError(), 0u);
    // Half of 40001 by 30001, with the fraction dropped, is 20000 by 15000. At this last step the
    // answer is false, yet the device has that size and still takes a new one below.
    EXPECT_FALSE(canvas.SetOutputSize(Size(40001, 30001), false));
    EXPECT_EQ(canvas.GetOutputSizePixel().Width(), 20000);
    EXPECT_EQ(canvas.GetOutputSizePixel().Height(), 15000);
    EXPECT_TRUE(canvas.SetOutputSize(Size(10, 10), false));
}

TEST_F(VirtualDeviceTest, SameSizeWithEraseFlag) {
    Canvas canvas(10, 10);
    canvas.ChangeBackgroundBrush(Brush(DeviceRed, BrushStyleSolid));
    // An unchanged size without the erase flag must leave the pixels alone; with the flag, the
    // whole device gets the background brush.
    EXPECT_TRUE(canvas.SetOutputSize(Size(10, 10), false));
    EXPECT_EQ(canvas.GetPixel(Point(5, 5)), DeviceWhite);
    EXPECT_TRUE(canvas.SetOutputSize(Size(10, 10), true));
    EXPECT_EQ(canvas.GetPixel(Point(9, 9)), DeviceRed);
}

TEST_F(VirtualDeviceTest, FromBitmapHoldsIt) {
    Canvas reference(4, 4);
    // The size comes from the bitmap rather than from the reference, so 5, 2 is the last pixel.
    VirtualDevice device(reference, SolidBitmap(6, 3, DeviceBlue));
    EXPECT_EQ(device.GetOutputSizePixel().Width(), 6);
    EXPECT_EQ(device.GetPixel(Point(5, 2)), DeviceBlue);
}

// ---- Device-context manager ----
struct FakeWindow {
    OutputDevice device{nullptr};
    plat::HWND handle = reinterpret_cast<plat::HWND>(this);
};

// Shared by the tests, so a test that reads a counter sets it to 0 first.
int g_acquired = 0;
int g_released = 0;

// Connects the manager to the fakes. Each acquire creates a memory context that stays alive until
// release deletes it, so unequal counts mean a leak or a double release.
WindowDCAccess FakeAccess() {
    WindowDCAccess access;
    access.device = [](Window* w) -> OutputDevice* {
        return &reinterpret_cast<FakeWindow*>(w)->device;
    };
    access.handle = [](Window* w) { return reinterpret_cast<FakeWindow*>(w)->handle; };
    access.acquire = [](plat::HWND) {
        ++g_acquired;
        return plat::CreateCompatibleDC(nullptr);
    };
    access.release = [](plat::HWND, plat::HDC dc) {
        ++g_released;
        plat::DeleteDC(dc);
    };
    return access;
}

Window* AsWindow(FakeWindow& w) {
    return reinterpret_cast<Window*>(&w);
}

TEST(DCManager, WindowsDrawingAlternatelyTakeTurns) {
    DCManager manager;
    manager.SetWindowAccess(FakeAccess());
    FakeWindow a;
    FakeWindow b;
    g_released = 0;
    EXPECT_EQ(manager.GetDC(AsWindow(a)), 1);
    EXPECT_NE(a.device.GethDC(), nullptr);
    // One context is handed out at a time: taking one for b first releases a's and clears it from
    // a's device.
    EXPECT_EQ(manager.GetDC(AsWindow(b)), 1);
    EXPECT_EQ(a.device.GethDC(), nullptr); // given back
    EXPECT_EQ(g_released, 1);
    // The windows were declared after the manager and are destroyed before it. Giving the context
    // back here keeps the manager's destructor from reaching a window that is gone.
    manager.DeleteDC();
    EXPECT_EQ(b.device.GethDC(), nullptr);
}

TEST(DCManager, PaintContextsAndLocking) {
    DCManager manager;
    manager.SetWindowAccess(FakeAccess());
    FakeWindow a;
    FakeWindow b;
    plat::HDC paint = plat::CreateCompatibleDC(nullptr);
    EXPECT_EQ(manager.GetDC(AsWindow(a)), 1);
    EXPECT_EQ(manager.ChangePaintDC(AsWindow(a), paint), nullptr); // gives the current one back
    // With a paint context set for the window, GetDC hands out that one instead of acquiring
    // another.
    EXPECT_EQ(manager.GetDC(AsWindow(a)), 1);
    EXPECT_EQ(a.device.GethDC(), paint);
    // Takes the paint context away again, so that b's turn starts without it.
    EXPECT_EQ(manager.ChangePaintDC(AsWindow(a), nullptr), nullptr);
    manager.GetDC(AsWindow(b));
    plat::HDC current = b.device.GethDC();
    manager.LockDC(paint); // not current: nothing happens
    // A locked context stays with its window, so a gets a second one while b keeps the first.
    manager.LockDC(current);
    manager.GetDC(AsWindow(a));
    plat::HDC second = a.device.GethDC();
    EXPECT_NE(second, current);
    manager.UnlockDC(second); // not locked: nothing happens
    EXPECT_EQ(a.device.GethDC(), second);
    // Unlocking ends the turn taken meanwhile: a loses its context and b's becomes the current one
    // again.
    manager.UnlockDC(current);
    EXPECT_EQ(a.device.GethDC(), nullptr);
    EXPECT_EQ(b.device.GethDC(), current);
    manager.DeleteDC();
    // The test made the paint context, so the test deletes it; the manager merely passed it on.
    plat::DeleteDC(paint);
}

// A window that goes removes its paint context: its current context goes back at once, so
// that the next window's context never reaches the gone one.
TEST(DCManager, RemovingAPaintContextGivesBackTheWindowsCurrentContext) {
    DCManager manager;
    manager.SetWindowAccess(FakeAccess());
    FakeWindow a;
    FakeWindow b;
    g_released = 0;
    EXPECT_EQ(manager.GetDC(AsWindow(a)), 1);
    // No paint context was ever set for a; passing null must still give its current context back.
    EXPECT_EQ(manager.ChangePaintDC(AsWindow(a), nullptr), nullptr);
    EXPECT_EQ(a.device.GethDC(), nullptr);
    EXPECT_EQ(g_released, 1);
    EXPECT_EQ(manager.GetDC(AsWindow(b)), 1);
    // Still one release: nothing of a was left for b's request to give back.
    EXPECT_EQ(g_released, 1);
    manager.DeleteDC();
}

// A window's device holds no context of its own: the first drawing after it gave its context
// back takes one from the program's manager.
TEST(DCManager, AWindowDeviceWithoutAContextTakesOneFromTheManager) {
    // Sets the protected device kind, which makes the device ask the manager for a context instead
    // of doing without.
    struct WindowDevice : OutputDevice {
        WindowDevice() { deviceKind = DeviceKindWindow; }
    };
    WindowDCAccess access = FakeAccess();
    // The device itself plays the window here, so the pointer is cast straight to it and not to a
    // FakeWindow.
    access.device = [](Window* w) -> OutputDevice* { return reinterpret_cast<WindowDevice*>(w); };
    access.handle = [](Window* w) { return reinterpret_cast<plat::HWND>(w); };
    DCManager manager;
    manager.SetWindowAccess(access);
    DCManager* const previous = GetPDCManager();
    // GethDC reaches the manager through this global pointer. The former one is put back at the
    // end, because it would otherwise point to a destroyed local.
    SetPDCManager(&manager);
    g_acquired = 0;
    WindowDevice window;
    EXPECT_NE(window.GethDC(), nullptr);
    EXPECT_EQ(g_acquired, 1);
    // Runs while the window still exists; the window, declared after the manager, is destroyed
    // first.
    manager.DeleteDC();
    SetPDCManager(previous);
}

TEST(DCManager, DestructionGivesBackTheHeldContexts) {
    // Declared outside the block so that both windows outlive the manager, whose destructor clears
    // their devices.
    FakeWindow a;
    FakeWindow b;
    g_acquired = g_released = 0;
    {
        DCManager manager;
        manager.SetWindowAccess(FakeAccess());
        manager.GetDC(AsWindow(a));
        // The lock makes the manager hold two contexts, a's locked one and b's current one, and
        // the destructor must release both.
        manager.LockDC(a.device.GethDC());
        manager.GetDC(AsWindow(b));
    }
    EXPECT_EQ(g_acquired, 2);
    EXPECT_EQ(g_released, 2);
}

} // namespace
