#pragma once
// The text that a chess diagram font shows as a diagram: eight lines of square characters,
// optionally framed by border characters with coordinates, for six font kinds.
#include <cstdint>

#include "framework/base/sstring.h"

// Frame flags of the diagram text (bits of DiagramTextSettings::frameFlags).
inline constexpr std::int32_t DiagramNumbersLeft = 0x01;
inline constexpr std::int32_t DiagramNumbersRight = 0x02;
inline constexpr std::int32_t DiagramLettersTop = 0x04; // bottom for kinds 3 and 5
inline constexpr std::int32_t DiagramLettersBottom = 0x08;
inline constexpr std::int32_t DiagramFrame = 0x20;
inline constexpr std::int32_t DiagramEscapeBraces = 0x100;

// The diagram fields of the text-export settings (TextFileParams) with their defaults.
struct DiagramTextSettings {
    std::int32_t fontKind = 0;        // "DiaFontType": 0 to 5
    std::int32_t frameFlags = 431;    // "RTFStatus": the Diagram* bits
    SString startText;                // written before the diagram
    SString lineSeparator{"\\line "}; // between the diagram's lines
    SString endText{"\\line "};       // written after the diagram
};

// The diagram text of a board (64 piece codes, square = file x 8 + rank, a1 = 0; 1 king to
// 6 pawn, plus 8 for black; only the low four bits count), White at the bottom unless flipped.
SString BuildDiagramText(const std::uint8_t board[64], const DiagramTextSettings& settings,
                         bool flipped);
