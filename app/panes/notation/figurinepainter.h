#pragma once
// FigurinePainter: the notation's text painter on a window or printer: texts through the
// figurine fonts of the device, the notation icons, and for the score sheet its number and
// time fonts, filled cells and lines.
#include "app/looks/chessmen/figurinefonts.h"
#include "app/notation/model/scoresheetnotation.h"

class OutputDevice;

class FigurinePainter : public ScoreSheetPainter {
public:
    // Draws on the device (not owned; it must outlive the painter).
    explicit FigurinePainter(OutputDevice* device);

    // Derives the six notation fonts and the sheet's number fonts from the font.
    void SetBaseFont(const ::Font& font);
    FigurineFonts& GetFonts() { return fonts; }
    const ::Font& GetBaseFont() const { return baseFont; }

    void SelectFont(int slot) override;
    void SetNamedColor(int name) override;
    void SetRgbColor(std::uint32_t rgb) override;
    int MeasureText(const SString& text, unsigned start, unsigned count, bool bold) override;
    int GetLineHeight() override;
    void DrawText(int x, int y, const SString& text, unsigned start, unsigned count) override;
    void DrawStretchedText(int x, int y, int width, const SString& text, unsigned start,
                           unsigned count) override;
    bool GetFigurineMode() const override { return fonts.GetFigurineMode(); }
    void SetFigurineMode(bool on) override { fonts.SetFigurineMode(on); }
    NotationSize GetIconSize(int index) override;
    void DrawIcon(int index, const NotationRect& rect, bool scaled) override;
    void DrawMedal(std::int32_t medals, const NotationRect& rect) override;

    void SelectSheetFont(Font font) override;
    int GetFontHeight() override;
    int GetFontDescent() override;
    void FillRect(const NotationRect& rect, std::uint32_t rgb) override;
    void DrawSegment(int x1, int y1, int x2, int y2, std::uint32_t rgb) override;

private:
    // Whether the current font is one of the sheet's plain number fonts.
    bool UsesPlainFont() const { return plainFont != nullptr; }

    OutputDevice* device;
    FigurineFonts fonts;
    ::Font baseFont;
    ::Font numberFont;
    ::Font smallNumberFont;
    ::Font timeFont;
    const ::Font* plainFont = nullptr;
    int plainHeight = 0;
    int numberHeight = 0;
    Color plainColour;
};
