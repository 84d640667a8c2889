/*
 * Draws list lines through chess fonts and, in the derived window, keeps an engine variation
 * beside each line's text. The fonts object draws on the body and has to follow every font change
 * of the list. In VarAndStringListWindow each added line is a VarSLWEntry, with or without a
 * variation, which lets lines be replaced in place later. Lookups by page row add the top line
 * first, while the other methods take absolute line indexes.
 */
#include "app/toolkit/lists/figurinestringlistwindow.h"

#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/lists/linewindow.h"

#include <algorithm>
#include <iterator>

FigurineStringListWindow::FigurineStringListWindow(Window* parent, const Font& font,
                                                   bool cursorVisible)
    : StringListWindow(parent, font, cursorVisible), fonts(GetBody()) {
    // Without frame settings the figurine mode stays as the fonts object set it.
    if (const FrameParams* frame = GetFrameSettings()) {
        const auto* end = std::end(kLetterLanguages);
        if (std::find(std::begin(kLetterLanguages), end, frame->language) != end)
            fonts.SetFigurineMode(false);
    }
    // The base constructor already called ChangeFont, but a virtual call made there cannot reach
    // this class's override, so the chess fonts get their font here.
    fonts.SetFont(font);
}

void FigurineStringListWindow::ChangeFont(const Font& font) {
    StringListWindow::ChangeFont(font);
    fonts.SetFont(font);
}

void FigurineStringListWindow::DrawEntry(int index, const Point& point, int horizontalOffset) {
    ListWindowEntry* entry = GetEntry(index);
    if (!entry)
        return;
    // With x 10 and an offset of 30 the entry starts at -18, partly outside the body.
    const Point moved(point.X() - horizontalOffset + 2, point.Y());
    if (auto* figurine = dynamic_cast<FigurineSLWEntry*>(entry))
        figurine->DrawFigurine(moved, fonts);
    else
        entry->Draw(moved, *GetBody());
}

void FigurineStringListWindow::AddString(const SString& text, std::int16_t weight,
                                         std::int32_t colorName) {
    AddEntry(new FigurineSLWEntry(text, weight, colorName));
}

void VarAndStringListWindow::AddString(const SString& text, std::int16_t weight,
                                       std::int32_t colorName) {
    // Even plain text becomes a VarSLWEntry, because ReplaceEntry refuses to replace any other
    // kind.
    AddEntry(new VarSLWEntry(text, weight, colorName));
}

void VarAndStringListWindow::SetString(int index, const SString& text, std::int16_t weight,
                                       std::int32_t colorName) {
    ReplaceOrDrop(new VarSLWEntry(text, weight, colorName), index);
}

void VarAndStringListWindow::AddVariation(const EvaluatedVariation& line, const SString& text,
                                          std::int16_t weight, std::int32_t colorName) {
    AddEntry(new VarSLWEntry(line, text, weight, colorName));
}

void VarAndStringListWindow::SetVariation(const EvaluatedVariation& line, const SString& text,
                                          int index, std::int16_t weight, std::int32_t colorName) {
    ReplaceOrDrop(new VarSLWEntry(line, text, weight, colorName), index);
}

void VarAndStringListWindow::ReplaceOrDrop(VarSLWEntry* entry, int index) {
    // ReplaceEntry takes ownership only when it returns true; a refused entry would leak without
    // this delete.
    if (!ReplaceEntry(entry, index))
        delete entry;
}

bool VarAndStringListWindow::ReplaceEntry(VarSLWEntry* entry, int index) {
    // The checks come before any change, so on false both the list and the caller's entry are as
    // they were.
    if (index < 0 || index >= GetLineCount() || !dynamic_cast<VarSLWEntry*>(GetEntry(index)))
        return false;
    delete entries[index];
    entries.SetAt(index, entry);
    RepaintRow(index - GetTopLine());
    return true;
}

const EvaluatedVariation* VarAndStringListWindow::GetVisibleVariation(int row) const {
    // GetEntry gives null for a row below the last line, and the cast passes null on, so such a
    // row yields no variation.
    const auto* entry = dynamic_cast<const VarSLWEntry*>(GetEntry(GetTopLine() + row));
    return entry ? entry->GetVariation() : nullptr;
}

const EvaluatedVariation* VarAndStringListWindow::GetLastVariation() const {
    // Searches backwards, so text lines printed after the last analysis line are skipped.
    for (int index = entries.GetCount() - 1; index >= 0; --index)
        if (const auto* entry = dynamic_cast<const VarSLWEntry*>(entries[index]))
            if (entry->GetVariation())
                return entry->GetVariation();
    return nullptr;
}
