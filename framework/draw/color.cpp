/*
 * Stores channels as 0 to 255 values, converts them to and from 16-bit-scale channels, platform
 * words and text, and adjusts them for shading and legibility. The adjusting methods change the
 * object itself and also return a copy of the result. Two functions depend on whether the desktop
 * sets a palette: without one they hand back the caller's own colour. Named colours come from the
 * library's table, so they are black until the library's data exists.
 */
#include "framework/draw/color.h"

#include "framework/draw/zwdrawdata.h"
#include "platform/window/desktoptheme.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Truncates a channel result and clamps it at 255; a negative value counts as large.
std::uint16_t Clamped(double value) {
    // Converting through a signed 64-bit integer keeps negative input defined: -3.0 becomes
    // 4294967293 as unsigned and so ends at 255.
    auto n = static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
    return n >= 255 ? 255 : static_cast<std::uint16_t>(n);
}

std::uint16_t FromWide(unsigned value) {
    unsigned v = value >> 8;
    return static_cast<std::uint16_t>(v > 255 ? 255 : v);
}

} // namespace

// A name outside the table also gives black. Table entries are in the 16-bit scale, hence the
// shift.
Color::Color(ColorName name) : red(0), green(0), blue(0) {
    const ZWDrawData* data = GetPZWDrawData();
    if (data == nullptr || name < 0 || name >= ColorTableSize)
        return;
    const ColorTableEntry& entry = data->colorTable[std::size_t(name)];
    red = entry.red >> 8;
    green = entry.green >> 8;
    blue = entry.blue >> 8;
}

Color DesktopColorOr(ColorName system, const Color& own) {
    return plat::DesktopSetsPalette() ? Color(system) : own;
}

namespace {

// The brightness of a colour on the 0 to 255 scale, as the eye weighs the channels.
int Brightness(const Color& colour) {
    // The weights add up to 1000, so white gives exactly 255, while pure red gives 76 and pure
    // blue 29.
    return (299 * colour.Get8BitRed() + 587 * colour.Get8BitGreen() + 114 * colour.Get8BitBlue()) /
           1000;
}

// Texts closer than this to their background's brightness are hard to read.
constexpr int kLeastTextContrast = 96;

bool Readable(const Color& text, int background) {
    return std::abs(Brightness(text) - background) >= kLeastTextContrast;
}

// Whether the colour is a grey or close to one (black and white among them): its channels lie
// within a few steps of each other.
bool IsGrey(const Color& colour) {
    // The list form of minmax returns values, not references, so the temporaries passed in may end
    // here.
    const auto [least, most] =
        std::minmax({colour.Get8BitRed(), colour.Get8BitGreen(), colour.Get8BitBlue()});
    return most - least <= 8;
}

// The colour moved the percentage of the way towards the target.
Color Towards(const Color& colour, const Color& target, int percent) {
    const auto channel = [percent](unsigned from, unsigned to) {
        // The shift is needed because the three-channel constructor expects the 16-bit scale.
        // Going 10 percent from 200 to 0 gives 180, passed on as 180 << 8.
        return static_cast<unsigned>((from * (100 - percent) + to * percent) / 100) << 8;
    };
    return Color(channel(colour.Get8BitRed(), target.Get8BitRed()),
                 channel(colour.Get8BitGreen(), target.Get8BitGreen()),
                 channel(colour.Get8BitBlue(), target.Get8BitBlue()));
}

} // namespace

Color ReadableTextColor(const Color& text, const Color& background) {
    if (!plat::DesktopSetsPalette())
        return text;
    const int back = Brightness(background);
    if (Readable(text, back))
        return text;
    // Splitting at 128 guarantees that the target itself is readable: black or white is then at
    // least 128 away from the background.
    const Color target = back >= 128 ? Color(0x000000ul) : Color(0xFFFFFFul);
    if (IsGrey(text)) {
        const Color desktop(ColorButtonText);
        return back < 128 && Readable(desktop, back) ? desktop : target;
    }
    // Takes the smallest step that is readable, to stay near the original colour. Pure blue on
    // black has brightness 29, then 51, 74 and 96 at 10, 20 and 30 percent, so it becomes (76, 76,
    // 255).
    for (int percent = 10; percent < 100; percent += 10)
        if (const Color moved = Towards(text, target, percent); Readable(moved, back))
            return moved;
    return target;
}

Color::Color(unsigned r, unsigned g, unsigned b)
    : red(FromWide(r)), green(FromWide(g)), blue(FromWide(b)) {}

Color::Color(unsigned long word)
    : red(word & 0xFF), green((word >> 8) & 0xFF), blue((word >> 16) & 0xFF) {}

Color::Color(long word) : Color(static_cast<unsigned long>(word)) {}

// The first character is skipped unchecked and anything after the seventh is ignored; "#1A2B3C"
// gives 26, 43, 60.
Color::Color(const SString& text) {
    if (text.Len() <= 6)
        return;
    const char* s = text.GetStr();
    red = std::uint16_t(GetHexValue(s[1]) * 16 + GetHexValue(s[2]));
    green = std::uint16_t(GetHexValue(s[3]) * 16 + GetHexValue(s[4]));
    blue = std::uint16_t(GetHexValue(s[5]) * 16 + GetHexValue(s[6]));
}

Color::operator unsigned long() const {
    return (red & 0xFFul) | (green & 0xFFul) << 8 | (blue & 0xFFul) << 16;
}

// Red is in the high byte here, the reverse of the platform word.
long Color::GetLong() const {
    return long(red & 0xFF) << 16 | long(green & 0xFF) << 8 | long(blue & 0xFF);
}

std::uint32_t Color::GetGdiplusColor(int opacity) const {
    // Integer division rounds down: an opacity of 50 gives alpha 127, and 100 gives 255.
    std::uint32_t alpha = std::uint32_t(opacity * 255 / 100) & 0xFF;
    return alpha << 24 | std::uint32_t(red & 0xFF) << 16 | std::uint32_t(green & 0xFF) << 8 |
           std::uint32_t(blue & 0xFF);
}

double Color::GetLen() const {
    return std::sqrt(double(red) * red + double(green) * green + double(blue) * blue);
}

SString Color::GetHTMLStr() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    // The initialiser zeroes the rest of the array, which leaves the terminator after the six
    // digits.
    char text[8] = {'#'};
    const unsigned bytes[3] = {red & 0xFFu, green & 0xFFu, blue & 0xFFu};
    for (int i = 0; i < 3; ++i) {
        text[1 + 2 * i] = digits[bytes[i] >> 4];
        text[2 + 2 * i] = digits[bytes[i] & 0xF];
    }
    return SString(text);
}

SString Color::GetTestStr() const {
    char text[48];
    std::snprintf(text, sizeof text, "r=%u g=%u b=%u", unsigned(red), unsigned(green),
                  unsigned(blue));
    return SString(text);
}

Color Color::ChangeBrightness(int percent) {
    red = Clamped(red * double(percent) / 100);
    green = Clamped(green * double(percent) / 100);
    blue = Clamped(blue * double(percent) / 100);
    return *this;
}

// Mode 0 multiplies, so black stays black; mode 1 closes part of the gap to 255, so black at 50
// percent becomes 127. Capping the fraction at 1 stops mode 1 at white.
Color Color::Lighten(int percent, int mode) {
    if (mode == 0)
        return Lighten(percent, percent, percent);
    if (mode == 1) {
        double t = std::min(percent / 100.0, 1.0);
        red = std::uint16_t(static_cast<std::int64_t>(red + (255 - red) * t));
        green = std::uint16_t(static_cast<std::int64_t>(green + (255 - green) * t));
        blue = std::uint16_t(static_cast<std::int64_t>(blue + (255 - blue) * t));
    }
    return *this;
}

Color Color::Lighten(int redPercent, int greenPercent, int bluePercent) {
    red = Clamped((1 + redPercent / 100.0) * red);
    green = Clamped((1 + greenPercent / 100.0) * green);
    blue = Clamped((1 + bluePercent / 100.0) * blue);
    return *this;
}

Color Color::Darken(int percent) {
    double f = 1 - percent / 100.0;
    // From 100 percent upwards the result is black; without this floor a negative product would
    // wrap in the unsigned channel.
    if (f <= 0)
        f = 0;
    red = std::uint16_t(static_cast<std::int64_t>(red * f));
    green = std::uint16_t(static_cast<std::int64_t>(green * f));
    blue = std::uint16_t(static_cast<std::int64_t>(blue * f));
    return *this;
}

int Color::GetHexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 55;
    return 0;
}

// Both entries start as copies and are changed in place. Mode 1 lets dark colours lighten too: a
// grey of 100 at 50 percent gives 177 and 50.
ColorPair::ColorPair(const Color& color, int percent) : colors{color, color} {
    colors[0].Lighten(percent, 1);
    colors[1].Darken(percent);
}
