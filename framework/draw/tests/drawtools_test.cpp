/*
 * Checks fonts, brushes, pens and textures in three ways: through their getters, through the
 * platform object behind a handle, and by drawing into a small memory device and reading pixels
 * back. Each test runs on drawing globals that the fixture has just installed. Copies of a font
 * share one record until one of them changes, so several tests alter one of two equal fonts and
 * then look at both. The pixel tests keep one order: set the output size, select a pen that draws
 * no outline, select the brush, draw, read.
 */
#include "framework/draw/brush.h"
#include "framework/draw/font.h"
#include "framework/draw/gradient.h"
#include "framework/draw/pen.h"
#include "framework/draw/tests/drawtesting.h"
#include "framework/draw/texture.h"
#include "framework/draw/virtualdevice.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// GoogleTest builds a new fixture object for each test, so what one test puts into the globals
// does not reach the next. The member is private, so a test that needs the data, as the sparse
// brush one does, asks GetPZWDrawData() for it.
class DrawToolsTest : public ::testing::Test {
protected:
private:
    InstalledDrawGlobals globals;
};

// These constants are built before main, when no fixture has installed its globals yet. They
// therefore use packed values; a named colour would need the globals' colour table.
const Color Black(0ul);
// A packed value keeps red in its low byte: 0xFF is red, 0x00FF00 green and 0xFF0000 blue.
const Color Red(0xFFul);
// Red 0x10, green 0x20, blue 0x30: a colour whose channels cannot stand in for one another.
const Color Mixed(0x302010ul);

TEST_F(DrawToolsTest, FontDefaults) {
    Font font;
    EXPECT_STREQ(font.GetName().GetStr(), "Arial");
    EXPECT_EQ(font.GetSize(), Size(0, 14));
    EXPECT_EQ(font.GetWeight(), 400);
    EXPECT_EQ(font.GetColor(), Black);
    EXPECT_EQ(font.GetFillColor(), Color());
    EXPECT_TRUE(font.IsTransparent());
    EXPECT_EQ(font.GetQuality(), 0);
    EXPECT_FALSE(font.IsItalic() || font.IsUnderline() || font.IsStrikeout());
}

TEST_F(DrawToolsTest, FontComparisonAndCopyOnWrite) {
    EXPECT_FALSE(Font("Arial", 14) != Font("Arial", 14));
    // A default font reports Arial and height 14 too, yet it does not equal a font built from
    // those two values.
    EXPECT_TRUE(Font() != Font("Arial", 14));
    Font original("Times New Roman", 12);
    // Fetched before the copy is made, so the checks below can tell that changing the copy leaves
    // the original's handle alone while the copy gets another.
    plat::HFONT handle = original.GethFont();
    Font copy(original);
    copy.ChangeColor(Red);
    EXPECT_EQ(original.GetColor(), Black);
    EXPECT_EQ(original.GethFont(), handle);
    EXPECT_NE(copy.GethFont(), handle);
    EXPECT_EQ(copy.GetColor(), Red);
    // A font no other shares changes in place: its handle stays.
    plat::HFONT own = copy.GethFont();
    copy.ChangeColor(Black);
    EXPECT_EQ(copy.GethFont(), own);
    // Transparency goes off and on again once the font has a record of its own.
    copy.ChangeTransparent(false);
    EXPECT_FALSE(copy.IsTransparent());
    copy.ChangeTransparent(true);
    EXPECT_TRUE(copy.IsTransparent());
    plat::LOGFONT description;
    ASSERT_TRUE(plat::GetObject(handle, &description));
    // A negative lfHeight asks for a character height instead of a cell height, so a font of
    // height 12 is described as -12.
    EXPECT_EQ(description.lfHeight, -12);
    EXPECT_STREQ(description.lfFaceName, "Times New Roman");
}

// An assigned font takes the other's look and shares it until one of them changes.
TEST_F(DrawToolsTest, AnAssignedFontTakesTheOthersLook) {
    Font font("Arial", 14);
    const Font times("Times New Roman", 12);
    font = times;
    EXPECT_STREQ(font.GetName().GetStr(), "Times New Roman");
    EXPECT_EQ(font.GetHeight(), 12);
    EXPECT_FALSE(font != times);
    // This change ends the sharing: font goes to 20 while times must still report 12.
    font.ChangeHeight(20);
    EXPECT_EQ(Font(times).GetHeight(), 12);
}

// A font made from a platform handle reads the handle's face, size and attributes; each
// attribute is read on its own.
TEST_F(DrawToolsTest, AFontFromAHandleReadsItsDescription) {
    struct Case {
        const char* name;
        plat::BYTE italic, underline, strikeout;
    };
    for (const Case& c : {Case{"italic", 1, 0, 0}, Case{"underline", 0, 1, 0},
                          Case{"strikeout", 0, 0, 1}, Case{"plain", 0, 0, 0}}) {
        plat::LOGFONT description;
        // Unlike the heights that Font writes into its own descriptions, this one is positive; it
        // has to come back as 17 with its sign unchanged.
        description.lfHeight = 17;
        description.lfWidth = 6;
        description.lfWeight = 700;
        description.lfItalic = c.italic;
        description.lfUnderline = c.underline;
        description.lfStrikeOut = c.strikeout;
        std::strcpy(description.lfFaceName, "Courier New");
        plat::HFONT handle = plat::CreateFontIndirect(&description);
        Font font(handle);
        EXPECT_STREQ(font.GetName().GetStr(), "Courier New") << c.name;
        EXPECT_EQ(font.GetSize(), Size(6, 17)) << c.name;
        EXPECT_EQ(font.GetWeight(), 700) << c.name;
        EXPECT_EQ(font.IsItalic(), c.italic != 0) << c.name;
        EXPECT_EQ(font.IsUnderline(), c.underline != 0) << c.name;
        EXPECT_EQ(font.IsStrikeout(), c.strikeout != 0) << c.name;
    }
    // No description: the default font.
    EXPECT_STREQ(Font(static_cast<plat::HFONT>(nullptr)).GetName().GetStr(), "Arial");
}

// An assigned brush keeps its record when the brush it came from goes; its style reads back.
TEST_F(DrawToolsTest, AnAssignedBrushOutlivesItsSource) {
    Brush kept;
    EXPECT_EQ(kept.GetStyle(), BrushStyleSolid);
    {
        const Brush source(Red, BrushStyleHalftone);
        // The inner block ends the source's life right after the assignment, so a record that kept
        // did not hold on to would be gone before the checks.
        kept = source;
    }
    const Brush next(Mixed, BrushStyleSparse); // takes the memory a freed record would leave
    EXPECT_EQ(kept.GetColor(), Red);
    EXPECT_EQ(kept.GetStyle(), BrushStyleHalftone);
    EXPECT_EQ(next.GetStyle(), BrushStyleSparse);
    EXPECT_EQ(Brush(Red, BrushStyleNull).GetStyle(), BrushStyleNull);
}

// Fonts that differ in one attribute of their look differ, from either side.
TEST_F(DrawToolsTest, FontsDifferingInOneAttributeDiffer) {
    const Font reference("Arial", 14);
    struct Change {
        const char* attribute;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*apply)(Font&);
    };
    const Change changes[] = {
        {"weight", [](Font& f) { f.ChangeWeight(700); }},
        {"italic", [](Font& f) { f.ChangeItalic(true); }},
        {"underline", [](Font& f) { f.ChangeUnderline(true); }},
        {"strikeout", [](Font& f) { f.ChangeStrikeout(true); }},
        {"name", [](Font& f) { f.SetName("Courier New"); }},
        {"color", [](Font& f) { f.ChangeColor(Red); }},
        {"fill colour",
         [](Font& f) {
             f.ChangeFillColor(Red);
             // Setting a fill colour also ends transparency. Turning it on again leaves the fill
             // colour as the one difference from the reference.
             f.ChangeTransparent(true);
         }},
        {"width", [](Font& f) { f.ChangeSize(Size(5, 14)); }},
        {"height", [](Font& f) { f.ChangeHeight(15); }},
        {"quality", [](Font& f) { f.SetQuality(3); }},
        {"transparency", [](Font& f) { f.ChangeTransparent(false); }},
    };
    for (const Change& change : changes) {
        // Every row starts from a new copy, so changes do not add up, and the first change
        // separates the copy from the reference.
        Font changed(reference);
        change.apply(changed);
        EXPECT_TRUE(changed != reference) << change.attribute;
        EXPECT_TRUE(reference != changed) << change.attribute;
    }
}

TEST_F(DrawToolsTest, FontChanges) {
    Font font("Arial", 14);
    // White is already the fill colour of a default font; setting it still makes the background
    // opaque.
    font.ChangeFillColor(Color());
    EXPECT_FALSE(font.IsTransparent());
    font.SetName("Courier New");
    font.ChangeWeight(700);
    font.ChangeItalic(true);
    font.ChangeHeight(20);
    EXPECT_EQ(font.GetUName(), UString("Courier New"));
    EXPECT_EQ(font.GetHeight(), 20);
    plat::LOGFONT description;
    // The description is read after all the changes, so weight and italic must have reached the
    // platform font as well as the getters.
    ASSERT_TRUE(plat::GetObject(font.GethFont(), &description));
    EXPECT_EQ(description.lfWeight, 700);
    EXPECT_EQ(description.lfItalic, 1);
    Font unnamed("", 10);
    ASSERT_TRUE(plat::GetObject(unnamed.GethFont(), &description));
    EXPECT_STREQ(description.lfFaceName, "System");
}

TEST_F(DrawToolsTest, PenHandles) {
    Pen none;
    EXPECT_EQ(none.GetColor(), Color());
    EXPECT_EQ(none.GetStyle(), 0u);
    EXPECT_EQ(none.GetWidth(), 0);
    EXPECT_FALSE(none.IsValid());
    // A black pen of width 1 uses the platform's stock pen; the red one below has no stock
    // counterpart and gets a handle of its own.
    EXPECT_EQ(Pen(Black, 1, 0).GethPen(), plat::GetStockObject(plat::BLACK_PEN));
    EXPECT_EQ(Pen(5u).GethPen(), plat::GetStockObject(plat::NULL_PEN));
    Pen red(Red, 1, 0);
    plat::HPEN own = red.GethPen();
    EXPECT_FALSE(plat::IsStockObject(own));
    // Pens compare by value: two separately built red pens are equal, and so are two empty ones.
    EXPECT_TRUE(Pen(Red, 1, 0) == red);
    EXPECT_FALSE(Pen() == red);
    EXPECT_TRUE(Pen() == Pen());
}

TEST_F(DrawToolsTest, PatternBrushesFillAlternatePixels) {
    VirtualDevice device(static_cast<plat::HDC>(nullptr));
    ASSERT_TRUE(device.SetOutputSize(Size(8, 8), false));
    // This pen gives the stock null pen, so no outline covers row 0 and column 0, which the checks
    // read.
    device.ChangePen(Pen(5u));
    device.ChangeFillInBrush(Brush(Mixed, BrushStyleHalftone));
    device.DrawRect(CRectangle(0, 0, 7, 7));
    // Row 0 holds 0x55: bit 0 (brush colour) at even columns.
    EXPECT_EQ(device.GetPixel(Point(0, 0)), Mixed);
    EXPECT_EQ(device.GetPixel(Point(1, 0)), Color());
    EXPECT_EQ(device.GetPixel(Point(0, 1)), Color());
    EXPECT_EQ(device.GetPixel(Point(1, 1)), Mixed);
    // A style value that is neither solid nor halftone here fills every pixel read: (1, 0), white
    // under the halftone, turns red.
    device.ChangeFillInBrush(Brush(Red, BrushStyle(3)));
    device.DrawRect(CRectangle(0, 0, 7, 7));
    EXPECT_EQ(device.GetPixel(Point(1, 0)), Red);
}

TEST_F(DrawToolsTest, SparseBrushUsesTheLibraryPattern) {
    // The sparse pattern comes from the globals, so its bitmaps must exist before the brush draws.
    GetPZWDrawData()->CreateBrushBitmaps();
    VirtualDevice device(static_cast<plat::HDC>(nullptr));
    ASSERT_TRUE(device.SetOutputSize(Size(8, 8), false));
    device.ChangePen(Pen(5u));
    device.ChangeFillInBrush(Brush(Red, BrushStyleSparse));
    device.DrawRect(CRectangle(0, 0, 7, 7));
    // Row 0 holds 0x88, row 1 0x22: set bits stay white.
    EXPECT_EQ(device.GetPixel(Point(0, 0)), Color());
    EXPECT_EQ(device.GetPixel(Point(4, 0)), Color());
    EXPECT_EQ(device.GetPixel(Point(1, 0)), Red);
    EXPECT_EQ(device.GetPixel(Point(2, 1)), Color());
    EXPECT_EQ(device.GetPixel(Point(0, 1)), Red);
}

TEST_F(DrawToolsTest, TextureColours) {
    plat::HBITMAP h = plat::CreateScreenBitmap(10, 10);
    plat::FillBitmapArea(h, 0, 0, 10, 10, 0x0000FF);
    plat::FillBitmapArea(h, 0, 0, 10, 2, 0xFF0000);
    Bitmap bitmap(h);
    // The texture is sampled after this handle is gone, so the Bitmap must not depend on h.
    plat::DeleteObject(h);
    Texture texture(bitmap);
    // Without a device there is no sampling and the answer is white. These two checks must come
    // before the call with a device, after which IsColor() is true although the texture remains a
    // bitmap.
    EXPECT_EQ(texture.GetColor(), Color());
    EXPECT_FALSE(texture.IsColor());
    VirtualDevice device(static_cast<plat::HDC>(nullptr));
    // Samples at y = 0, 2, 4, 6, 8: one row of five is blue.
    Color face = texture.GetColor(&device);
    EXPECT_EQ(face, Color(unsigned(255 * 256 * 4 / 5), 0u, unsigned(255 * 256 / 5)));
    EXPECT_TRUE(texture.IsColor());
    EXPECT_TRUE(texture.IsBMP());

    Color base, light, dark;
    Texture().Det3DColors(&device, base, light, dark);
    EXPECT_EQ(base, Black);
    EXPECT_EQ(light, Black);
    Texture(Color(0xC86464ul)).Det3DColors(&device, base, light, dark);
    // Light is 1.4 times the base, capped at 255: 100 gives 140, and 200 gives 280, held at 255.
    // Dark is 0.55 times: 100 gives 55 and 200 gives 110.
    EXPECT_EQ(light, Color(0xFF8C8Cul));
    EXPECT_EQ(dark, Color(0x6E3737ul));

    VerticalGradient gradient(ColorPair(Red, Color(0xFF0000ul)));
    // The gradient gets a valid pen first, so the check below shows that the texture's gradient
    // drops it.
    gradient.SetPen(Pen(Red, 1, 0));
    Texture fromGradient(gradient);
    EXPECT_FALSE(fromGradient.GetPGradient()->GetPen().IsValid());
    // Two parts of the start colour and one of the end: red 255 * 2 / 3 = 170 (0xAA), blue 255 / 3
    // = 85 (0x55).
    EXPECT_EQ(fromGradient.GetColor(), Color(0x5500AAul));
    Texture copy(fromGradient);
    // Each texture has a gradient object of its own, so giving the copy a plain colour cannot
    // disturb the source.
    EXPECT_NE(copy.GetPGradient(), fromGradient.GetPGradient());
    copy.ChangeColor(Red);
    EXPECT_FALSE(copy.IsGradient());
}

TEST_F(DrawToolsTest, BrushFromBitmapTextureTiles) {
    plat::HBITMAP h = plat::CreateScreenBitmap(2, 2);
    plat::FillBitmapArea(h, 0, 0, 2, 2, 0x00FF00);
    plat::SetBitmapPixel(h, 0, 0, 0x0000FF);
    Bitmap bitmap(h);
    plat::DeleteObject(h);
    VirtualDevice device(static_cast<plat::HDC>(nullptr));
    ASSERT_TRUE(device.SetOutputSize(Size(6, 6), false));
    device.ChangePen(Pen(5u));
    device.ChangeFillInBrush(Brush(Texture(bitmap)));
    device.DrawRect(CRectangle(0, 0, 5, 5));
    // The 2 x 2 tile repeats from the origin: (2, 2) falls on tile pixel (0, 0), the red one, and
    // (3, 2) on (1, 0), a green one.
    EXPECT_EQ(device.GetPixel(Point(2, 2)), Red);
    EXPECT_EQ(device.GetPixel(Point(3, 2)), Color(0x00FF00ul));
    EXPECT_EQ(Brush(Texture(Color(0xFF0000ul))).GetColor(), Color(0xFF0000ul));
}

} // namespace
