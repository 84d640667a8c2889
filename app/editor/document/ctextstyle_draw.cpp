// The drawing side of CTextStyle: its colour and font. They live with the document, which draws,
// so that the editor's core (styles, tables, stored forms) builds without the drawing library.
#include "app/editor/ctextstyle.h"

#include "framework/draw/color.h"
#include "framework/draw/font.h"

namespace {
constexpr std::int16_t kBold = 700;
constexpr std::int16_t kNormal = 400;

// The framework colours the palette numbers 1 to 7 select.
Color PaletteColor(int palette) {
    static constexpr ColorName kPalette[] = {ColorBlack, ColorBlue,    ColorGreen,  ColorCyan,
                                             ColorRed,   ColorMagenta, ColorYellow, ColorWhite};
    return Color(palette >= 1 && palette <= 7 ? kPalette[palette] : kPalette[0]);
}
} // namespace

Color CTextStyle::GetColor() const {
    if (present & HasRgb)
        return Color::FromRgb16(red, green, blue);
    return PaletteColor(palette);
}

Font CTextStyle::MakeFont() const {
    Font font(face, height);
    font.ChangeWeight(bold ? kBold : kNormal);
    font.ChangeItalic(italic);
    font.ChangeUnderline(underline);
    font.ChangeTransparent(true);
    font.ChangeColor(GetColor());
    return font;
}
