#pragma once
// Color: the RGB value every drawing operation takes; ColorPair: two colours, the ends of a
// gradient or the light and dark edges of a 3D frame; ColorName: the 29 named colours of the
// library's colour table.
#include "framework/base/sstring.h"

#include <cstdint>

// The named colours: 16 fixed colours, then 13 system colours read at library start.
enum ColorName : int {
    ColorBlack = 0,
    ColorDarkBlue = 1,
    ColorDarkGreen = 2,
    ColorDarkCyan = 3,
    ColorDarkRed = 4,
    ColorDarkMagenta = 5,
    ColorOlive = 6,
    ColorGray = 7,
    ColorLightGray = 8,
    ColorBlue = 9,
    ColorGreen = 10,
    ColorCyan = 11,
    ColorRed = 12,
    ColorMagenta = 13,
    ColorYellow = 14,
    ColorWhite = 15,
    ColorMenu = 16,
    ColorMenuText = 17,
    ColorMenuSecond = 18,
    ColorMenuTextSecond = 19,
    ColorWindowText = 20,
    ColorWindowBackground = 21,
    ColorHighlight = 22,
    ColorHighlightText = 23,
    ColorButtonText = 24,
    ColorButtonFace = 25,
    ColorButtonLight = 26,
    ColorButtonShadow = 27,
    ColorScrollBar = 28,
};

// An RGB colour; each channel held in the 8-bit scale inside a 16-bit field.
class Color {
public:
    // White.
    Color() = default;
    // The named colour from the library's colour table; black before library start.
    Color(ColorName name);
    // From channels in the 16-bit scale (value >> 8, at most 255).
    Color(unsigned red, unsigned green, unsigned blue);
    // From channels in the 16-bit scale, named: each channel value >> 8, at most 255.
    static Color FromRgb16(unsigned red, unsigned green, unsigned blue) {
        return Color(red, green, blue);
    }
    // From a platform colour word (red in bits 0 to 7).
    Color(unsigned long word);
    // From a platform colour word (red in bits 0 to 7).
    Color(long word);
    // From the text form #RRGGBB; texts of 6 characters or fewer give white.
    Color(const SString& text);

    // The platform colour word: red | green << 8 | blue << 16.
    operator unsigned long() const;
    // The number 0xRRGGBB.
    long GetLong() const;
    // Red in the 16-bit scale.
    std::uint16_t GetRed() const { return std::uint16_t(red << 8); }
    // Green in the 16-bit scale.
    std::uint16_t GetGreen() const { return std::uint16_t(green << 8); }
    // Blue in the 16-bit scale.
    std::uint16_t GetBlue() const { return std::uint16_t(blue << 8); }
    // Red, low 8 bits.
    unsigned char Get8BitRed() const { return static_cast<unsigned char>(red); }
    // Green, low 8 bits.
    unsigned char Get8BitGreen() const { return static_cast<unsigned char>(green); }
    // Blue, low 8 bits.
    unsigned char Get8BitBlue() const { return static_cast<unsigned char>(blue); }
    // The GDI+ colour word with alpha = opacity percentage * 255 / 100.
    std::uint32_t GetGdiplusColor(int opacity) const;
    // The length of the colour as a vector.
    double GetLen() const;
    // "#RRGGBB" in upper-case hexadecimal.
    SString GetHTMLStr() const;
    // "r=.. g=.. b=.." in decimal.
    SString GetTestStr() const;

    // Sets red from a 16-bit-scale value (its high byte).
    void SetRed(std::uint16_t value) { red = value >> 8; }
    // Sets green from a 16-bit-scale value (its high byte).
    void SetGreen(std::uint16_t value) { green = value >> 8; }
    // Sets blue from a 16-bit-scale value (its high byte).
    void SetBlue(std::uint16_t value) { blue = value >> 8; }

    // Scales all channels by percent / 100, clamped at 255; returns the result.
    Color ChangeBrightness(int percent);
    // Mode 0: scales up by 1 + percent / 100 (clamped); mode 1: moves percent of the way
    // towards white; other modes change nothing. Returns the result.
    Color Lighten(int percent, int mode);
    // Scales each channel up by its own percentage, clamped; returns the result.
    Color Lighten(int redPercent, int greenPercent, int bluePercent);
    // Scales all channels down by percent; returns the result.
    Color Darken(int percent);

    // All three channels equal.
    bool operator==(const Color& c) const {
        return red == c.red && green == c.green && blue == c.blue;
    }
    // A channel differs.
    bool operator!=(const Color& c) const { return !(*this == c); }

private:
    // The value of one hexadecimal digit; A to Z give 10 to 35, unknown characters 0.
    static int GetHexValue(char c);

    std::uint16_t red = 255;
    std::uint16_t green = 255;
    std::uint16_t blue = 255;
};

// The named system colour (ColorMenu to ColorScrollBar) while the desktop's theme sets a palette
// of its own, else the program's own colour: for the surfaces and texts that the program's
// default design draws in its classic shades, which then keep them exactly on a desktop without
// a palette and turn light or dark with the desktop's.
Color DesktopColorOr(ColorName system, const Color& own);
// The colour to draw a text of the colour in on the background: while the desktop's theme sets
// a palette, a black text on a dark background (a pane that took a dark desktop's face) takes
// the desktop's button text, a light one on a light background black, and a coloured text too
// close to its background moves towards white or black until it stands out, keeping its hue;
// otherwise, and always without a desktop palette, the text's own colour.
Color ReadableTextColor(const Color& text, const Color& background);

// Two colours, addressed as index 0 and 1; default white and white.
class ColorPair {
public:
    // White and white.
    ColorPair() = default;
    // first at index 0, second at index 1.
    ColorPair(const Color& first, const Color& second) : colors{first, second} {}
    // The colour lightened towards white by percent (index 0) and darkened by it (index 1).
    ColorPair(const Color& color, int percent);
    // The colour at index 0 or 1 (not range-checked).
    Color& operator[](int index) { return colors[index]; }
    // The colour at index 0 or 1 (not range-checked).
    Color operator[](int index) const { return colors[index]; }

private:
    Color colors[2];
};
