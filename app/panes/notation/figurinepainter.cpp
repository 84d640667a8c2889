/*
 * Measures and draws notation text on one device in either of two ways, chosen by plainFont. While
 * it is null the figurine fonts do the work; once it points to one of the painter's plain fonts,
 * the device does. SetBaseFont has to come first, because the plain fonts and their heights are
 * derived from it, then a font is selected, and only then do measuring and drawing use the
 * intended face. Icons, discs, fills and lines go straight to the device.
 */
#include "app/panes/notation/figurinepainter.h"

#include "app/panes/notation/notationicons.h"
#include "framework/draw/brush.h"
#include "framework/draw/outputdevice.h"
#include "framework/draw/pen.h"

#include <algorithm>

namespace {

Color ColourOfRgb(std::uint32_t rgb) {
    return Color(static_cast<unsigned long>(rgb & 0xFFFFFF));
}

// The face of the sheet's numbers: the sans-serif face that stands for Arial.
SString NumberFace() {
    return SString("Liberation Sans");
}

} // namespace

FigurinePainter::FigurinePainter(OutputDevice* device) : device(device), fonts(device) {}

void FigurinePainter::SetBaseFont(const ::Font& font) {
    baseFont = font;
    // The figurine fonts take the font first, because the height read from them next sizes the
    // plain fonts. A height of 15 gives 15 for numbers, 15 * 3 / 4 = 11 for small numbers and 15 *
    // 2 / 3 = 10 for times. The bounds 4 and 3 keep tiny fonts from shrinking to nothing.
    fonts.SetFont(font);
    const int height = std::max(fonts.GetFontHeight(), 4);
    numberHeight = height;
    numberFont = ::Font(NumberFace(), height);
    numberFont.ChangeTransparent(true);
    smallNumberFont = ::Font(NumberFace(), std::max(height * 3 / 4, 3));
    smallNumberFont.ChangeTransparent(true);
    timeFont = font;
    timeFont.ChangeHeight(std::max(height * 2 / 3, 3));
    timeFont.ChangeItalic(false);
    timeFont.ChangeTransparent(true);
}

void FigurinePainter::SelectFont(int slot) {
    plainFont = nullptr;
    fonts.SelectFont(slot);
}

// A plain font is coloured as a copy, so the member keeps its own colour and the next
// SelectSheetFont brings that back.
void FigurinePainter::SetNamedColor(int name) {
    plainColour = Color(static_cast<ColorName>(name));
    if (UsesPlainFont()) {
        ::Font coloured = *plainFont;
        coloured.ChangeColor(plainColour);
        device->ChangeFont(coloured);
    } else {
        fonts.SetColor(plainColour);
    }
}

void FigurinePainter::SetRgbColor(std::uint32_t rgb) {
    fonts.SetColor(ColourOfRgb(rgb));
}

int FigurinePainter::MeasureText(const SString& text, unsigned start, unsigned count, bool bold) {
    if (UsesPlainFont())
        return device->GetTextSize(text, start, std::min(count, text.Len())).Width();
    if (!bold)
        return fonts.MeasureText(text, start, count).Width();
    // The heavier weight is meant for this one measurement; without the restore, later texts would
    // keep weight 560.
    fonts.SaveFonts();
    fonts.SetWeight(560);
    const int width = fonts.MeasureText(text, start, count).Width();
    fonts.RestoreFonts();
    return width;
}

int FigurinePainter::GetLineHeight() {
    return fonts.GetLineHeight();
}

void FigurinePainter::DrawText(int x, int y, const SString& text, unsigned start, unsigned count) {
    if (UsesPlainFont())
        device->DrawTextA(Point(x, y), text, start, std::min(count, text.Len()));
    else
        fonts.DrawText(Point(x, y), text, start, count);
}

void FigurinePainter::DrawStretchedText(int x, int y, int width, const SString& text,
                                        unsigned start, unsigned count) {
    fonts.DrawStretchedText(Point(x, y), width, text, start, count);
}

NotationSize FigurinePainter::GetIconSize(int index) {
    const Bitmap& icon = NotationIcons::Get(index);
    const Size size = icon.GetSize();
    return {size.Width(), size.Height()};
}

void FigurinePainter::DrawIcon(int index, const NotationRect& rect, bool scaled) {
    const Bitmap& icon = NotationIcons::Get(index);
    if (icon.GetSize().Width() <= 0)
        return;
    const Point at(rect.left, rect.top);
    const Color transparent(ColorMagenta);
    if (scaled)
        device->DrawBitmapTransparent(at, Size(rect.right - rect.left, rect.bottom - rect.top),
                                      icon, transparent);
    else
        device->DrawBitmapTransparent(at, icon, transparent);
}

void FigurinePainter::DrawMedal(std::int32_t medals, const NotationRect& rect) {
    if (medals == 0)
        return;
    // A gold disc with a darker rim.
    device->ChangePen(Pen(Color(0x0078A0UL), 1, 0));
    device->ChangeFillInBrush(Brush(Color(0x28C8F0UL)));
    // The disc takes the shorter side less one pixel at each edge: a 16 by 12 rectangle gives 10,
    // so the ellipse runs from 1 to 10 in both directions.
    const int side = std::min(rect.right - rect.left, rect.bottom - rect.top) - 2;
    device->DrawEllipse(CRectangle(rect.left + 1, rect.top + 1, rect.left + side, rect.top + side));
}

// The plain heights repeat the formulas of SetBaseFont and have to change together with them. The
// move font returns early, since plainFont is null there and the last line dereferences it.
void FigurinePainter::SelectSheetFont(Font font) {
    switch (font) {
    case Font::kMove:
        plainFont = nullptr;
        fonts.SelectFont(0);
        return;
    case Font::kNumber:
        plainFont = &numberFont;
        plainHeight = numberHeight;
        break;
    case Font::kSmallNumber:
        plainFont = &smallNumberFont;
        plainHeight = std::max(numberHeight * 3 / 4, 3);
        break;
    case Font::kTime:
        plainFont = &timeFont;
        plainHeight = std::max(numberHeight * 2 / 3, 3);
        break;
    }
    device->ChangeFont(*plainFont);
}

int FigurinePainter::GetFontHeight() {
    return UsesPlainFont() ? plainHeight : fonts.GetFontHeight();
}

int FigurinePainter::GetFontDescent() {
    // The metric belongs to the font now on the device. SelectSheetFont has already put a plain
    // font there, but the figurine text font must be put there first.
    if (!UsesPlainFont())
        device->ChangeFont(fonts.GetTextFont());
    const int descent = device->GetFontMetric().descent;
    // A device that cannot measure yet gets the usual fifth of the height.
    return descent > 0 ? descent : GetFontHeight() / 5;
}

void FigurinePainter::FillRect(const NotationRect& rect, std::uint32_t rgb) {
    if (rect.IsEmpty())
        return;
    device->Erase(ColourOfRgb(rgb), CRectangle(rect.left, rect.top, rect.right, rect.bottom));
}

void FigurinePainter::DrawSegment(int x1, int y1, int x2, int y2, std::uint32_t rgb) {
    device->ChangePen(Pen(ColourOfRgb(rgb), 1, 0));
    device->DrawLine(Point(x1, y1), Point(x2, y2));
}
