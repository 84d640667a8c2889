// Draws one of each kind of drawing into a memory device and writes it as a PNG file, for a
// person to look at.
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"
#include "framework/base/ustring.h"
#include "framework/draw/tests/drawtesting.h"
#include "framework/draw/virtualdevice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

namespace {

// Color takes 16-bit channels and reads back their high byte, so 200 becomes 51200 and reads as
// 200. Unshifted, even 255 would read as 0.
Color Rgb(unsigned r, unsigned g, unsigned b) {
    return Color(r << 8, g << 8, b << 8);
}

// A 16 x 16 tile of two colours with a magenta key corner, as image strips have.
Bitmap Tile(VirtualDevice& reference) {
    VirtualDevice tile(reference);
    tile.SetOutputSize(Size(16, 16), false);
    tile.Erase(Rgb(230, 200, 120), CRectangle(0, 0, 16, 16));
    // This square and the next lie on one diagonal of the tile, so repeating the tile gives a
    // checkerboard.
    tile.Erase(Rgb(190, 140, 70), CRectangle(0, 0, 8, 8));
    tile.Erase(Rgb(190, 140, 70), CRectangle(8, 8, 16, 16));
    return tile.GetBitmap(Point(0, 0), Size(16, 16));
}

// Magenta stays visible around the ellipse, ready to be keyed out. The named colour is looked up
// in the drawing globals, so they must be installed before this is called.
Bitmap KeyedPiece(VirtualDevice& reference) {
    VirtualDevice piece(reference);
    piece.SetOutputSize(Size(32, 32), false);
    piece.Erase(Color(ColorMagenta), CRectangle(0, 0, 32, 32));
    piece.ChangePen(Pen(Rgb(0, 0, 0), 1, 0));
    piece.ChangeFillInBrush(Brush(Rgb(250, 250, 250), BrushStyleSolid));
    piece.DrawEllipse(CRectangle(4, 4, 27, 27));
    return piece.GetBitmap(Point(0, 0), Size(32, 32));
}

// Draws four rows from top to bottom on one device, then saves the whole surface. The test itself
// checks the output size, the result of saving and the file's existence; how the shapes look is
// left to the viewer.
TEST(Gallery, WritesAPngOfEveryKindOfDrawing) {
    // Declared outside the inner block, so the device, fonts and bitmaps are destroyed while these
    // globals are still installed.
    InstalledDrawGlobals globals;
    {
        VirtualDevice device(static_cast<plat::HDC>(nullptr));
        ASSERT_TRUE(device.SetOutputSize(Size(480, 320), false));
        device.ChangeBackgroundBrush(Brush(Rgb(255, 255, 255), BrushStyleSolid));
        device.Erase();

        // Row 1: plain shapes.
        device.ChangePen(Pen(Rgb(200, 0, 0), 1, 0));
        // The red pen stays selected through rows 1 and 2, until row 3 changes it, while the fill
        // brush goes from blue to a green halftone.
        device.DrawLine(Point(10, 10), Point(90, 60));
        device.ChangeFillInBrush(Brush(Rgb(120, 160, 255), BrushStyleSolid));
        device.DrawRect(CRectangle(100, 10, 160, 60));
        device.DrawEllipse(CRectangle(170, 10, 240, 60));
        device.DrawPie(CRectangle(250, 10, 310, 60), Point(310, 35), Point(280, 10));
        device.Draw3DFrame(CRectangle(320, 10, 380, 60), 3, Rgb(255, 255, 255), Rgb(90, 90, 90),
                           false);
        // The inverted area lies ten pixels inside the 3D frame, so the frame's edges stay as
        // drawn.
        device.InvertRect(CRectangle(330, 20, 370, 50));
        device.ChangeFillInBrush(Brush(Rgb(0, 128, 0), BrushStyleHalftone));
        device.DrawRect(CRectangle(390, 10, 470, 60));

        // Row 2: backgrounds, gradients and bitmaps.
        device.Erase(Tile(device), CRectangle(10, 80, 90, 140), 0, 0);
        device.Erase(Texture(VerticalGradient(ColorPair(Rgb(255, 0, 0), Rgb(0, 0, 255)))),
                     CRectangle(100, 80, 160, 140), 0, 0);
        device.Erase(Texture(HorizontalGradient(ColorPair(Rgb(255, 255, 0), Rgb(0, 160, 0)))),
                     CRectangle(170, 80, 240, 140), 0, 0);
        device.DrawEllipse(
            CRectangle(250, 80, 310, 140),
            CenterPointGradient(ColorPair(Rgb(0, 0, 128), Rgb(0, 0, 128)), Rgb(180, 220, 255)));
        const Bitmap piece = KeyedPiece(device);
        // The green ground goes down before the pieces, so that keyed and blended pixels have
        // something to show through. Drawn later, it would cover them.
        device.Erase(Rgb(60, 120, 60), CRectangle(320, 80, 470, 140));
        // This call names the key colour, the same magenta that KeyedPiece fills with; another
        // colour would leave the corners visible.
        device.DrawBitmapTransparent(Point(325, 95), piece, Color(ColorMagenta));
        device.DrawBitmap(Point(365, 95), piece, 128);
        device.DrawBitmapScaled(Point(405, 100), piece, 2, 255);
        device.DrawBitmap(Point(430, 85), Size(40, 40), piece);

        // Row 3: anti-aliased shapes.
        device.ChangePen(Pen(Rgb(0, 0, 0), 3, 0));
        device.DrawLineHQ(FPoint{10, 160}, FPoint{90, 230}, 100, plat::LineCapRound);
        device.DrawRing(CRectangle(100, 160, 170, 230), 8, Rgb(0, 90, 200), true, 100);
        device.DrawArrow(Point(180, 220), Point(260, 165), Rgb(0, 150, 0), 3, 3, 5, 80, 0);
        device.ChangeFillInBrush(Brush(Rgb(230, 120, 0), BrushStyleSolid));
        // The points visit the tips out of their order around the outline, so the edges cross and
        // form a star.
        const Point star[] = {Point(300, 160), Point(315, 230), Point(270, 185), Point(330, 185),
                              Point(285, 230)};
        device.DrawPolygon(CPolygon(5, star));
        // Takes the first three points of the same array: a triangle of (300, 160), (315, 230) and
        // (270, 185) laid over the star.
        device.FillTransparentPolygon(CPolygon(3, star), Rgb(0, 0, 255), 40);
        Color curve = Rgb(160, 0, 160);
        device.DrawSplineHQ(
            {FPoint{340, 230}, FPoint{360, 150}, FPoint{420, 250}, FPoint{470, 160}}, curve, 2.5,
            100);
        device.ChangePen(Pen(Rgb(255, 0, 0), 1, 0));
        device.DrawRectHQ(FRectangle(440, 200, 470, 230));

        // Row 4: texts.
        Font font(SString("Arial"), 18);
        device.ChangeFont(font);
        device.DrawTextA(Point(10, 250), SString("Plain Arial"), 0, StringToEnd);
        Font serif(SString("Times New Roman"), 18);
        // The colour is set before the font is selected, because a change to a font that shares
        // its record does not reach the other copies.
        serif.ChangeColor(Rgb(0, 0, 160));
        device.ChangeFont(serif);
        device.DrawTextHQ(FPoint{130.5, 250.25}, SString("High quality"), 0, StringToEnd, 100);
        Font mono(SString("Courier New"), 16);
        // A fill colour also makes the font opaque, so this text stands on a yellow ground.
        mono.ChangeFillColor(Rgb(255, 255, 150));
        device.ChangeFont(mono);
        device.DrawStretchText(Point(270, 252), 200, SString("stretched"), 0, StringToEnd);
        device.ChangeFont(font);
        device.DrawTextW(Point(10, 285), UString(u"Wide text \u00e4\u00f6\u00fc"), 0, StringToEnd);

        // Creates missing parent directories too and accepts one that exists, so repeated runs
        // work.
        std::filesystem::create_directories(ARDENIX_SCREENSHOTS);
        const std::filesystem::path path =
            std::filesystem::path(ARDENIX_SCREENSHOTS) / "outputdevice_gallery.png";
        // Taken after the last drawing call, since the bitmap holds the surface as it is at this
        // moment.
        const Bitmap picture = device.GetBitmap(Point(0, 0), device.GetOutputSizePixel());
        EXPECT_EQ(picture.Save(DirEntry(SString(path.string().c_str()))), ERR_NONE);
        std::cout << "gallery: " << path.string() << std::endl;
        EXPECT_TRUE(std::filesystem::exists(path));
    }
}

} // namespace
