#pragma once
// PrintDiagram: one printed diagram, the position with its captions, size and marks. Jobs copy
// the page's defaults into a diagram of their own and fill in the position they print.
#include "app/core/data/boardmarks.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>

struct PrintDiagram {
    // The diagram status bits the settings supply, and the run-time ones.
    static constexpr std::uint32_t kCoordinatesLeft = 0x0001;
    static constexpr std::uint32_t kCoordinatesRight = 0x0002;
    static constexpr std::uint32_t kCoordinatesTop = 0x0004;
    static constexpr std::uint32_t kCoordinatesBottom = 0x0008;
    static constexpr std::uint32_t kBlackToMove = 0x0010; // run time
    static constexpr std::uint32_t kSideToMoveMarker = 0x0020;
    static constexpr std::uint32_t kFromBlack = 0x0040;
    static constexpr std::uint32_t kTopText = 0x0080;
    static constexpr std::uint32_t kPlayerNames = 0x0100;
    static constexpr std::uint32_t kNumbered = 0x0200;
    static constexpr std::uint32_t kSizeFromColumn = 0x2000;
    static constexpr std::uint32_t kIndented = 0x4000;
    static constexpr std::uint32_t kFontDiagram = 0x8000;
    static constexpr std::uint32_t kSmallerInVariations = 0x20000;
    static constexpr std::uint32_t kSquaresAndArrows = 0x40000;
    static constexpr std::uint32_t kInVariation = 0x40000000; // run time

    std::uint32_t flags = 0;
    // Piece per square (square = file × 8 + rank, a1 = 0): 0 empty, 1-6 white king, queen,
    // knight, bishop, rook, pawn, +8 black.
    std::array<std::uint8_t, 64> board{};
    SString previousMove; // the move that led to the position, or the comment after it
    SString nextMove;     // the move played from the position, or the comment after it
    SString topText;
    SString bottomText;
    SString whiteName;
    SString blackName;
    std::int32_t size = 0;        // height in printer pixels
    std::int32_t indent = 0;      // added to x, in pixels
    std::int32_t shrinkSteps = 0; // font size reductions of an in-game font diagram
    SquareMap colouredSquares;
    std::int16_t arrowCount = 0;
    SString arrows; // the stored form of the arrow list
};
