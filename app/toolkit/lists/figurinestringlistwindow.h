#pragma once
// FigurineStringListWindow: a string list whose lines are drawn through the chess fonts, so
// that move texts show piece symbols. VarAndStringListWindow additionally stores, per row,
// the engine variation it was printed from, so clicking an analysis row yields those moves.
#include "app/looks/chessmen/figurinefonts.h"
#include "app/toolkit/lists/genericlistwindow.h"

class FigurineStringListWindow : public StringListWindow {
public:
    // Interface languages whose move texts use letters only.
    static constexpr int kLetterLanguages[] = {12, 17};

    // A string list whose chess fonts draw on its body, made from the list font; figurines
    // are off in the letter languages.
    FigurineStringListWindow(Window* parent, const Font& font, bool cursorVisible);

    // The list's own font change, then the chess fonts'.
    void ChangeFont(const Font& font) override;
    // Figurine entries draw through the chess fonts, others by themselves.
    void DrawEntry(int index, const Point& point, int horizontalOffset) override;
    // Appends a figurine line.
    void AddString(const SString& text, std::int16_t weight, std::int32_t colorName) override;

    FigurineFonts& GetFigurineFonts() { return fonts; }

private:
    FigurineFonts fonts;
};

class VarAndStringListWindow : public FigurineStringListWindow {
public:
    using FigurineStringListWindow::FigurineStringListWindow;

    // Columns are one pixel wide: the horizontal bar scrolls by pixels.
    Size GetColumnSize() override { return GetCellSize(); }
    // (1, line height).
    Size GetCellSize() const { return Size(1, GetLineHeight()); }
    // Appends a line without an engine line.
    void AddString(const SString& text, std::int16_t weight, std::int32_t colorName) override;
    // Replaces a line by one without an engine line.
    void SetString(int index, const SString& text, std::int16_t weight,
                   std::int32_t colorName) override;
    // Appends a line holding a copy of the engine line.
    void AddVariation(const EvaluatedVariation& line, const SString& text, std::int16_t weight,
                      std::int32_t colorName);
    // Replaces a line by one holding a copy of the engine line.
    void SetVariation(const EvaluatedVariation& line, const SString& text, int index,
                      std::int16_t weight, std::int32_t colorName);
    // Puts the entry (taken over) in place of the variation line at the index and repaints
    // its row; false, the entry untouched, past the end or over another kind of line.
    bool ReplaceEntry(VarSLWEntry* entry, int index);
    // The engine line of a row of the page; none when its line has none.
    const EvaluatedVariation* GetVisibleVariation(int row) const;
    // The engine line of the last line that has one.
    const EvaluatedVariation* GetLastVariation() const;

private:
    // Replaces the line or deletes the entry when that is refused.
    void ReplaceOrDrop(VarSLWEntry* entry, int index);
};
