#pragma once
// PieceCensus: the pieces of a position as the evaluator counts them, per piece code a square
// set and a count, and which bishop colours each side has; with the endgame tests on the
// counts. Pawns are allowed in every ending but the pawn ending.
#include "app/chess/bitboard.h"

#include <array>
#include <cstdint>

class ChessPosition;

class PieceCensus {
public:
    // Bishop-colour bits per side.
    static constexpr std::uint8_t kLightBishop = 1;
    static constexpr std::uint8_t kDarkBishop = 2;

    void Fill(const ChessPosition& position);
    int Count(int piece) const { return counts[static_cast<std::size_t>(piece & 15)]; }
    Bitboard Squares(int piece) const { return squares[static_cast<std::size_t>(piece & 15)]; }
    std::uint8_t BishopColours(int side) const {
        return bishopColours[static_cast<std::size_t>(side)];
    }

    bool IsPawnEnding() const;
    bool HasPiecesOrNoPawns() const;
    bool IsQueenEnding() const;
    bool HasRookBishopOrKnight() const;
    bool IsRookEnding() const;
    bool HasQueenBishopOrKnight() const;
    bool IsBishopEnding() const;
    bool HasQueenRookOrKnight() const;
    bool IsKnightEnding() const;
    bool HasQueenRookOrBishop() const;
    bool IsMinorPieceEnding() const;
    bool HasQueenOrRook() const;

private:
    int Both(int kind) const;
    bool Equal(int kind) const;

    std::array<Bitboard, 16> squares{};
    std::array<std::uint8_t, 16> counts{};
    std::array<std::uint8_t, 2> bishopColours{};
};
