#include "platform/window/gdi.h"

#include "platform/window/fontmap.h"
#include "platform/window/printer.h"

#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

namespace {

// A memory context with a colour bitmap of the size, filled with a colour.
struct Surface {
    Surface(int width, int height, plat::COLORREF fill = 0xFFFFFF) {
        dc = plat::CreateCompatibleDC(nullptr);
        bitmap = plat::CreateScreenBitmap(width, height);
        previous = plat::SelectObject(dc, bitmap);
        plat::HBRUSH brush = plat::CreateSolidBrush(fill);
        plat::FillRect(dc, plat::RECT{0, 0, width, height}, brush);
        plat::DeleteObject(brush);
    }
    ~Surface() {
        plat::SelectObject(dc, previous);
        plat::DeleteDC(dc);
        plat::DeleteObject(bitmap);
    }
    plat::HDC dc;
    plat::HBITMAP bitmap;
    plat::HGDIOBJ previous;
};

TEST(Gdi, NewMemoryContextStartsMonochrome) {
    plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    EXPECT_EQ(plat::GetCurrentObject(dc, plat::OBJ_BITMAP), plat::GetDefaultBitmap());
    EXPECT_EQ(plat::GetDeviceCaps(dc, plat::BITSPIXEL), 1);
    plat::HBITMAP mono = plat::CreateCompatibleBitmap(dc, 4, 4);
    plat::BITMAP description;
    ASSERT_TRUE(plat::GetObject(mono, &description));
    EXPECT_EQ(description.bmBitsPixel, 1);
    plat::DeleteObject(mono);
    plat::DeleteDC(dc);
}

TEST(Gdi, LineLeavesOutItsEndPoint) {
    Surface s(10, 3);
    plat::MoveToEx(s.dc, 0, 1, nullptr);
    plat::LineTo(s.dc, 5, 1);
    EXPECT_EQ(plat::GetPixel(s.dc, 4, 1), 0u);
    EXPECT_EQ(plat::GetPixel(s.dc, 5, 1), 0xFFFFFFu);
}

// Right and bottom are exclusive; the null pen fills one pixel less.
TEST(Gdi, RectangleEdges) {
    for (const auto& [nullPen, lastFilled] : {std::tuple{false, 9}, std::tuple{true, 8}}) {
        Surface s(12, 12);
        plat::SelectObject(s.dc, plat::GetStockObject(nullPen ? plat::NULL_PEN : plat::BLACK_PEN));
        plat::SelectObject(s.dc, plat::GetStockObject(plat::BLACK_BRUSH));
        plat::Rectangle(s.dc, 0, 0, 10, 10);
        EXPECT_EQ(plat::GetPixel(s.dc, lastFilled, lastFilled), 0u);
        EXPECT_EQ(plat::GetPixel(s.dc, lastFilled + 1, lastFilled + 1), 0xFFFFFFu);
    }
}

TEST(Gdi, RasterOperationsTable) {
    struct Case {
        plat::DWORD rop;
        plat::COLORREF source, dest, result;
    };
    const Case cases[] = {
        {plat::SRCCOPY, 0x0000FF, 0x00FF00, 0x0000FF},
        {plat::SRCINVERT, 0x0000FF, 0x00FFFF, 0x00FF00},
        {plat::SRCAND, 0x00FFFF, 0xFF00FF, 0x0000FF},
        {plat::SRCPAINT, 0x0000FF, 0x00FF00, 0x00FFFF},
        {plat::NOTSRCCOPY, 0x0000FF, 0x000000, 0xFFFF00},
        {plat::DSTINVERT, 0x000000, 0x00FF00, 0xFF00FF},
        {plat::BLACKNESS, 0xFFFFFF, 0xFFFFFF, 0x000000},
    };
    for (const Case& c : cases) {
        Surface source(2, 2, c.source);
        Surface dest(2, 2, c.dest);
        EXPECT_TRUE(plat::BitBlt(dest.dc, 0, 0, 2, 2, source.dc, 0, 0, c.rop));
        EXPECT_EQ(plat::GetPixel(dest.dc, 1, 1), c.result) << std::hex << c.rop;
    }
    Surface s(2, 2);
    EXPECT_FALSE(plat::BitBlt(s.dc, 0, 0, 2, 2, s.dc, 0, 0, 0x12345678));
}

// Colour to monochrome: the source's background colour becomes white; back to colour, black
// becomes the text colour and white the background colour.
TEST(Gdi, MonochromeConversions) {
    Surface source(2, 1, 0x0000FF);
    plat::SetPixel(source.dc, 1, 0, 0x00FF00);
    plat::HDC mono = plat::CreateCompatibleDC(nullptr);
    plat::HBITMAP maskBitmap = plat::CreateBitmap(2, 1, 1, 1, nullptr);
    plat::HGDIOBJ old = plat::SelectObject(mono, maskBitmap);
    plat::SetBkColor(source.dc, 0x0000FF);
    plat::BitBlt(mono, 0, 0, 2, 1, source.dc, 0, 0, plat::SRCCOPY);
    EXPECT_EQ(plat::GetPixel(mono, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(plat::GetPixel(mono, 1, 0), 0u);
    Surface dest(2, 1);
    plat::SetTextColor(dest.dc, 0x123456);
    plat::SetBkColor(dest.dc, 0x654321);
    plat::BitBlt(dest.dc, 0, 0, 2, 1, mono, 0, 0, plat::SRCCOPY);
    EXPECT_EQ(plat::GetPixel(dest.dc, 0, 0), 0x654321u);
    EXPECT_EQ(plat::GetPixel(dest.dc, 1, 0), 0x123456u);
    plat::SelectObject(mono, old);
    plat::DeleteDC(mono);
    plat::DeleteObject(maskBitmap);
}

TEST(Gdi, XorPenTwiceRestores) {
    Surface s(10, 3, 0x336699);
    plat::HPEN pen = plat::CreatePen(plat::PS_SOLID, 1, 0xFFFFFF);
    plat::SelectObject(s.dc, pen);
    plat::SetROP2(s.dc, plat::R2_XORPEN);
    for (int pass = 0; pass < 2; ++pass) {
        plat::MoveToEx(s.dc, 0, 1, nullptr);
        plat::LineTo(s.dc, 9, 1);
        EXPECT_EQ(plat::GetPixel(s.dc, 3, 1), pass == 0 ? 0xCC9966u : 0x336699u);
    }
    plat::SelectObject(s.dc, plat::GetStockObject(plat::BLACK_PEN));
    plat::DeleteObject(pen);
}

TEST(Gdi, MaskPenDarkensPolygonByAnd) {
    Surface s(10, 10, 0x336699);
    plat::HBRUSH brush = plat::CreateSolidBrush(0x1F1F1F);
    plat::SelectObject(s.dc, brush);
    plat::SelectObject(s.dc, plat::GetStockObject(plat::NULL_PEN));
    plat::SetROP2(s.dc, plat::R2_MASKPEN);
    const plat::POINT square[] = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
    plat::Polygon(s.dc, square, 4);
    EXPECT_EQ(plat::GetPixel(s.dc, 5, 5), 0x336699u & 0x1F1F1Fu);
    EXPECT_EQ(plat::GetPixel(s.dc, 0, 0), 0x336699u);
    plat::SelectObject(s.dc, plat::GetStockObject(plat::WHITE_BRUSH));
    plat::DeleteObject(brush);
}

TEST(Gdi, InvertRectInvertsExclusiveRectangle) {
    Surface s(4, 4, 0x00FF00);
    plat::InvertRect(s.dc, plat::RECT{0, 0, 2, 2});
    EXPECT_EQ(plat::GetPixel(s.dc, 1, 1), 0xFF00FFu);
    EXPECT_EQ(plat::GetPixel(s.dc, 2, 2), 0x00FF00u);
    // Twice gives the colour back; a rectangle reaching past the surface inverts what it covers.
    plat::InvertRect(s.dc, plat::RECT{-3, -3, 2, 2});
    EXPECT_EQ(plat::GetPixel(s.dc, 1, 1), 0x00FF00u);
    plat::InvertRect(s.dc, plat::RECT{3, 3, 9, 9});
    EXPECT_EQ(plat::GetPixel(s.dc, 3, 3), 0xFF00FFu);
}

TEST(Gdi, InvertRectKeepsToTheClipRegion) {
    Surface s(6, 6, 0x102030);
    const plat::HRGN clip = plat::CreateRectRgn(2, 0, 4, 6);
    plat::SelectClipRgn(s.dc, clip);
    plat::InvertRect(s.dc, plat::RECT{0, 0, 6, 3});
    EXPECT_EQ(plat::GetPixel(s.dc, 1, 1), 0x102030u);
    EXPECT_EQ(plat::GetPixel(s.dc, 2, 1), 0xEFDFCFu);
    EXPECT_EQ(plat::GetPixel(s.dc, 3, 2), 0xEFDFCFu);
    EXPECT_EQ(plat::GetPixel(s.dc, 4, 1), 0x102030u);
    EXPECT_EQ(plat::GetPixel(s.dc, 3, 3), 0x102030u);
    plat::SelectClipRgn(s.dc, nullptr);
    plat::DeleteObject(clip);
}

TEST(Gdi, BlendedAndTransparentCopies) {
    Surface source(4, 4, 0x0000FF);
    plat::SetPixel(source.dc, 0, 0, 0xFF00FF);
    Surface dest(4, 4, 0x000000);
    plat::BLENDFUNCTION half;
    half.SourceConstantAlpha = 128;
    EXPECT_TRUE(plat::AlphaBlend(dest.dc, 0, 0, 4, 4, source.dc, 0, 0, 4, 4, half));
    EXPECT_NEAR(plat::GetRValue(plat::GetPixel(dest.dc, 2, 2)), 128, 1);
    Surface keyed(4, 4, 0x00FF00);
    EXPECT_TRUE(plat::TransparentBlt(keyed.dc, 0, 0, 4, 4, source.dc, 0, 0, 4, 4, 0xFF00FF));
    EXPECT_EQ(plat::GetPixel(keyed.dc, 0, 0), 0x00FF00u);
    EXPECT_EQ(plat::GetPixel(keyed.dc, 1, 1), 0x0000FFu);
}

TEST(Gdi, ClipRegionLimitsFills) {
    Surface s(10, 10);
    plat::HRGN region = plat::CreateRectRgn(0, 0, 5, 5);
    plat::SelectClipRgn(s.dc, region);
    plat::DeleteObject(region);
    plat::HBRUSH brush = plat::CreateSolidBrush(0);
    plat::FillRect(s.dc, plat::RECT{0, 0, 10, 10}, brush);
    plat::DeleteObject(brush);
    EXPECT_EQ(plat::GetPixel(s.dc, 4, 4), 0u);
    EXPECT_EQ(plat::GetPixel(s.dc, 5, 5), 0xFFFFFFu);
    plat::RECT box;
    plat::GetClipBox(s.dc, &box);
    EXPECT_EQ(box.right, 5);
}

TEST(Gdi, GdiplusFillsWithOpacity) {
    Surface s(10, 10);
    plat::GpGraphics* graphics = plat::GdipCreateFromHDC(s.dc);
    ASSERT_NE(graphics, nullptr);
    plat::GpBrush* brush = plat::GdipCreateSolidFill(0x7F000000); // black at alpha 127
    EXPECT_EQ(plat::GdipFillRectangle(graphics, brush, plat::GpRectF{0, 0, 10, 10}), plat::Ok);
    EXPECT_NEAR(plat::GetRValue(plat::GetPixel(s.dc, 5, 5)), 128, 2);
    plat::GdipDeleteBrush(brush);
    plat::GdipDeleteGraphics(graphics);
}

// Copies of the same size go row by row; they must write what the pixel loop writes: only
// inside the clip region, nothing where the source ends, and a copy within one surface reads
// the pixels as they were before it.
TEST(Gdi, UnstretchedCopiesKeepClipEdgesAndOverlap) {
    Surface source(4, 4, 0x0000FF);
    Surface dest(8, 8, 0x00FF00);
    const plat::HRGN clip = plat::CreateRectRgn(1, 1, 3, 8);
    plat::SelectClipRgn(dest.dc, clip);
    EXPECT_TRUE(plat::BitBlt(dest.dc, 0, 0, 8, 8, source.dc, 0, 0, plat::SRCPAINT));
    plat::SelectClipRgn(dest.dc, nullptr);
    plat::DeleteObject(clip);
    EXPECT_EQ(plat::GetPixel(dest.dc, 0, 0), 0x00FF00u); // outside the clip
    EXPECT_EQ(plat::GetPixel(dest.dc, 2, 2), 0x00FFFFu); // source ORed on
    EXPECT_EQ(plat::GetPixel(dest.dc, 2, 5), 0x00FF00u); // beyond the source's last row
    Surface strip(6, 1, 0x000000);
    plat::SetPixel(strip.dc, 0, 0, 0x112233);
    plat::SetPixel(strip.dc, 1, 0, 0x445566);
    EXPECT_TRUE(plat::BitBlt(strip.dc, 1, 0, 5, 1, strip.dc, 0, 0, plat::SRCCOPY));
    EXPECT_EQ(plat::GetPixel(strip.dc, 1, 0), 0x112233u);
    EXPECT_EQ(plat::GetPixel(strip.dc, 2, 0), 0x445566u);
}

// A one-row monochrome memory context.
struct MonoSurface {
    explicit MonoSurface(int width) {
        dc = plat::CreateCompatibleDC(nullptr);
        bitmap = plat::CreateBitmap(width, 1, 1, 1, nullptr);
        previous = plat::SelectObject(dc, bitmap);
    }
    ~MonoSurface() {
        plat::SelectObject(dc, previous);
        plat::DeleteDC(dc);
        plat::DeleteObject(bitmap);
    }
    plat::HDC dc;
    plat::HBITMAP bitmap;
    plat::HGDIOBJ previous;
};

// The masked copy of a picture with a transparent key colour, as drawing code does it with two
// monochrome masks: every copy between colour and monochrome surfaces translates through the
// background and text colours, and the last copy keeps to the target's clip region.
TEST(Gdi, MaskedCopiesThroughMonochromeSurfacesKeepTheKeyAndTheClip) {
    constexpr plat::COLORREF kKey = 0xFF00FF;
    constexpr plat::COLORREF kTarget = 0x0A0B0C;
    Surface image(4, 1, kKey);
    plat::SetPixel(image.dc, 1, 0, 0x112233);
    plat::SetPixel(image.dc, 3, 0, 0x445566);
    MonoSurface object(4);
    MonoSurface back(4);
    Surface memory(4, 1);
    Surface target(4, 1, kTarget);
    for (plat::HDC colour : {image.dc, memory.dc, target.dc}) {
        plat::SetTextColor(colour, 0x000000);
        plat::SetBkColor(colour, 0xFFFFFF);
    }
    plat::SetBkColor(image.dc, kKey);
    EXPECT_TRUE(plat::BitBlt(object.dc, 0, 0, 4, 1, image.dc, 0, 0, plat::SRCCOPY));
    plat::SetBkColor(image.dc, 0xFFFFFF);
    EXPECT_TRUE(plat::BitBlt(back.dc, 0, 0, 4, 1, object.dc, 0, 0, plat::NOTSRCCOPY));
    EXPECT_TRUE(plat::BitBlt(memory.dc, 0, 0, 4, 1, target.dc, 0, 0, plat::SRCCOPY));
    EXPECT_TRUE(plat::BitBlt(memory.dc, 0, 0, 4, 1, object.dc, 0, 0, plat::SRCAND));
    EXPECT_TRUE(plat::BitBlt(image.dc, 0, 0, 4, 1, back.dc, 0, 0, plat::SRCAND));
    EXPECT_TRUE(plat::BitBlt(memory.dc, 0, 0, 4, 1, image.dc, 0, 0, plat::SRCPAINT));
    const plat::HRGN clip = plat::CreateRectRgn(0, 0, 3, 1);
    plat::SelectClipRgn(target.dc, clip);
    EXPECT_TRUE(plat::BitBlt(target.dc, 0, 0, 4, 1, memory.dc, 0, 0, plat::SRCCOPY));
    plat::SelectClipRgn(target.dc, nullptr);
    plat::DeleteObject(clip);
    const plat::COLORREF expected[] = {kTarget, 0x112233, kTarget, kTarget};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(plat::GetPixel(target.dc, x, 0), expected[x]) << "pixel " << x;
    // Within one monochrome surface, an overlapping copy reads the pixels as they were.
    MonoSurface strip(4);
    plat::SetPixel(strip.dc, 0, 0, 0xFFFFFF);
    plat::SetPixel(strip.dc, 3, 0, 0xFFFFFF);
    EXPECT_TRUE(plat::BitBlt(strip.dc, 1, 0, 3, 1, strip.dc, 0, 0, plat::NOTSRCCOPY));
    const plat::COLORREF inverted[] = {0xFFFFFF, 0x000000, 0xFFFFFF, 0xFFFFFF};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(plat::GetPixel(strip.dc, x, 0), inverted[x]) << "strip pixel " << x;
}

// Stretched copies go row by row too; each destination pixel takes the source pixel the
// pixel loop samples (source x = dx * sourceWidth / width), inside the clip region only.
TEST(Gdi, StretchedCopiesSampleLikeThePixelLoop) {
    Surface source(3, 2, 0x000000);
    for (int x = 0; x < 3; ++x) {
        plat::SetPixel(source.dc, x, 0, 0x000010u * (x + 1));
        plat::SetPixel(source.dc, x, 1, 0x100000u * (x + 1));
    }
    Surface dest(9, 5, 0x00FF00);
    const plat::HRGN clip = plat::CreateRectRgn(0, 0, 8, 5);
    plat::SelectClipRgn(dest.dc, clip);
    EXPECT_TRUE(plat::StretchBlt(dest.dc, 1, 1, 8, 4, source.dc, 0, 0, 3, 2, plat::SRCCOPY));
    plat::SelectClipRgn(dest.dc, nullptr);
    plat::DeleteObject(clip);
    for (int dy = 0; dy < 4; ++dy) {
        for (int dx = 0; dx < 7; ++dx) {
            const int sx = dx * 3 / 8;
            const plat::COLORREF expected =
                dy * 2 / 4 == 0 ? 0x000010u * (sx + 1) : 0x100000u * (sx + 1);
            EXPECT_EQ(plat::GetPixel(dest.dc, 1 + dx, 1 + dy), expected) << dx << "," << dy;
        }
    }
    EXPECT_EQ(plat::GetPixel(dest.dc, 0, 0), 0x00FF00u);
    EXPECT_EQ(plat::GetPixel(dest.dc, 8, 1), 0x00FF00u); // outside the clip
}

// A copy stretched along one side only keeps the other side as it is and samples the
// stretched one: taller at the source's width, and its mirror, wider at the source's height.
TEST(Gdi, CopiesStretchedAlongOneSideOnly) {
    Surface source(3, 2, 0x000000);
    for (int x = 0; x < 3; ++x) {
        plat::SetPixel(source.dc, x, 0, 0x000010u * (x + 1));
        plat::SetPixel(source.dc, x, 1, 0x100000u * (x + 1));
    }
    const struct {
        const char* name;
        int width, height;
    } cases[] = {{"taller", 3, 4}, {"wider", 6, 2}};
    for (const auto& c : cases) {
        Surface dest(7, 5, 0x00FF00);
        EXPECT_TRUE(plat::StretchBlt(dest.dc, 0, 0, c.width, c.height, source.dc, 0, 0, 3, 2,
                                     plat::SRCCOPY));
        for (int dy = 0; dy < c.height; ++dy)
            for (int dx = 0; dx < c.width; ++dx) {
                const int sx = dx * 3 / c.width;
                const plat::COLORREF expected =
                    dy * 2 / c.height == 0 ? 0x000010u * (sx + 1) : 0x100000u * (sx + 1);
                EXPECT_EQ(plat::GetPixel(dest.dc, dx, dy), expected)
                    << c.name << " " << dx << "," << dy;
            }
        EXPECT_EQ(plat::GetPixel(dest.dc, c.width, c.height), 0x00FF00u) << c.name;
    }
}

// Stretched copies the rows cannot take go pixel by pixel with the same sampling: an
// operation other than the four row ones (the source inverted), and a source area that reaches
// past the source's edge, whose pixels there leave the destination as it was.
TEST(Gdi, OtherStretchedCopiesSampleTheSourcePixelByPixel) {
    Surface source(2, 1, 0x000000);
    plat::SetPixel(source.dc, 0, 0, 0x102030);
    plat::SetPixel(source.dc, 1, 0, 0x405060);
    const struct {
        const char* name;
        plat::DWORD rop;
        int sourceX;
        plat::COLORREF expected[4];
    } cases[] = {
        {"inverted", plat::NOTSRCCOPY, 0, {0xEFDFCF, 0xEFDFCF, 0xBFAF9F, 0xBFAF9F}},
        {"past the edge", plat::SRCCOPY, 1, {0x405060, 0x405060, 0x00FF00, 0x00FF00}},
    };
    for (const auto& c : cases) {
        Surface dest(5, 2, 0x00FF00);
        EXPECT_TRUE(plat::StretchBlt(dest.dc, 0, 0, 4, 2, source.dc, c.sourceX, 0, 2, 1, c.rop));
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 4; ++dx)
                EXPECT_EQ(plat::GetPixel(dest.dc, dx, dy), c.expected[dx])
                    << c.name << " " << dx << "," << dy;
        EXPECT_EQ(plat::GetPixel(dest.dc, 4, 0), 0x00FF00u) << c.name;
    }
}

// Tall anti-aliased lines are drawn band by band: every row of a vertical line's shaft, and the
// head, look as one pass would draw them, with no seam between the bands.
TEST(Gdi, TallSmoothArrowsHaveNoSeams) {
    Surface s(40, 120);
    plat::GpGraphics* graphics = plat::GdipCreateFromHDC(s.dc);
    ASSERT_NE(graphics, nullptr);
    plat::GdipSetSmoothingMode(graphics, plat::SmoothingModeHighQuality);
    plat::GpPen* pen = plat::GdipCreatePen1(0x8A0000FF, 5.5f); // blue at 54 %
    plat::GdipSetPenArrowEndCap(pen, 3, 3);
    EXPECT_EQ(plat::GdipDrawLine(graphics, pen, 20.3f, 2, 20.3f, 115), plat::Ok);
    for (int x = 14; x < 27; ++x)
        for (int y = 6; y < 90; ++y)
            ASSERT_EQ(plat::GetPixel(s.dc, x, y), plat::GetPixel(s.dc, x, 5)) << x << "," << y;
    EXPECT_NE(plat::GetPixel(s.dc, 20, 10), 0xFFFFFFu);
    EXPECT_NE(plat::GetPixel(s.dc, 20, 113), 0xFFFFFFu); // the head
    EXPECT_EQ(plat::GetPixel(s.dc, 20, 118), 0xFFFFFFu); // nothing past it
    plat::GdipDeletePen(pen);
    plat::GdipDeleteGraphics(graphics);
}

TEST(Gdi, FixedFontTextExtents) {
    Surface s(10, 10);
    plat::LOGFONT description;
    description.lfHeight = -20;
    std::strcpy(description.lfFaceName, "Courier New");
    plat::HFONT font = plat::CreateFontIndirect(&description);
    plat::SelectObject(s.dc, font);
    plat::SIZE one;
    plat::SIZE five;
    ASSERT_TRUE(plat::GetTextExtentPoint32A(s.dc, "W", 1, &one));
    ASSERT_TRUE(plat::GetTextExtentPoint32A(s.dc, "Wi.,W", 5, &five));
    EXPECT_EQ(five.cx, 5 * one.cx);
    plat::TEXTMETRIC metrics;
    ASSERT_TRUE(plat::GetTextMetrics(s.dc, &metrics));
    EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 20);
    plat::GpStatus status = plat::Ok;
    EXPECT_EQ(plat::GdipCreateFont(u"No Such Face 123", 12, 0, &status), nullptr);
    EXPECT_EQ(status, plat::FontFamilyNotFound);
    plat::SelectObject(s.dc, plat::GetStockObject(plat::BLACK_PEN));
    plat::DeleteObject(font);
}

// A font is made for a face the font table maps to an installed family and refused for one
// nobody has, the second time as the first (the family's answer is kept).
TEST(Gdi, AFontIsMadeForAnInstalledFamilyAndRefusedForAnUnknownOneEachTime) {
    for (int time = 0; time < 2; ++time) {
        plat::GpStatus status = plat::GenericError;
        plat::GpFont* font = plat::GdipCreateFont(u"Arial", 12, 0, &status);
        EXPECT_NE(font, nullptr) << time;
        EXPECT_EQ(status, plat::Ok) << time;
        plat::GdipDeleteFont(font);
        EXPECT_EQ(plat::GdipCreateFont(u"No Such Face 123", 12, 0, &status), nullptr);
        EXPECT_EQ(status, plat::FontFamilyNotFound) << time;
        EXPECT_EQ(plat::GdipCreateFont(u"Arial", 0, 0, &status), nullptr);
        EXPECT_EQ(status, plat::InvalidParameter) << "an installed family at no size, " << time;
    }
}

// A pen made from a brush draws in the brush's colour, and there is none without a brush; text
// is measured only with a graphics, a font and bounds to fill.
TEST(Gdi, GdiplusPensOfABrushAndMeasuresWithAllTheirParts) {
    Surface s(10, 10);
    plat::GpGraphics* graphics = plat::GdipCreateFromHDC(s.dc);
    ASSERT_NE(graphics, nullptr);
    plat::GpBrush* blue = plat::GdipCreateSolidFill(0xFF0000FF);
    plat::GpPen* pen = plat::GdipCreatePen2(blue, 3);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(plat::GdipDrawLine(graphics, pen, 0, 5, 10, 5), plat::Ok);
    EXPECT_EQ(plat::GetPixel(s.dc, 5, 5), 0xFF0000u);
    EXPECT_EQ(plat::GetPixel(s.dc, 5, 1), 0xFFFFFFu);
    EXPECT_EQ(plat::GdipCreatePen2(nullptr, 3), nullptr);

    plat::GpStatus status = plat::GenericError;
    plat::GpFont* font = plat::GdipCreateFont(u"Arial", 12, 0, &status);
    ASSERT_NE(font, nullptr);
    plat::GpRectF bounds{};
    EXPECT_EQ(plat::GdipMeasureString(graphics, u"ab", font, &bounds), plat::Ok);
    EXPECT_GT(bounds.Width, 0);
    EXPECT_EQ(plat::GdipMeasureString(nullptr, u"ab", font, &bounds), plat::InvalidParameter);
    EXPECT_EQ(plat::GdipMeasureString(graphics, u"ab", nullptr, &bounds), plat::InvalidParameter);
    EXPECT_EQ(plat::GdipMeasureString(graphics, u"ab", font, nullptr), plat::InvalidParameter);
    plat::GdipDeleteFont(font);
    plat::GdipDeletePen(pen);
    plat::GdipDeleteBrush(blue);
    plat::GdipDeleteGraphics(graphics);
}

TEST(Gdi, MulDivRoundsHalfAwayFromZero) {
    EXPECT_EQ(plat::MulDiv(72, 600, 72), 600);
    EXPECT_EQ(plat::MulDiv(1, 600, 72), 8);
    EXPECT_EQ(plat::MulDiv(5, 1, 2), 3);
    EXPECT_EQ(plat::MulDiv(-5, 1, 2), -3);
    EXPECT_EQ(plat::MulDiv(5, 1, 0), -1);
}

TEST(FontMap, WindowsFacesMapToInstalledFaces) {
    EXPECT_EQ(plat::MapFontFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(plat::MapFontFamily("TIMES NEW ROMAN"), "Liberation Serif");
    EXPECT_EQ(plat::MapFontFamily("Courier New"), "Liberation Mono");
    EXPECT_EQ(plat::MapFontFamily("Segoe UI"), "DejaVu Sans");
    EXPECT_EQ(plat::MapFontFamily("Unknown"), "Unknown");
}

TEST(PrinterContext, PagesAndErrors) {
    plat::PrinterSelection selection;
    ASSERT_TRUE(plat::GetDefaultPrinter(&selection));
    // The default printer names no file: each job's file is named after its document (see
    // printoutput_test.cpp); this one chooses its file.
    EXPECT_EQ(selection.outputPath, "");
    const ScratchFolder folder("gdi_printer_");
    ASSERT_FALSE(folder.path.empty());
    const std::filesystem::path path = folder.path / "printed.pdf";
    selection.outputPath = path.string();
    plat::HDC dc = plat::CreatePrinterDC(selection);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(plat::GetDeviceCaps(dc, plat::LOGPIXELSX), 300);
    EXPECT_EQ(plat::StartPage(dc), plat::SP_ERROR);
    plat::DOCINFO info;
    EXPECT_GT(plat::StartDoc(dc, &info), 0);
    EXPECT_EQ(plat::StartDoc(dc, &info), plat::SP_ERROR);
    for (int page = 0; page < 3; ++page) {
        EXPECT_GT(plat::StartPage(dc), 0);
        plat::Rectangle(dc, 100, 100, 400, 400);
        EXPECT_GT(plat::EndPage(dc), 0);
    }
    EXPECT_GT(plat::EndDoc(dc), 0);
    EXPECT_EQ(plat::EndDoc(dc), plat::SP_ERROR);
    plat::DeleteDC(dc);
    std::ifstream file(path, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
}

TEST(Gdi, RestoringTheFirstSelectedFontLeavesNoDeletedFontBehind) {
    plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    plat::LOGFONT description;
    description.lfHeight = -20;
    plat::HFONT font = plat::CreateFontIndirect(&description);
    const plat::HGDIOBJ old = plat::SelectObject(dc, font);
    ASSERT_EQ(old, plat::GetStockObject(plat::SYSTEM_FONT)) << "a fresh context has the stock font";
    plat::SelectObject(dc, old);
    plat::DeleteObject(font);
    EXPECT_EQ(plat::GetCurrentObject(dc, plat::OBJ_FONT), plat::GetStockObject(plat::SYSTEM_FONT));
    plat::DeleteDC(dc);
}

} // namespace

// The printer's capabilities follow the sheet's margin on each side: the printable area loses
// every edge and the physical offsets are the left and top edges.
TEST(Gdi, PrinterMarginsPerSide) {
    plat::PrinterSelection selection;
    selection.name = "PDF";
    selection.paperWidthInches = 8.5;
    selection.paperHeightInches = 11;
    selection.margins = {0.5, 0.25, 1.0, 0.75};
    plat::HDC dc = plat::CreatePrinterDC(selection);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(plat::GetDeviceCaps(dc, plat::PHYSICALWIDTH), 2550);
    EXPECT_EQ(plat::GetDeviceCaps(dc, plat::PHYSICALHEIGHT), 3300);
    EXPECT_EQ(plat::GetDeviceCaps(dc, plat::HORZRES), 2550 - 150 - 300);
    EXPECT_EQ(plat::GetDeviceCaps(dc, plat::VERTRES), 3300 - 75 - 225);
    EXPECT_EQ(plat::GetDeviceCaps(dc, plat::PHYSICALOFFSETX), 150);
    EXPECT_EQ(plat::GetDeviceCaps(dc, plat::PHYSICALOFFSETY), 75);
    plat::DeleteDC(dc);
}

// Margins that leave no printable area, or negative ones, give no printer context.
TEST(Gdi, PrinterMarginsWithoutPrintableArea) {
    plat::PrinterSelection selection;
    selection.name = "PDF";
    selection.margins = {4.5, 0.25, 4.0, 0.25};
    EXPECT_EQ(plat::CreatePrinterDC(selection), nullptr);
    selection.margins = {-0.25, 0.25, 0.25, 0.25};
    EXPECT_EQ(plat::CreatePrinterDC(selection), nullptr);
}

// Pixels are read and written from the first column and row to the last; one past either side
// answers CLR_INVALID and writes nothing.
TEST(Gdi, PixelsInsideTheSurfaceOnly) {
    struct Case {
        const char* name;
        int x;
        int y;
        bool inside;
    };
    const Case cases[] = {
        {"first column and row", 0, 0, true},       {"last column and row", 9, 5, true},
        {"left of the first column", -1, 2, false}, {"above the first row", 3, -1, false},
        {"right of the last column", 10, 2, false}, {"below the last row", 3, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(10, 6);
        const plat::COLORREF expected = c.inside ? 0x123456u : plat::CLR_INVALID;
        EXPECT_EQ(plat::SetPixel(s.dc, c.x, c.y, 0x123456), expected);
        EXPECT_EQ(plat::GetPixel(s.dc, c.x, c.y), expected);
    }
    EXPECT_EQ(plat::GetPixel(nullptr, 0, 0), plat::CLR_INVALID);
}

// Calls without a context answer failure; with one, the pen's place and the stretch mode are
// kept and the previous ones answered.
TEST(Gdi, ContextStateAndCallsWithoutAContext) {
    Surface s(4, 4);
    plat::POINT previous{-1, -1};
    EXPECT_TRUE(plat::MoveToEx(s.dc, 2, 3, &previous));
    EXPECT_EQ(previous.x, 0);
    EXPECT_EQ(previous.y, 0);
    EXPECT_TRUE(plat::MoveToEx(s.dc, 1, 1, &previous));
    EXPECT_EQ(previous.x, 2);
    EXPECT_EQ(previous.y, 3);
    EXPECT_EQ(plat::SetStretchBltMode(s.dc, plat::HALFTONE), plat::BLACKONWHITE);
    EXPECT_EQ(plat::GetStretchBltMode(s.dc), plat::HALFTONE);

    EXPECT_FALSE(plat::MoveToEx(nullptr, 0, 0, nullptr));
    EXPECT_EQ(plat::GetStretchBltMode(nullptr), 0);
    EXPECT_FALSE(plat::Rectangle(nullptr, 0, 0, 2, 2));
    plat::HBRUSH brush = plat::CreateSolidBrush(0);
    EXPECT_FALSE(plat::FillRect(nullptr, plat::RECT{0, 0, 2, 2}, brush));
    plat::DeleteObject(brush);
    EXPECT_FALSE(plat::TextOut(nullptr, 0, 0, "a", 1));
    EXPECT_TRUE(plat::TextOut(s.dc, 0, 0, "a", 1));
}

// A pen wider than one pixel draws its line centred on the pixel row, its full width.
TEST(Gdi, WidePenLines) {
    Surface s(10, 10);
    plat::HPEN pen = plat::CreatePen(plat::PS_SOLID, 3, 0x000000);
    plat::HGDIOBJ old = plat::SelectObject(s.dc, pen);
    plat::MoveToEx(s.dc, 1, 5, nullptr);
    EXPECT_TRUE(plat::LineTo(s.dc, 8, 5));
    for (int y = 3; y <= 7; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(plat::GetPixel(s.dc, 4, y), (y >= 4 && y <= 6) ? 0u : 0xFFFFFFu);
    }
    plat::SelectObject(s.dc, old);
    plat::DeleteObject(pen);
}

// The raster operations that read no source fill without one.
TEST(Gdi, CopiesWithoutASource) {
    for (const auto& [rop, expected] :
         {std::tuple{plat::BLACKNESS, 0x000000u}, std::tuple{plat::WHITENESS, 0xFFFFFFu},
          std::tuple{plat::DSTINVERT, 0xEDCBA9u}}) {
        SCOPED_TRACE(rop);
        Surface s(4, 4, 0x123456);
        EXPECT_TRUE(plat::BitBlt(s.dc, 1, 1, 2, 2, nullptr, 0, 0, rop));
        EXPECT_EQ(plat::GetPixel(s.dc, 1, 1), expected);
        EXPECT_EQ(plat::GetPixel(s.dc, 2, 2), expected);
        EXPECT_EQ(plat::GetPixel(s.dc, 3, 3), 0x123456u);
    }
}

// A bitmap drawn with a positive width and height is stretched to them; otherwise it keeps its
// own size.
TEST(Gdi, DrawnImagesStretchOnlyToAPositiveSize) {
    Surface picture(2, 2, 0x0000FF);
    struct Case {
        const char* name;
        double width;
        double height;
        int lastDrawn;
    };
    const Case cases[] = {{"stretched", 4, 4, 4},
                          {"no width", 0, 4, 2},
                          {"no height", 4, 0, 2},
                          {"no size", 0, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(8, 8);
        plat::SelectObject(picture.dc, picture.previous);
        EXPECT_TRUE(plat::DrawImage(s.dc, picture.bitmap, 1, 1, c.width, c.height, false));
        picture.previous = plat::SelectObject(picture.dc, picture.bitmap);
        EXPECT_EQ(plat::GetPixel(s.dc, c.lastDrawn, c.lastDrawn), 0x0000FFu);
        EXPECT_EQ(plat::GetPixel(s.dc, c.lastDrawn + 1, c.lastDrawn + 1), 0xFFFFFFu);
    }
}

// An empty text measures no width and the font's height; a negative length is refused.
TEST(Gdi, EmptyTextExtent) {
    Surface s(4, 4);
    plat::TEXTMETRIC metrics;
    ASSERT_TRUE(plat::GetTextMetrics(s.dc, &metrics));
    plat::SIZE size{-1, -1};
    ASSERT_TRUE(plat::GetTextExtentPoint32W(s.dc, u"", 0, &size));
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, metrics.tmHeight);
    EXPECT_FALSE(plat::GetTextExtentPoint32W(s.dc, u"a", -1, &size));
}

// A path polygon needs three points; a triangle is filled, two points are refused.
TEST(Gdi, PathPolygonsFromThreePoints) {
    Surface s(10, 10);
    plat::GpPath* path = plat::GdipCreatePath(0);
    const plat::GpPointF line[] = {{0, 0}, {10, 10}};
    EXPECT_EQ(plat::GdipAddPathPolygon(path, line, 2), plat::InvalidParameter);
    const plat::GpPointF triangle[] = {{0, 0}, {10, 0}, {0, 10}};
    EXPECT_EQ(plat::GdipAddPathPolygon(path, triangle, 3), plat::Ok);
    plat::GpGraphics* graphics = plat::GdipCreateFromHDC(s.dc);
    plat::GpBrush* brush = plat::GdipCreateSolidFill(0xFF000000);
    EXPECT_EQ(plat::GdipFillPath(graphics, brush, path), plat::Ok);
    plat::GdipDeleteBrush(brush);
    plat::GdipDeleteGraphics(graphics);
    plat::GdipDeletePath(path);
    EXPECT_EQ(plat::GetPixel(s.dc, 2, 2), 0u);
    EXPECT_EQ(plat::GetPixel(s.dc, 8, 8), 0xFFFFFFu);
}

// Each margin may be zero but not below; the margins of a side together must leave some of
// the sheet.
TEST(Gdi, PrinterMarginLimitsOnEverySide) {
    struct Case {
        const char* name;
        plat::PrinterMargins margins;
        bool made;
    };
    const Case cases[] = {
        {"no margins", {0, 0, 0, 0}, true},
        {"left below zero", {-0.01, 0, 0, 0}, false},
        {"top below zero", {0, -0.01, 0, 0}, false},
        {"right below zero", {0, 0, -0.01, 0}, false},
        {"bottom below zero", {0, 0, 0, -0.01}, false},
        {"left and right take the width", {4.25, 0, 4.25, 0}, false},
        {"left and right leave a little", {4.25, 0, 4.0, 0}, true},
        {"top and bottom take the height", {0, 5.5, 0, 5.5}, false},
        {"top and bottom leave a little", {0, 5.5, 0, 5.25}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::PrinterSelection selection;
        selection.name = "PDF";
        selection.paperWidthInches = 8.5;
        selection.paperHeightInches = 11;
        selection.margins = c.margins;
        plat::HDC dc = plat::CreatePrinterDC(selection);
        EXPECT_EQ(dc != nullptr, c.made);
        plat::DeleteDC(dc);
    }
}
