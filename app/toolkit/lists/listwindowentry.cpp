/*
 * Draws lines of text either straight onto an output device or through the chess fonts. Both paths
 * take weight and colour from the same entry, and GetDrawColor settles the colour for both. The
 * device path puts the old font back when done, while the figurine path leaves its style, weight
 * and colour set in the FigurineFonts it was given.
 */
#include "app/toolkit/lists/listwindowentry.h"

#include "app/looks/chessmen/figurinefonts.h"
#include "framework/base/ustring.h"
#include "framework/draw/color.h"
#include "framework/draw/font.h"
#include "framework/draw/outputdevice.h"

namespace {

// Entries bold enough for the bold style of the chess fonts.
constexpr int kBoldFigurineWeight = 550;

} // namespace

StringLWEntry::StringLWEntry(const SString& text, std::int16_t weight, std::int32_t colorName)
    : text(text), weight(weight), colorName(colorName) {}

void StringLWEntry::SetStyle(std::int16_t newWeight, std::int32_t newColorName) {
    weight = newWeight;
    colorName = newColorName;
}

Color StringLWEntry::GetDrawColor() const {
    if (weight <= kThinWeight)
        return Color(ColorGray);
    // The test takes the named colours as one unbroken run of numbers from ColorBlack to
    // ColorScrollBar; 99 lies outside it and gives black.
    if (colorName < ColorBlack || colorName > ColorScrollBar)
        return Color(ColorBlack);
    return Color(static_cast<ColorName>(colorName));
}

void StringLWEntry::Draw(const Point& point, OutputDevice& device) {
    const Font before = device.GetFont();
    Font font(before);
    font.ChangeWeight(static_cast<std::int16_t>(weight));
    font.ChangeColor(GetDrawColor());
    device.ChangeFont(font);
    if (text.IsTranscript()) {
        UString wide;
        wide.SetTranscript(text);
        device.DrawTextW(point, wide, 0, wide.Len());
    } else {
        device.DrawTextA(point, text, 0, text.Len());
    }
    device.ChangeFont(before);
}

void FigurineSLWEntry::Draw(const Point&, OutputDevice&) {}

void FigurineSLWEntry::DrawFigurine(const Point& point, FigurineFonts& fonts) {
    // Weight 550 itself still takes style 0; 551 is the first to take style 1.
    fonts.SelectFont(weight > kBoldFigurineWeight ? 1 : 0);
    fonts.SetWeight(static_cast<std::int16_t>(weight));
    fonts.SetColor(GetDrawColor());
    fonts.DrawText(point, text);
}

VarSLWEntry::VarSLWEntry(const SString& text, std::int16_t weight, std::int32_t colorName)
    : FigurineSLWEntry(text, weight, colorName) {}

VarSLWEntry::VarSLWEntry(const EvaluatedVariation& line, const SString& text, std::int16_t weight,
                         std::int32_t colorName)
    : FigurineSLWEntry(text, weight, colorName),
      variation(std::make_unique<EvaluatedVariation>(line)) {}
