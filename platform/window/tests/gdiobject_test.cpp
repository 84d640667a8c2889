#include "platform/window/gdiobject.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(GdiObjectTest, RegionsCombineAndMove) {
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    struct Case {
        int mode;
        int kind;
        POINT in, out;
    } cases[] = {
        {RGN_AND, SIMPLEREGION, {7, 7}, {2, 2}},    {RGN_OR, COMPLEXREGION, {2, 2}, {2, 12}},
        {RGN_XOR, COMPLEXREGION, {12, 12}, {7, 7}}, {RGN_DIFF, COMPLEXREGION, {2, 2}, {7, 7}},
        {RGN_COPY, SIMPLEREGION, {9, 9}, {10, 10}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.kind) << c.mode;
        EXPECT_TRUE(PtInRegion(out, c.in.x, c.in.y)) << c.mode;
        EXPECT_FALSE(PtInRegion(out, c.out.x, c.out.y)) << c.mode;
    }
    EXPECT_EQ(CombineRgn(out, a, b, 99), ERROR);
    EXPECT_EQ(OffsetRgn(a, 3, 4), SIMPLEREGION);
    RECT box;
    EXPECT_EQ(GetRgnBox(a, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 3);
    EXPECT_EQ(box.bottom, 14);
    EXPECT_TRUE(RectInRegion(a, RECT{12, 13, 20, 20}));
    EXPECT_FALSE(RectInRegion(a, RECT{13, 14, 20, 20}));
    EXPECT_EQ(CombineRgn(out, a, a, RGN_DIFF), NULLREGION);
    for (HRGN r : {a, b, out})
        DeleteObject(r);
}

TEST(GdiObjectTest, PolygonRegion) {
    const POINT triangle[] = {{0, 0}, {20, 0}, {0, 20}};
    HRGN r = CreatePolygonRgn(triangle, 3, ALTERNATE);
    EXPECT_TRUE(PtInRegion(r, 2, 2));
    EXPECT_FALSE(PtInRegion(r, 18, 18));
    DeleteObject(r);
}

TEST(GdiObjectTest, StockObjectsSurviveDeletion) {
    HGDIOBJ pen = GetStockObject(BLACK_PEN);
    EXPECT_TRUE(IsStockObject(pen));
    EXPECT_TRUE(DeleteObject(pen));
    LOGPEN description;
    ASSERT_TRUE(GetObject(static_cast<HPEN>(GetStockObject(BLACK_PEN)), &description));
    EXPECT_EQ(description.lopnStyle, PS_SOLID);
    EXPECT_FALSE(DeleteObject(nullptr));
    LOGBRUSH hollow;
    ASSERT_TRUE(GetObject(static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH)), &hollow));
    EXPECT_EQ(hollow.lbStyle, BS_NULL);
}

TEST(GdiObjectTest, BitmapPixelsAndDibRoundTrip) {
    HBITMAP bitmap = CreateScreenBitmap(3, 2);
    ASSERT_NE(bitmap, nullptr);
    SetBitmapPixel(bitmap, 0, 0, 0x0000FF);
    SetBitmapPixel(bitmap, 2, 1, 0xFF0000);
    EXPECT_EQ(GetBitmapPixel(bitmap, 0, 0), 0x0000FFu);
    EXPECT_EQ(GetBitmapPixel(bitmap, 3, 0), CLR_INVALID);

    BITMAPINFOHEADER header;
    header.biWidth = 3;
    header.biHeight = 2;
    header.biBitCount = 24;
    ASSERT_EQ(DIBRowBytes(3, 24), 12);
    std::vector<BYTE> bits(24);
    ASSERT_EQ(GetDIBits(bitmap, header, nullptr, bits.data()), 2);
    EXPECT_EQ(bits[12 + 2], 0xFF); // top row is last: red of (0, 0)
    EXPECT_EQ(bits[6], 0xFF);      // bottom row first: blue of (2, 1)
    HBITMAP back = CreateDIBitmap(header, nullptr, bits.data(), bits.size());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(GetBitmapPixel(back, 2, 1), 0xFF0000u);
    EXPECT_EQ(CreateDIBitmap(header, nullptr, bits.data(), bits.size() - 1), nullptr);
    DeleteObject(back);
    DeleteObject(bitmap);
}

// A bitmap one row high may be wider than DIB rows reach (2^24 pixels): its rows are refused
// rather than written with a negative row size.
TEST(GdiObjectTest, DibRowsWiderThanTheirLimitAreRefused) {
    const int width = (1 << 24) + 64;
    HBITMAP bitmap = CreateBitmap(width, 1, 1, 32, nullptr);
    ASSERT_NE(bitmap, nullptr);
    BITMAPINFOHEADER header;
    header.biWidth = width;
    header.biHeight = -1;
    header.biBitCount = 32;
    ASSERT_LT(DIBRowBytes(width, 32), 0);
    std::vector<BYTE> bits(16, 0x5A);
    EXPECT_EQ(GetDIBits(bitmap, header, nullptr, bits.data()), 0);
    EXPECT_EQ(bits, std::vector<BYTE>(16, 0x5A));
    DeleteObject(bitmap);
}

TEST(GdiObjectTest, AbsurdSizesAreRefused) {
    EXPECT_EQ(CreateBitmap(100000, 100000, 1, 32, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(0, 5, 1, 32, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(5, 5, 1, 7, nullptr), nullptr);
    BITMAPINFOHEADER header;
    header.biWidth = 1 << 20;
    header.biHeight = -(1 << 20);
    header.biBitCount = 8;
    BYTE byte = 0;
    EXPECT_EQ(CreateDIBitmap(header, nullptr, &byte, 1), nullptr);
}

TEST(GdiObjectTest, MonochromeBitmapFromWords) {
    const BYTE rows[4] = {0x80, 0x00, 0x40, 0x00};
    HBITMAP mono = CreateBitmap(8, 2, 1, 1, rows);
    BITMAP description;
    ASSERT_TRUE(GetObject(mono, &description));
    EXPECT_EQ(description.bmBitsPixel, 1);
    EXPECT_EQ(description.bmWidthBytes, 2);
    EXPECT_EQ(GetBitmapPixel(mono, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(GetBitmapPixel(mono, 1, 0), 0u);
    EXPECT_EQ(GetBitmapPixel(mono, 1, 1), 0xFFFFFFu);
    DeleteObject(mono);
}

TEST(GdiObjectTest, GradientBrushColours) {
    GpBrush* line = GdipCreateLineBrush({0, 0}, {0, 100}, 0xFF000000, 0xFFFFFFFF, WrapModeTile);
    EXPECT_EQ(GdipBrushColorAt(line, 0, 0), 0xFF000000u);
    EXPECT_EQ(GdipBrushColorAt(line, 5, 50) & 0xFF, 128u);
    EXPECT_EQ(GdipBrushColorAt(line, 0, 100), 0xFF000000u); // tiles again
    GdipDeleteBrush(line);
    EXPECT_EQ(GdipCreateLineBrush({1, 1}, {1, 1}, 0, 0, WrapModeTile), nullptr);

    const GpPointF square[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const ARGB surround[] = {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF};
    GpBrush* path = GdipCreatePathGradient(square, 4, surround, 4, 0xFFFF0000);
    EXPECT_EQ(GdipBrushColorAt(path, 50, 50), 0xFFFF0000u);
    EXPECT_EQ(GdipBrushColorAt(path, 0, 50), 0xFF0000FFu);
    GdipSetPathGradientCenterPoint(path, {25, 25});
    EXPECT_EQ(GdipBrushColorAt(path, 25, 25), 0xFFFF0000u);
    GdipDeleteBrush(path);
}

} // namespace
} // namespace plat

namespace plat {
namespace {

TEST(GdiObjectTest, CopyAndFillAreasClipAndSkipTheKey) {
    HBITMAP source = CreateScreenBitmap(3, 3);
    FillBitmapArea(source, 0, 0, 3, 3, 0xFF00FF);
    SetBitmapPixel(source, 1, 1, 0x00FF00);
    HBITMAP target = CreateScreenBitmap(4, 4);
    FillBitmapArea(target, -5, -5, 20, 20, 0x0000FF);
    EXPECT_EQ(GetBitmapPixel(target, 3, 3), 0x0000FFu);
    ASSERT_TRUE(CopyBitmapArea(target, 2, 2, 3, 3, source, 0, 0, 0xFF00FF));
    EXPECT_EQ(GetBitmapPixel(target, 3, 3), 0x00FF00u);
    EXPECT_EQ(GetBitmapPixel(target, 2, 2), 0x0000FFu);
    HBITMAP stretched = StretchToBitmap(source, 8, 8, 1, 1, 6, 6, 0xFFFFFF);
    EXPECT_EQ(GetBitmapPixel(stretched, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(GetBitmapPixel(stretched, 4, 4), 0x00FF00u);
    EXPECT_EQ(GetBitmapPixel(stretched, 1, 1), 0xFF00FFu);
    for (HBITMAP h : {source, target, stretched})
        DeleteObject(h);
}

} // namespace
} // namespace plat
