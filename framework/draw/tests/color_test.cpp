#include "framework/draw/color.h"

#include "framework/draw/tests/drawtesting.h"

#include <gtest/gtest.h>

namespace {

void ExpectRgb(const Color& c, int r, int g, int b) {
    EXPECT_EQ(c.Get8BitRed(), r);
    EXPECT_EQ(c.Get8BitGreen(), g);
    EXPECT_EQ(c.Get8BitBlue(), b);
}

TEST(ColorTest, Construction) {
    ExpectRgb(Color(), 255, 255, 255);
    ExpectRgb(Color(65535u, 32768u, 255u), 255, 128, 0);
    ExpectRgb(Color::FromRgb16(65535u, 32768u, 255u), 255, 128, 0);
    ExpectRgb(Color::FromRgb16(0x10000u, 0x1FF00u, 256u), 255, 255, 1);
    Color word(0xFF8000ul);
    ExpectRgb(word, 0, 128, 255);
    EXPECT_EQ(word.GetLong(), 0x80FF);
    EXPECT_EQ(static_cast<unsigned long>(Color(0x12345678l)), 0x345678ul);
}

TEST(ColorTest, NamedColorsNeedTheGlobals) {
    InstalledDrawGlobals globals;
    SetPZWDrawData(nullptr);
    ExpectRgb(Color(ColorRed), 0, 0, 0);
    SetPZWDrawData(&globals.data);
    ExpectRgb(Color(ColorRed), 255, 0, 0);
    ExpectRgb(Color(ColorGray), 128, 128, 128);
    ExpectRgb(Color(ColorWhite), 255, 255, 255);
    // Names outside the table, on either side of it, give black.
    globals.data.colorTable[0] = {0xFF00, 0xFF00, 0xFF00};
    globals.data.colorTable[ColorTableSize - 1] = {0xFF00, 0x8000, 0x4000};
    ExpectRgb(Color(ColorName(0)), 255, 255, 255);
    ExpectRgb(Color(ColorName(ColorTableSize - 1)), 255, 128, 64);
    ExpectRgb(Color(ColorName(-1)), 0, 0, 0);
    ExpectRgb(Color(ColorName(ColorTableSize)), 0, 0, 0);
}

TEST(ColorTest, TextForms) {
    struct Case {
        const char* text;
        int r, g, b;
    } cases[] = {
        {"#ff8000", 255, 128, 0},
        {"#FF8000", 255, 128, 0},
        {"xFF8000", 255, 128, 0},
        {"FF8000", 255, 255, 255},
        {"#0AC8FF99", 10, 200, 255},
        {"#GZ0000", 16 * 16 + 35, 0, 0},
        // The ends of each run of digits, and the characters just outside them.
        {"#a0f09A", 0xA0, 0xF0, 0x9A},
        {"#F00aff", 0xF0, 0x0A, 0xFF},
        {"#/`@[g:", 0, 0, 0},
    };
    for (const Case& c : cases)
        ExpectRgb(Color(SString(c.text)), c.r & 0xFF, c.g, c.b);
    EXPECT_STREQ(Color(2560u, 51200u, 65280u).GetHTMLStr().GetStr(), "#0AC8FF");
    EXPECT_STREQ(Color(0ul).GetHTMLStr().GetStr(), "#000000");
    EXPECT_STREQ(Color(0x8000FFul).GetTestStr().GetStr(), "r=255 g=0 b=128");
}

TEST(ColorTest, LightenAndDarken) {
    struct Case {
        unsigned long start;
        int percent, mode;
        int r, g, b;
    } lighten[] = {
        {0x000000, 50, 1, 127, 127, 127},
        {0x000000, 200, 1, 255, 255, 255},
        {0x0064C8, 50, 0, 255, 150, 0},
        {0x0064C8, 50, 7, 200, 100, 0},
    };
    for (const Case& c : lighten)
        ExpectRgb(Color(c.start).Lighten(c.percent, c.mode), c.r, c.g, c.b);
    ExpectRgb(Color(0x0064C8ul).Darken(25), 150, 75, 0);
    ExpectRgb(Color(0x0064C8ul).Darken(150), 0, 0, 0);
    ExpectRgb(Color(0x0064C8ul).ChangeBrightness(200), 255, 200, 0);
    ExpectRgb(Color(0x0064C8ul).Lighten(0, 100, -200), 200, 200, 0);
}

TEST(ColorTest, PairAndGdiplus) {
    ColorPair pair(Color(0x808080ul), 50);
    ExpectRgb(pair[0], 191, 191, 191);
    ExpectRgb(pair[1], 64, 64, 64);
    EXPECT_EQ(Color(0xFFul).GetGdiplusColor(50), 0x7FFF0000u);
    EXPECT_EQ(Color().GetGdiplusColor(100), 0xFFFFFFFFu);
    EXPECT_DOUBLE_EQ(Color(0x000403ul).GetLen(), 5.0);
}

} // namespace
