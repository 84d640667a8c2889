/*
 * Builds spoken names from bare numbers; input out of range gives a harmless text instead of an
 * error.
 */
#include "app/boards/board/squarenames.h"

#include "app/chess/board.h"

std::string SquareText(int square) {
    if (square < 0 || square > 63)
        return std::string();
    return std::string{static_cast<char>('a' + FileOfSquare(square)),
                       static_cast<char>('1' + RankOfSquare(square))};
}

std::string PieceText(int piece) {
    static constexpr const char* kinds[] = {"",       "king", "queen", "knight",
                                            "bishop", "rook", "pawn"};
    // The kind, with the colour split off, indexes kinds, so the table must keep the order of the
    // piece codes. A colour without a kind reads as empty.
    const int kind = Piece::KindOf(piece);
    if (piece == Piece::kNone || kind == 0 || kind > Piece::kPawn)
        return "empty";
    return std::string(Piece::ColourOf(piece) ? "black " : "white ") + kinds[kind];
}

std::string SquareDescription(int square, int piece) {
    return SquareText(square) + ", " + PieceText(piece);
}
