/*
 * Exercises the drawing objects and colour arithmetic behind plat's GDI-style calls by making
 * small regions, bitmaps and brushes and probing single points whose answer can be worked out by
 * hand. Most tests follow one path: create a handle, change or copy it, read it back through
 * another call, then release it. Plain colours here are COLORREFs with red in the lowest byte,
 * while the gradient brushes take ARGB with blue lowest, so 0x0000FF is red to a bitmap and
 * 0xFF0000FF is opaque blue to a gradient. Objects made by the GDI calls go back through
 * DeleteObject and the gradient brushes through GdipDeleteBrush. The tests share no state.
 */
#include "platform/window/gdiobject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace plat {
namespace {

TEST(GdiObjectTest, RegionsCombineAndMove) {
    // The squares overlap in 5..10 on both axes, so (2, 2) lies in a alone, (12, 12) in b alone,
    // (7, 7) in both and (2, 12) in neither. The probes below use these points to tell the modes
    // apart.
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    // CombineRgn writes into a region that must already exist, so an empty one is made to receive
    // the results. Each pass of the loop replaces what the last one left there.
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
        // The kind tells the shape of the result: the overlap and the plain copy are one
        // rectangle, while the union, the exclusive-or and the difference have corners cut out and
        // count as complex. For RGN_COPY the outside point (10, 10) belongs to b, so it also shows
        // that b is ignored and that a's right and bottom edges are exclusive.
        EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.kind) << c.mode;
        EXPECT_TRUE(PtInRegion(out, c.in.x, c.in.y)) << c.mode;
        EXPECT_FALSE(PtInRegion(out, c.out.x, c.out.y)) << c.mode;
    }
    EXPECT_EQ(CombineRgn(out, a, b, 99), ERROR);
    // Moves a itself from (0, 0, 10, 10) to (3, 4, 13, 14); the checks below rely on the new
    // place.
    EXPECT_EQ(OffsetRgn(a, 3, 4), SIMPLEREGION);
    RECT box;
    EXPECT_EQ(GetRgnBox(a, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 3);
    EXPECT_EQ(box.bottom, 14);
    // The last pixel of the moved region is (12, 13). A rectangle starting there shares that one
    // pixel, while one starting at (13, 14) merely touches the exclusive corner and does not
    // count.
    EXPECT_TRUE(RectInRegion(a, RECT{12, 13, 20, 20}));
    EXPECT_FALSE(RectInRegion(a, RECT{13, 14, 20, 20}));
    EXPECT_EQ(CombineRgn(out, a, a, RGN_DIFF), NULLREGION);
    for (HRGN r : {a, b, out})
        DeleteObject(r);
}

TEST(GdiObjectTest, PolygonRegion) {
    // The slanted side runs along x + y = 20. The point (18, 18) is inside the triangle's bounding
    // box but beyond that side, so a region made from the box alone would fail.
    const POINT triangle[] = {{0, 0}, {20, 0}, {0, 20}};
    HRGN r = CreatePolygonRgn(triangle, 3, ALTERNATE);
    EXPECT_TRUE(PtInRegion(r, 2, 2));
    EXPECT_FALSE(PtInRegion(r, 18, 18));
    DeleteObject(r);
}

TEST(GdiObjectTest, StockObjectsSurviveDeletion) {
    HGDIOBJ pen = GetStockObject(BLACK_PEN);
    EXPECT_TRUE(IsStockObject(pen));
    // Deleting a stock object reports success yet must leave it usable, since the same handle is
    // given to every caller. Fetching the pen again and reading its style shows that it is still
    // alive.
    EXPECT_TRUE(DeleteObject(pen));
    LOGPEN description;
    // GetStockObject answers an untyped handle; the cast picks the GetObject overload that fills a
    // LOGPEN.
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
    // Columns run from 0 to 2, so x = 3 is the first one outside and answers CLR_INVALID instead
    // of a neighbouring pixel.
    EXPECT_EQ(GetBitmapPixel(bitmap, 3, 0), CLR_INVALID);

    BITMAPINFOHEADER header;
    header.biWidth = 3;
    header.biHeight = 2;
    header.biBitCount = 24;
    // Three pixels of 3 bytes make 9, padded to 12 bytes; two such rows fill the 24-byte buffer
    // below.
    ASSERT_EQ(DIBRowBytes(3, 24), 12);
    std::vector<BYTE> bits(24);
    // The result is the number of rows written, with 0 for a refusal.
    ASSERT_EQ(GetDIBits(bitmap, header, nullptr, bits.data()), 2);
    EXPECT_EQ(bits[12 + 2], 0xFF); // top row is last: red of (0, 0)
    EXPECT_EQ(bits[6], 0xFF);      // bottom row first: blue of (2, 1)
    HBITMAP back = CreateDIBitmap(header, nullptr, bits.data(), bits.size());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(GetBitmapPixel(back, 2, 1), 0xFF0000u);
    // One byte less than the two full rows is refused, so the length passed in bounds what may be
    // read.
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
    // A negative height means that rows are stored top-down.
    header.biHeight = -1;
    header.biBitCount = 32;
    ASSERT_LT(DIBRowBytes(width, 32), 0);
    // The buffer is far smaller than one row of this width, so the refusal has to come before any
    // write. The 0x5A filling would show a stray byte.
    std::vector<BYTE> bits(16, 0x5A);
    EXPECT_EQ(GetDIBits(bitmap, header, nullptr, bits.data()), 0);
    EXPECT_EQ(bits, std::vector<BYTE>(16, 0x5A));
    DeleteObject(bitmap);
}

TEST(GdiObjectTest, AbsurdSizesAreRefused) {
    // 100000 x 100000 pixels of 4 bytes come to 40,000,000,000 bytes, more than 32-bit arithmetic
    // can hold.
    EXPECT_EQ(CreateBitmap(100000, 100000, 1, 32, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(0, 5, 1, 32, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(5, 5, 1, 7, nullptr), nullptr);
    BITMAPINFOHEADER header;
    // The width alone is within the row limit, but 2^20 rows of 2^20 bytes make 2^40 bytes,
    // against the single byte supplied.
    header.biWidth = 1 << 20;
    header.biHeight = -(1 << 20);
    header.biBitCount = 8;
    BYTE byte = 0;
    EXPECT_EQ(CreateDIBitmap(header, nullptr, &byte, 1), nullptr);
}

TEST(GdiObjectTest, MonochromeBitmapFromWords) {
    // Rows of a device-dependent bitmap are padded to 2 bytes, so each row is one byte of pixels
    // and one of padding. The highest bit is the leftmost pixel: 0x80 sets x = 0 in the top row,
    // 0x40 sets x = 1 in the second. A set bit reads as white.
    const BYTE rows[4] = {0x80, 0x00, 0x40, 0x00};
    HBITMAP mono = CreateBitmap(8, 2, 1, 1, rows);
    BITMAP description;
    ASSERT_TRUE(GetObject(mono, &description));
    EXPECT_EQ(description.bmBitsPixel, 1);
    EXPECT_EQ(description.bmWidthBytes, 2);
    EXPECT_EQ(GetBitmapPixel(mono, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(GetBitmapPixel(mono, 1, 0), 0u);
    EXPECT_EQ(GetBitmapPixel(mono, 1, 1), 0xFFFFFFu);

    // Read back as a 1-bit DIB (rows of 4 bytes, bottom-up) with its black and white table; the
    // depths the read does not give (8 bits here) are refused.
    BITMAPINFOHEADER header;
    header.biWidth = 8;
    header.biHeight = 2;
    header.biBitCount = 1;
    // Filled with a non-zero pattern so that the comparison also proves the three padding bytes of
    // each DIB row are written as zero.
    std::vector<BYTE> bits(8, 0x5A);
    RGBQUAD table[2] = {};
    ASSERT_EQ(GetDIBits(mono, header, table, bits.data()), 2);
    EXPECT_EQ(bits, (std::vector<BYTE>{0x40, 0, 0, 0, 0x80, 0, 0, 0}));
    EXPECT_EQ(table[0].rgbRed, 0);
    EXPECT_EQ(table[1].rgbRed, 255);
    header.biBitCount = 8;
    EXPECT_EQ(GetDIBits(mono, header, table, bits.data()), 0);
    DeleteObject(mono);
}

TEST(GdiObjectTest, GradientBrushColours) {
    // The line runs straight down, so x has no influence. At y = 50 the blend is half of 255,
    // 127.5, which is expected as 128.
    GpBrush* line = GdipCreateLineBrush({0, 0}, {0, 100}, 0xFF000000, 0xFFFFFFFF, WrapModeTile);
    EXPECT_EQ(GdipBrushColorAt(line, 0, 0), 0xFF000000u);
    EXPECT_EQ(GdipBrushColorAt(line, 5, 50) & 0xFF, 128u);
    EXPECT_EQ(GdipBrushColorAt(line, 0, 100), 0xFF000000u); // tiles again
    GdipDeleteBrush(line);
    // A line whose two ends coincide has no direction to blend along, so no brush is made.
    EXPECT_EQ(GdipCreateLineBrush({1, 1}, {1, 1}, 0, 0, WrapModeTile), nullptr);

    // With no centre point set, the centre colour sits in the middle of the square, (50, 50), and
    // the surround colour on its edge. Moving the centre to (25, 25) must carry the centre colour
    // with it.
    const GpPointF square[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const ARGB surround[] = {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF};
    GpBrush* path = GdipCreatePathGradient(square, 4, surround, 4, 0xFFFF0000);
    EXPECT_EQ(GdipBrushColorAt(path, 50, 50), 0xFFFF0000u);
    EXPECT_EQ(GdipBrushColorAt(path, 0, 50), 0xFF0000FFu);
    GdipSetPathGradientCenterPoint(path, {25, 25});
    EXPECT_EQ(GdipBrushColorAt(path, 25, 25), 0xFFFF0000u);
    GdipDeleteBrush(path);

    // An ellipse's gradient: the centre colour at its centre, the surround at its ends; none
    // for a rectangle without width or height, one for a width or height of a pixel.
    GpBrush* ellipse = GdipCreateEllipsePathGradient({0, 0, 100, 50}, 0xFF0000FF, 0xFFFF0000);
    ASSERT_NE(ellipse, nullptr);
    EXPECT_EQ(GdipBrushColorAt(ellipse, 50, 25), 0xFFFF0000u);
    EXPECT_EQ(GdipBrushColorAt(ellipse, 0, 25), 0xFF0000FFu);
    EXPECT_EQ(GdipBrushColorAt(ellipse, 50, 0), 0xFF0000FFu);
    GdipDeleteBrush(ellipse);
    for (const GpRectF& empty : {GpRectF{0, 0, 0, 50}, GpRectF{0, 0, 100, 0}})
        EXPECT_EQ(GdipCreateEllipsePathGradient(empty, 0xFF0000FF, 0xFFFF0000), nullptr)
            << empty.Width << " x " << empty.Height;
    for (const GpRectF& thin : {GpRectF{0, 0, 1, 50}, GpRectF{0, 0, 100, 1}}) {
        GpBrush* brush = GdipCreateEllipsePathGradient(thin, 0xFF0000FF, 0xFFFF0000);
        EXPECT_NE(brush, nullptr) << thin.Width << " x " << thin.Height;
        GdipDeleteBrush(brush);
    }
}

} // namespace
} // namespace plat

namespace plat {
namespace {

TEST(GdiObjectTest, CopyAndFillAreasClipAndSkipTheKey) {
    HBITMAP source = CreateScreenBitmap(3, 3);
    // Magenta serves as the key colour around a single green pixel in the middle.
    FillBitmapArea(source, 0, 0, 3, 3, 0xFF00FF);
    SetBitmapPixel(source, 1, 1, 0x00FF00);
    HBITMAP target = CreateScreenBitmap(4, 4);
    // The area spans -5 to 15 on both axes and is cut to the 4 x 4 bitmap; reaching outside is no
    // failure.
    EXPECT_TRUE(FillBitmapArea(target, -5, -5, 20, 20, 0x0000FF));
    EXPECT_FALSE(FillBitmapArea(nullptr, 0, 0, 1, 1, 0x0000FF));
    EXPECT_EQ(GetBitmapPixel(target, 3, 3), 0x0000FFu);
    // Placed at (2, 2), the 3 x 3 source has room for its first two columns and rows. Its green
    // pixel (1, 1) lands on (3, 3), while its key-coloured pixel (0, 0) is skipped and leaves the
    // red at (2, 2).
    ASSERT_TRUE(CopyBitmapArea(target, 2, 2, 3, 3, source, 0, 0, 0xFF00FF));
    EXPECT_EQ(GetBitmapPixel(target, 3, 3), 0x00FF00u);
    EXPECT_EQ(GetBitmapPixel(target, 2, 2), 0x0000FFu);
    // Drawing 3 pixels over 6 doubles each one, starting at (1, 1), so the green one covers 3 to 4
    // on both axes. The last argument is the background around the picture, not a key: magenta is
    // copied here.
    HBITMAP stretched = StretchToBitmap(source, 8, 8, 1, 1, 6, 6, 0xFFFFFF);
    EXPECT_EQ(GetBitmapPixel(stretched, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(GetBitmapPixel(stretched, 4, 4), 0x00FF00u);
    EXPECT_EQ(GetBitmapPixel(stretched, 1, 1), 0xFF00FFu);
    HBITMAP background = StretchToBitmap(nullptr, 4, 4, 0, 0, 4, 4, 0x123456);
    ASSERT_NE(background, nullptr) << "without a source, the background alone";
    EXPECT_EQ(GetBitmapPixel(background, 2, 2), 0x123456u);
    DeleteObject(background);
    for (HBITMAP h : {source, target, stretched})
        DeleteObject(h);
}

} // namespace
} // namespace plat

namespace plat {
namespace {

// Device-dependent bits are read blue, green, red per pixel, each pixel at its own offset.
TEST(GdiObjectTest, ColourBitmapsFromBits) {
    // Pixel 1 starts at byte 3 in the 24-bit row and at byte 4 in the 32-bit row, whose fourth
    // byte is skipped. Blue 0x11, green 0x22 and red 0x33 read back as 0x112233 because blue is
    // the highest byte of a COLORREF.
    const BYTE rows24[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0, 0};
    const BYTE rows32[8] = {0x11, 0x22, 0x33, 0, 0x44, 0x55, 0x66, 0};
    for (const auto& [depth, bits] : {std::pair{24u, rows24}, std::pair{32u, rows32}}) {
        SCOPED_TRACE(depth);
        HBITMAP bitmap = CreateBitmap(2, 1, 1, depth, bits);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(GetBitmapPixel(bitmap, 0, 0), 0x112233u);
        EXPECT_EQ(GetBitmapPixel(bitmap, 1, 0), 0x445566u);
        DeleteObject(bitmap);
    }
}

// Every style but the hollow one becomes a solid brush; the hollow one stays hollow.
TEST(GdiObjectTest, BrushStyles) {
    for (const auto& [style, kept] :
         {std::pair{BS_NULL, BS_NULL}, std::pair{BS_SOLID, BS_SOLID}, std::pair{2u, BS_SOLID}}) {
        SCOPED_TRACE(style);
        LOGBRUSH description;
        description.lbStyle = style;
        HBRUSH brush = CreateBrushIndirect(description);
        LOGBRUSH read;
        ASSERT_TRUE(GetObject(brush, &read));
        EXPECT_EQ(read.lbStyle, kept);
        DeleteObject(brush);
    }
}

// A packed DIB of one 24-bit pixel: the 40-byte header, then one padded row.
std::vector<BYTE> PackedDib(std::uint32_t headerSize) {
    std::vector<BYTE> dib(44, 0);
    // Writes a 32-bit header field lowest byte first, whatever the byte order of the machine.
    auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            dib[at + i] = BYTE(value >> (8 * i));
    };
    put(0, headerSize);
    put(4, 1);
    put(8, 1);
    // The plane count at 12 and the bit count at 14 are 16-bit fields; their high bytes stay zero
    // from the filling above.
    dib[12] = 1;
    dib[14] = 24;
    dib[40] = 0xFF;
    return dib;
}

// A pattern brush's packed DIB is refused when its header is shorter than 40 bytes or runs past
// the block, or its colour table does not fit.
TEST(GdiObjectTest, DamagedPatternBrushDibsAreRefused) {
    struct Case {
        const char* name;
        std::uint32_t headerSize;
        bool made;
    };
    // A header size of 44 fits within the block but leaves no byte for the pixel row, so it is
    // refused just as 45 is.
    const Case cases[] = {{"header of 40 bytes", 40, true},
                          {"header of 39 bytes", 39, false},
                          {"core header of 12 bytes", 12, false},
                          {"header as long as the block", 44, false},
                          {"header past the block", 45, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<BYTE> dib = PackedDib(c.headerSize);
        HBRUSH brush = CreateDIBPatternBrushPt(dib.data(), dib.size());
        EXPECT_EQ(brush != nullptr, c.made);
        // The brush is null in the refused cases, for which DeleteObject just answers false.
        DeleteObject(brush);
    }
    std::vector<BYTE> paletted = PackedDib(40);
    paletted[14] = 8; // 256 colours of 4 bytes each do not fit in 4 bytes
    EXPECT_EQ(CreateDIBPatternBrushPt(paletted.data(), paletted.size()), nullptr);
    // A block of 39 bytes cannot hold the header, even though the size field inside claims 40.
    EXPECT_EQ(CreateDIBPatternBrushPt(paletted.data(), 39), nullptr);
}

// A DIB is made only of uncompressed rows of 1, 4, 8, 24 or 32 bits with its bits given.
TEST(GdiObjectTest, UnusableDibHeadersAreRefused) {
    // 64 bytes are ample for any of these 2 x 2 pictures; the largest needs 16. A refusal
    // therefore comes from the header or the missing pointer, not from the length.
    const std::vector<BYTE> bits(64, 0);
    const RGBQUAD colors[16] = {};
    struct Case {
        const char* name;
        int bitCount;
        std::uint32_t compression;
        bool withBits;
        bool made;
    };
    const Case cases[] = {{"24 bits", 24, BI_RGB, true, true},
                          {"4 bits", 4, BI_RGB, true, true},
                          {"16 bits", 16, BI_RGB, true, false},
                          {"bit fields", 32, BI_BITFIELDS, true, false},
                          {"no bits", 24, BI_RGB, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BITMAPINFOHEADER header;
        header.biWidth = 2;
        header.biHeight = 2;
        header.biBitCount = WORD(c.bitCount);
        header.biCompression = c.compression;
        HBITMAP bitmap =
            CreateDIBitmap(header, colors, c.withBits ? bits.data() : nullptr, bits.size());
        EXPECT_EQ(bitmap != nullptr, c.made);
        DeleteObject(bitmap);
    }
}

// DIB rows hold 1 to 32 bits a pixel and up to 2^24 pixels, padded to four bytes.
TEST(GdiObjectTest, DibRowBytesLimits) {
    struct Case {
        int width;
        int bitCount;
        std::int64_t bytes;
    };
    // A width of 0 is valid and gives 0 bytes, unlike the -1 for a refusal. Four 1-bit pixels need
    // half a byte and still take 4; five 24-bit pixels need 15 and take 16.
    const Case cases[] = {
        {4, 0, -1}, {4, 1, 4},   {4, 32, 16},           {4, 33, -1},           {-1, 8, -1},
        {0, 8, 0},  {5, 24, 16}, {1 << 24, 8, 1 << 24}, {(1 << 24) + 1, 8, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(DIBRowBytes(c.width, c.bitCount), c.bytes) << c.width << " x " << c.bitCount;
}

// A region set to a rectangle answers that rectangle; a missing region is refused.
TEST(GdiObjectTest, SetRectRegion) {
    HRGN region = CreateRectRgn(0, 0, 1, 1);
    EXPECT_TRUE(SetRectRgn(region, 2, 3, 7, 9));
    RECT box;
    EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.top, 3);
    EXPECT_EQ(box.right, 7);
    EXPECT_EQ(box.bottom, 9);
    EXPECT_FALSE(SetRectRgn(nullptr, 0, 0, 1, 1));
    DeleteObject(region);
}

// An area copy covers exactly its width and height; without bitmaps nothing is done.
TEST(GdiObjectTest, CopiedAreasEndAtTheirSize) {
    HBITMAP source = CreateScreenBitmap(4, 4);
    FillBitmapArea(source, 0, 0, 4, 4, 0x00FF00);
    HBITMAP target = CreateScreenBitmap(4, 4);
    FillBitmapArea(target, 0, 0, 4, 4, 0x0000FF);
    // CLR_INVALID as the key matches no pixel here, so everything in the area is copied. Two
    // columns and three rows end at (1, 2); the checks at (2, 2) and (1, 3) look one step past
    // each edge.
    ASSERT_TRUE(CopyBitmapArea(target, 0, 0, 2, 3, source, 0, 0, CLR_INVALID));
    EXPECT_EQ(GetBitmapPixel(target, 1, 2), 0x00FF00u);
    EXPECT_EQ(GetBitmapPixel(target, 2, 2), 0x0000FFu);
    EXPECT_EQ(GetBitmapPixel(target, 1, 3), 0x0000FFu);
    EXPECT_FALSE(CopyBitmapArea(nullptr, 0, 0, 1, 1, source, 0, 0, CLR_INVALID));
    EXPECT_FALSE(CopyBitmapArea(target, 0, 0, 1, 1, nullptr, 0, 0, CLR_INVALID));
    EXPECT_FALSE(FillBitmapArea(nullptr, 0, 0, 1, 1, 0));
    DeleteObject(source);
    DeleteObject(target);
}

} // namespace
} // namespace plat
