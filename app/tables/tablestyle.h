#pragma once
// TableStyle: the display options of a cross table, copied into every table: its four fonts,
// the all-play-all tolerance, the signs it writes, the tie-break codes it ranks by and the
// flags of its pages.
#include "framework/base/sstring.h"

#include <cstdint>

// A font of a table as its painting selects it: face, height, weight, slant, the framework
// colour name of its text and whether its background is transparent.
struct TableFont {
    SString face;
    int height = 0;
    std::int16_t weight = 400;
    bool italic = false;
    int colorName = 0;
    bool transparent = true;
};

struct TableStyle {
    // Tolerance in per cent at which any game set reads as all-play-all.
    static constexpr std::int16_t kForcedTolerance = 95;
    static constexpr std::int16_t kDefaultTolerance = 10;

    // The defaults with fonts of the size.
    explicit TableStyle(int fontSize);
    // Rebuilds the four fonts for the size.
    void SetFonts(int fontSize);
    // The default tie-break codes: Buchholz and its sum for Swiss tables, Sonneborn-Berger for
    // all-play-all tables.
    void SetDefaultTieBreaks();
    // The height of the font: the point size HTML pages write.
    static int GetFontSize(const TableFont& font) { return font.height; }

    TableFont normalFont;
    TableFont highlightFont;
    TableFont boldFont;
    TableFont titleFont;
    std::int16_t tolerance = kDefaultTolerance;
    char halfSign = '\xBD';
    char plusSign = '+';
    char minusSign = '-';
    bool playersOnly = false;
    bool noCache = false;
    bool showFlags = true;
    std::int16_t cellPadding = 4;
    std::int32_t swissTieBreak1 = 0;
    std::int32_t swissTieBreak2 = 0;
    std::int32_t roundRobinTieBreak1 = 0;
    std::int32_t roundRobinTieBreak2 = 0;
    std::int32_t sortMode = 1;
};
