// The library on a desktop that sets a palette (Breeze Dark, set as Qt's platform theme sets it):
// the named system colours follow the palette and its changes, texts in the classic black stay
// readable on the faces that took its dark colours, and glyph pictures drawn in the classic
// control colours take the desktop's. Without a desktop palette every colour stays the
// program's own.
#include "framework/draw/bitmap.h"
#include "framework/draw/brush.h"
#include "framework/draw/color.h"
#include "framework/window/button.h"
#include "framework/window/fixedtext.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/window/gdi.h"
#include "platform/window/tests/support/desktoppalette.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr plat::COLORREF kDarkFace = plat::RGB(49, 54, 59);
constexpr plat::COLORREF kDarkText = plat::RGB(239, 240, 241);

plat::COLORREF Word(const Color& colour) {
    return static_cast<plat::COLORREF>(static_cast<unsigned long>(colour));
}

Color Rgb(int red, int green, int blue) {
    return Color(static_cast<unsigned long>(plat::RGB(red, green, blue)));
}

int Brightness(plat::COLORREF pixel) {
    return (299 * plat::GetRValue(pixel) + 587 * plat::GetGValue(pixel) +
            114 * plat::GetBValue(pixel)) /
           1000;
}

// The brightest and the darkest pixel of the window's area.
struct Extremes {
    plat::COLORREF brightest = 0;
    plat::COLORREF darkest = 0xFFFFFF;
};

Extremes ExtremesOf(plat::HWND hwnd, int width, int height) {
    Extremes found;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const plat::COLORREF pixel = ControlTest::Pixel(hwnd, x, y);
            if (Brightness(pixel) > Brightness(found.brightest))
                found.brightest = pixel;
            if (Brightness(pixel) < Brightness(found.darkest))
                found.darkest = pixel;
        }
    return found;
}

class DesktopColorsTest : public ControlTest {
protected:
    void TearDown() override {
        desktoppalette::SetBuiltInPalette();
        ControlTest::TearDown();
    }
};

// The colour table behind the named system colours is read again when the desktop's palette
// changes, before the windows paint, and gives the program's own colours back with Qt's.
TEST_F(DesktopColorsTest, TheNamedSystemColoursFollowTheDesktopsPalette) {
    EXPECT_EQ(Word(Color(ColorButtonFace)), plat::RGB(240, 240, 240));
    EXPECT_EQ(Word(Color(ColorWindowBackground)), plat::RGB(255, 255, 255));
    EXPECT_EQ(Word(Color(ColorWindowText)), 0u);
    desktoppalette::SetDarkDesktopPalette();
    EXPECT_EQ(Word(Color(ColorButtonFace)), kDarkFace);
    EXPECT_EQ(Word(Color(ColorWindowBackground)), plat::RGB(27, 30, 32));
    EXPECT_EQ(Word(Color(ColorWindowText)), kDarkText);
    EXPECT_EQ(Word(Color(ColorMenu)), plat::RGB(35, 38, 41));
    EXPECT_EQ(Word(Color(ColorLightGray)), plat::RGB(192, 192, 192)) << "a fixed colour";
    desktoppalette::SetBuiltInPalette();
    EXPECT_EQ(Word(Color(ColorButtonFace)), plat::RGB(240, 240, 240));
    EXPECT_EQ(Word(Color(ColorWindowText)), 0u);
}

TEST_F(DesktopColorsTest, TheProgramsOwnShadeGivesWayToTheDesktopsColour) {
    const Color grey(ColorLightGray);
    EXPECT_EQ(DesktopColorOr(ColorButtonFace, grey), grey);
    desktoppalette::SetDarkDesktopPalette();
    EXPECT_EQ(Word(DesktopColorOr(ColorButtonFace, grey)), kDarkFace);
    EXPECT_EQ(Word(DesktopColorOr(ColorWindowText, Color(ColorBlack))), kDarkText);
}

struct ReadableCase {
    const char* name;
    Color text;
    Color background;
    Color expected; // on the dark desktop
};

class ReadableTexts : public DesktopColorsTest,
                      public ::testing::WithParamInterface<ReadableCase> {};

// Without a desktop palette every text keeps its colour; with one, a text too close to its
// background's brightness moves away from it: black and greys on dark take the desktop's text,
// white on light takes black, a colour keeps its hue and moves towards white or black in tenths.
TEST_P(ReadableTexts, StayReadableOnTheirBackground) {
    const ReadableCase& c = GetParam();
    EXPECT_EQ(ReadableTextColor(c.text, c.background), c.text) << "without a desktop palette";
    desktoppalette::SetDarkDesktopPalette();
    EXPECT_EQ(Word(ReadableTextColor(c.text, c.background)), Word(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadableTexts,
    ::testing::Values(
        ReadableCase{"BlackOnDarkFace", Rgb(0, 0, 0), Rgb(49, 54, 59), Rgb(239, 240, 241)},
        ReadableCase{"GreyOnDarkList", Rgb(128, 128, 128), Rgb(27, 30, 32), Rgb(128, 128, 128)},
        ReadableCase{"DarkGreyOnDarkList", Rgb(100, 100, 100), Rgb(27, 30, 32), Rgb(239, 240, 241)},
        ReadableCase{"WhiteOnWhite", Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(0, 0, 0)},
        ReadableCase{"LightOnLightDesign", Rgb(239, 240, 241), Rgb(255, 226, 198), Rgb(0, 0, 0)},
        ReadableCase{"BlackOnLightDesign", Rgb(0, 0, 0), Rgb(255, 226, 198), Rgb(0, 0, 0)},
        ReadableCase{"LightOnDark", Rgb(239, 240, 241), Rgb(27, 30, 32), Rgb(239, 240, 241)},
        // Dark red (128, 0, 0) on (27, 30, 32): brightness 38 against 29; half the way to
        // white, (191, 127, 127), is the first tenth at least 96 brighter (40 per cent: 95).
        ReadableCase{"DarkRedOnDark", Rgb(128, 0, 0), Rgb(27, 30, 32), Rgb(191, 127, 127)},
        // Dark blue (0, 0, 128) on the face: 14 against 53; 60 per cent, (153, 153, 204).
        ReadableCase{"DarkBlueOnDarkFace", Rgb(0, 0, 128), Rgb(49, 54, 59), Rgb(153, 153, 204)},
        // Yellow (255, 255, 0) on white: 225 against 255; 30 per cent to black, (178, 178, 0).
        ReadableCase{"YellowOnWhite", Rgb(255, 255, 0), Rgb(255, 255, 255), Rgb(178, 178, 0)}),
    [](const ::testing::TestParamInfo<ReadableCase>& info) { return info.param.name; });

// A label and a button whose texts keep the default black draw them light on a face that took
// the dark desktop's colour, and black on the program's own light face.
TEST_F(DesktopColorsTest, LabelsAndButtonsDrawTheirTextsReadably) {
    const auto paint = [&](plat::COLORREF face, const char* screenshot) {
        FixedText label(parentWindow.get(), 0);
        label.ChangeBackgroundBrush(Brush(Color(static_cast<unsigned long>(face))));
        label.SetPosSizePixel(Point(0, 0), Size(120, 24));
        label.SetText(SString("HIM HIM"));
        label.Show();
        PushButton button(parentWindow.get(), 0);
        button.ChangeBackgroundBrush(Brush(Color(static_cast<unsigned long>(face))));
        button.SetPosSizePixel(Point(0, 30), Size(120, 24));
        button.SetText(SString("HIM HIM"));
        button.Show();
        Pump();
        label.Update();
        button.Update();
        SaveScreenshot(*parentWindow, screenshot);
        return std::pair{ExtremesOf(label.GetHWND(), 120, 24),
                         ExtremesOf(button.GetHWND(), 120, 24)};
    };
    const auto [classicLabel, classicButton] =
        paint(plat::RGB(240, 240, 240), "desktopcolors-classic-labels.png");
    EXPECT_EQ(classicLabel.darkest, 0u) << "black ink on the classic face";
    EXPECT_LT(Brightness(classicButton.darkest), 64);
    desktoppalette::SetDarkDesktopPalette();
    const auto [label, button] = paint(kDarkFace, "desktopcolors-dark-labels.png");
    EXPECT_EQ(label.brightest, kDarkText) << "the desktop's text colour";
    EXPECT_EQ(label.darkest, kDarkFace) << "no dark ink";
    EXPECT_GT(Brightness(button.brightest), 200);
    EXPECT_GE(Brightness(button.darkest), Brightness(kDarkFace) / 2) << "only the dark edge";
}

struct GlyphCase {
    const char* name;
    plat::COLORREF classic;
    plat::COLORREF desktop;
};

class GlyphColours : public DesktopColorsTest, public ::testing::WithParamInterface<GlyphCase> {};

// A glyph picture in the classic control colours takes the desktop's: the faces the button face,
// the dark glyph the button text, white the light edge, mid grey the shadow; other colours (the
// transparent magenta, a coloured pixel) stay. Without a desktop palette nothing changes.
TEST_P(GlyphColours, TakeTheDesktopsColours) {
    const plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    const plat::HBITMAP picture = plat::CreateScreenBitmap(2, 1);
    const plat::HGDIOBJ old = plat::SelectObject(dc, picture);
    plat::SetPixel(dc, 0, 0, GetParam().classic);
    plat::SetPixel(dc, 1, 0, plat::RGB(255, 0, 255));
    plat::SelectObject(dc, old);
    const Bitmap glyph(picture);
    const auto pixels = [&](const Bitmap& bitmap) {
        const plat::HGDIOBJ before = plat::SelectObject(dc, bitmap.GetHBitmap());
        const std::pair pair{plat::GetPixel(dc, 0, 0), plat::GetPixel(dc, 1, 0)};
        plat::SelectObject(dc, before);
        return pair;
    };
    EXPECT_EQ(glyph.InDesktopColors(), glyph) << "the same picture without a desktop palette";
    desktoppalette::SetDarkDesktopPalette();
    const Bitmap mapped = glyph.InDesktopColors();
    EXPECT_EQ(pixels(mapped), std::pair(GetParam().desktop, plat::RGB(255, 0, 255)));
    EXPECT_EQ(pixels(glyph).first, GetParam().classic) << "the original stays";
    plat::DeleteDC(dc);
    plat::DeleteObject(picture);
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, GlyphColours,
    ::testing::Values(GlyphCase{"ClassicFace", plat::RGB(212, 208, 200), kDarkFace},
                      GlyphCase{"GreyFace", plat::RGB(192, 192, 192), kDarkFace},
                      GlyphCase{"Black", plat::RGB(0, 0, 0), kDarkText},
                      GlyphCase{"DarkGlyph", plat::RGB(64, 64, 64), kDarkText},
                      GlyphCase{"JustLighterThanTheGlyph", plat::RGB(65, 65, 65),
                                plat::RGB(65, 65, 65)},
                      GlyphCase{"Shadow", plat::RGB(128, 128, 128), plat::RGB(24, 27, 29)},
                      GlyphCase{"LightEdge", plat::RGB(255, 255, 255), plat::RGB(73, 81, 88)},
                      GlyphCase{"Coloured", plat::RGB(0, 120, 215), plat::RGB(0, 120, 215)}),
    [](const ::testing::TestParamInfo<GlyphCase>& info) { return info.param.name; });

} // namespace
