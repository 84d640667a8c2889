#include "framework/draw/color.h"

#include "framework/draw/tests/drawtesting.h"
#include "platform/window/guiapp.h"
#include "platform/window/tests/support/desktoppalette.h"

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

Color ChannelColor(unsigned red, unsigned green, unsigned blue) {
    return Color(red << 8, green << 8, blue << 8);
}

struct ReadableCase {
    const char* name;
    Color text;
    Color background;
    Color desktopText; // the named button text colour of the desktop
    Color expected;    // with the desktop's palette
};

class ReadableTextColorTest : public ::testing::TestWithParam<ReadableCase> {
protected:
    void SetUp() override { plat::EnsureGuiApplication(); }
    void TearDown() override { desktoppalette::SetBuiltInPalette(); }
    InstalledDrawGlobals globals;
};

// Without a desktop palette a text keeps its colour, however close to its background. With one,
// a text whose brightness lies at least 96 steps from its background's keeps its colour; a
// closer one goes towards black on a background of brightness 128 and more, towards white below
// it: a grey takes the desktop's text colour on a dark background where that is readable, or
// black or white; a colour moves there in tenths until it is readable.
TEST_P(ReadableTextColorTest, MovesOnlyTextsTooCloseToTheirBackground) {
    const ReadableCase& c = GetParam();
    const Color desktop = c.desktopText;
    globals.data.colorTable[ColorButtonText] = {std::uint16_t(desktop.Get8BitRed() << 8),
                                                std::uint16_t(desktop.Get8BitGreen() << 8),
                                                std::uint16_t(desktop.Get8BitBlue() << 8)};
    EXPECT_EQ(ReadableTextColor(c.text, c.background), c.text) << "without a desktop palette";
    desktoppalette::SetDarkDesktopPalette();
    EXPECT_EQ(ReadableTextColor(c.text, c.background).GetTestStr(), c.expected.GetTestStr());
}

const Color kDesktopText = ChannelColor(239, 240, 241);

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadableTextColorTest,
    ::testing::Values(
        // Greys of brightness 96 and 95 on black (0), 32 and 33, 224 and 223 on grey (128).
        ReadableCase{"GreyAtTheLeastContrastOnBlack", ChannelColor(96, 96, 96),
                     ChannelColor(0, 0, 0), kDesktopText, ChannelColor(96, 96, 96)},
        ReadableCase{"GreyJustTooCloseToBlack", ChannelColor(95, 95, 95), ChannelColor(0, 0, 0),
                     kDesktopText, kDesktopText},
        ReadableCase{"DarkGreyAtTheLeastContrastOnGrey", ChannelColor(32, 32, 32),
                     ChannelColor(128, 128, 128), kDesktopText, ChannelColor(32, 32, 32)},
        ReadableCase{"DarkGreyJustTooCloseToGrey", ChannelColor(33, 33, 33),
                     ChannelColor(128, 128, 128), kDesktopText, ChannelColor(0, 0, 0)},
        ReadableCase{"LightGreyAtTheLeastContrastOnGrey", ChannelColor(224, 224, 224),
                     ChannelColor(128, 128, 128), kDesktopText, ChannelColor(224, 224, 224)},
        ReadableCase{"LightGreyJustTooCloseToGrey", ChannelColor(223, 223, 223),
                     ChannelColor(128, 128, 128), kDesktopText, ChannelColor(0, 0, 0)},
        // Backgrounds of brightness 128 (the first light one) and 127 (the last dark one).
        ReadableCase{"GreyOnTheFirstLightBackground", ChannelColor(128, 128, 128),
                     ChannelColor(128, 128, 128), kDesktopText, ChannelColor(0, 0, 0)},
        ReadableCase{"GreyOnTheLastDarkBackground", ChannelColor(128, 128, 128),
                     ChannelColor(127, 127, 127), kDesktopText, kDesktopText},
        // (200, 100, 100) has brightness 129: eight tenths of the way to black give (40, 20, 20)
        // of brightness 25, seven tenths (60, 30, 30) of 38; to white (244, 224, 224) of 229.
        ReadableCase{"ColourOnTheFirstLightBackground", ChannelColor(200, 100, 100),
                     ChannelColor(128, 128, 128), kDesktopText, ChannelColor(40, 20, 20)},
        ReadableCase{"ColourOnTheLastDarkBackground", ChannelColor(200, 100, 100),
                     ChannelColor(127, 127, 127), kDesktopText, ChannelColor(244, 224, 224)},
        ReadableCase{"GreyOnDarkWhereTheDesktopTextIsUnreadable", ChannelColor(40, 40, 40),
                     ChannelColor(27, 30, 32), ChannelColor(60, 60, 60),
                     ChannelColor(255, 255, 255)}),
    [](const ::testing::TestParamInfo<ReadableCase>& info) { return info.param.name; });

} // namespace
