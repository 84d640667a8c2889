// The colour a style draws with: its own colour where it has one, else the named colour of its
// palette number, 1 to 7, and black for any number outside them.
#include "app/editor/ctextstyle.h"

#include "framework/draw/color.h"
#include "framework/draw/zwdrawdata.h"

#include <gtest/gtest.h>

namespace {

TEST(CTextStyleColor, PaletteNumbersOneToSevenNameTheirColours) {
    // The named colours come from the drawing globals' colour table.
    ZWDrawData drawData;
    ZWDrawData* const previous = GetPZWDrawData();
    SetPZWDrawData(&drawData);
    EXPECT_FALSE(Color(ColorBlue) == Color(ColorBlack));
    EXPECT_FALSE(Color(ColorWhite) == Color(ColorBlack));
    const struct {
        int palette;
        ColorName drawn;
    } cases[] = {{-1, ColorBlack}, {0, ColorBlack}, {1, ColorBlue},    {2, ColorGreen},
                 {3, ColorCyan},   {4, ColorRed},   {5, ColorMagenta}, {6, ColorYellow},
                 {7, ColorWhite},  {8, ColorBlack}};
    for (const auto& c : cases) {
        CTextStyle style;
        style.palette = c.palette;
        EXPECT_TRUE(style.GetColor() == Color(c.drawn)) << c.palette;
    }
    CTextStyle own;
    own.palette = 1;
    own.present = CTextStyle::HasRgb;
    own.red = 0xFF00;
    own.green = 0x8000;
    own.blue = 0;
    EXPECT_TRUE(own.GetColor() == Color::FromRgb16(0xFF00, 0x8000, 0)) << "its own colour first";
    EXPECT_FALSE(own.GetColor() == Color(ColorBlue));
    SetPZWDrawData(previous);
}

} // namespace
