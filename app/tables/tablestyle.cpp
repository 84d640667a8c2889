/*
 * Fills a TableStyle's four fonts and its tie-break codes when it is constructed; the other
 * options keep their defaults.
 */
#include "app/tables/tablestyle.h"

#include "app/tables/tourmanager.h"

namespace {

// The framework's colour names of highlighted marks and of titles.
constexpr int kHighlightColor = 2;
constexpr int kTitleColor = 4;

} // namespace

TableStyle::TableStyle(int fontSize) {
    SetFonts(fontSize);
    SetDefaultTieBreaks();
}

void TableStyle::SetFonts(int fontSize) {
    // The bold and highlight fonts copy this one, so it must be set first.
    normalFont = TableFont{SString("Times"), fontSize};
    boldFont = normalFont;
    boldFont.weight = 700;
    highlightFont = normalFont;
    highlightFont.colorName = kHighlightColor;
    // Integer division rounds down: size 12 gives 204 / 10 = 20.
    titleFont = TableFont{SString("Arial"), fontSize * 17 / 10};
    titleFont.colorName = kTitleColor;
}

void TableStyle::SetDefaultTieBreaks() {
    swissTieBreak1 = TieBreakBuchholz;
    swissTieBreak2 = TieBreakBuchholzSum;
    roundRobinTieBreak1 = TieBreakSonnebornBerger;
    roundRobinTieBreak2 = TieBreakNone;
}
