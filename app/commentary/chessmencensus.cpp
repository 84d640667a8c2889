/*
 * Counts the pieces of a position once in Fill and answers endgame questions from the stored
 * counts without looking at the board again. Fill therefore has to run again after the position
 * changes. Many of the tests pair equal, non-zero numbers of one piece kind with the absence of
 * the others.
 */
#include "app/commentary/chessmencensus.h"

#include "app/chess/position.h"

void PieceCensus::Fill(const ChessPosition& position) {
    squares.fill(0);
    counts.fill(0);
    bishopColours.fill(0);
    for (int square = 0; square < 64; ++square) {
        const int piece = position.board[square];
        if (piece == 0)
            continue;
        ++counts[static_cast<std::size_t>(piece)];
        squares[static_cast<std::size_t>(piece)] |= Bitboard{1} << square;
        if (Piece::KindOf(piece) == Piece::kBishop) {
            // a1 has file 0 and rank 0, an even sum, and is dark; f1 gives 5 + 0, odd, and is
            // light. Two bishops on one colour set a single bit.
            const bool dark = (FileOfSquare(square) + RankOfSquare(square)) % 2 == 0;
            bishopColours[static_cast<std::size_t>(Piece::ColourOf(piece))] |=
                dark ? kDarkBishop : kLightBishop;
        }
    }
}

int PieceCensus::Both(int kind) const {
    return Count(kind) + Count(kind | Piece::kBlack);
}

// None on either side does not count as equal, otherwise bare kings would pass as a queen ending.
bool PieceCensus::Equal(int kind) const {
    return Count(kind) == Count(kind | Piece::kBlack) && Count(kind) > 0;
}

bool PieceCensus::IsPawnEnding() const {
    return Both(Piece::kPawn) > 0 && !HasQueenRookOrBishop() && Both(Piece::kKnight) == 0;
}

// Bare kings give true, since a pawn ending needs at least one pawn.
bool PieceCensus::HasPiecesOrNoPawns() const {
    return !IsPawnEnding();
}

bool PieceCensus::IsQueenEnding() const {
    return Equal(Piece::kQueen) && !HasRookBishopOrKnight();
}

bool PieceCensus::HasRookBishopOrKnight() const {
    return Both(Piece::kRook) + Both(Piece::kBishop) + Both(Piece::kKnight) > 0;
}

bool PieceCensus::IsRookEnding() const {
    return Equal(Piece::kRook) && !HasQueenBishopOrKnight();
}

bool PieceCensus::HasQueenBishopOrKnight() const {
    return Both(Piece::kQueen) + Both(Piece::kBishop) + Both(Piece::kKnight) > 0;
}

bool PieceCensus::IsBishopEnding() const {
    return Equal(Piece::kBishop) && !HasQueenRookOrKnight();
}

bool PieceCensus::HasQueenRookOrKnight() const {
    return Both(Piece::kQueen) + Both(Piece::kRook) + Both(Piece::kKnight) > 0;
}

bool PieceCensus::IsKnightEnding() const {
    return Equal(Piece::kKnight) && !HasQueenRookOrBishop();
}

bool PieceCensus::HasQueenRookOrBishop() const {
    return Both(Piece::kQueen) + Both(Piece::kRook) + Both(Piece::kBishop) > 0;
}

// Bishops and knights are pooled: bishop against knight is 1 to 1 and passes, two bishops against
// a knight is 2 to 1 and fails. Pure bishop and knight endings pass too, so a caller that tells
// them apart must test those first.
bool PieceCensus::IsMinorPieceEnding() const {
    const int white = Count(Piece::kBishop) + Count(Piece::kKnight);
    const int black = Count(Piece::kBishop | Piece::kBlack) + Count(Piece::kKnight | Piece::kBlack);
    return white == black && white > 0 && !HasQueenOrRook();
}

bool PieceCensus::HasQueenOrRook() const {
    return Both(Piece::kQueen) + Both(Piece::kRook) > 0;
}
