#pragma once
// DiagramCharGrid: a position as the characters of a chess diagram font, ten rows of ten
// (border, eight squares, border) with a side-to-move marker after the top or bottom board row.
// Each font type has its own piece table (light squares, dark squares or overlays) and border
// tables (plain, with coordinates, with coordinates seen from Black). Dark squares get an
// overlay character: types 2, 3 and 5 draw it instead of the piece, the others draw it
// before the piece.
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>

class DiagramCharGrid {
public:
    static constexpr int kRows = 10;
    static constexpr int kColumns = 10;
    // The number of font types with tables of their own; any other type reads as 0.
    static constexpr int kFontTypes = 6;

    // The grid of the board (piece per square, square = file × 8 + rank) under the diagram
    // flags (coordinates 0x000F, black to move 0x0010, marker 0x0020, from Black 0x0040).
    DiagramCharGrid(const std::array<std::uint8_t, 64>& board, std::uint32_t flags, int fontType);

    // The base character at a row and column (0-9); 0 outside the grid.
    char Base(int row, int column) const;
    // The overlay character there, 0 when none.
    char Overlay(int row, int column) const;
    // The marker after row `row`, 0 when none.
    char Marker(int row) const;
    // A row as the font draws it: types 2, 3 and 5 draw the overlay instead of the base, the
    // others the overlay followed by the base; the marker last. Empty outside the grid.
    SString RowText(int row) const;
    // The font type the grid was built for (0-5).
    int FontType() const { return fontType_; }
    // Whether the type draws overlays instead of pieces.
    static bool ReplacesWithOverlay(int fontType);
    // A stored font type as used: 0-5 as they are, any other as 0.
    static int ReadFontType(int fontType);

private:
    void FillBorders(std::uint32_t flags);
    void FillSquares(const std::array<std::uint8_t, 64>& board, std::uint32_t flags);
    void FillMarker(std::uint32_t flags);

    int fontType_;
    std::array<std::array<char, kColumns>, kRows> base_{};
    std::array<std::array<char, kColumns>, kRows> overlay_{};
    std::array<char, kRows> marker_{};
};
