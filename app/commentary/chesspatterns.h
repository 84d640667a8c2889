#pragma once
// ChessPatterns: small stateless tests a chess teacher would ask about a position and a
// candidate move: how far a side has developed, open files, outposts and blockade squares,
// mobility, castling taken away, pins released, new attacks, pawn levers and the king's pawn
// shield. Every test takes the position before the move (its side to move is the mover) and
// a move completed against it (Position::CompleteMove), unless noted.
#include "app/chess/board.h"
#include "app/chess/move.h"

#include <cstdint>

class ChessPosition;

// What FindPawnLever hands on to the sentence about the lever.
struct PawnLeverContext {
    int file = 0;      // the destination's file
    int pawn = 0;      // the moving pawn's code
    int colour = 0;    // its side
    int square = 0;    // the destination
    int direction = 1; // +1 towards rank 8 (White), -1 towards rank 1
};

class ChessPatterns {
public:
    // Wings of PawnShield.
    static constexpr int kKingSide = 1;
    static constexpr int kQueenSide = 0;

    // The code of a piece kind (Piece::kKing ... Piece::kPawn) of the side (0 White, 1 Black).
    static int PieceCode(int kind, int side) { return kind | (side == 1 ? Piece::kBlack : 0); }
    // 0 to 15: points for the side's pieces that have left their home squares.
    static int DevelopmentScore(const ChessPosition& position, int side);
    // No pawn of either colour on ranks 2 to 7 of the file.
    static bool IsOpenFile(const Board& board, int file);
    // White: no White pawn on ranks 2 to 7; Black: no Black pawn on ranks 3 to 7.
    static bool IsHalfOpenFile(const Board& board, int side, int file);
    // An endgame king advance: a king of a side with less than 900 points of pieces steps one
    // rank forward onto its fifth rank while the enemy king stays on its first three ranks.
    static bool IsKingMarch(const ChessPosition& position, const Move& move);
    // No enemy pawn can ever attack the square, and an own pawn guards it from behind.
    static bool IsOutpost(int square, int side, const Board& board);
    // The square blocks an enemy pawn (its square goes to pawnSquare) that can get no pawn
    // support from behind.
    static bool IsBlockadeSquare(int square, int side, const Board& board, int& pawnSquare);
    // A non-capturing move to the mover's fifth rank with an own pawn one rank behind on an
    // adjacent file.
    static bool IsSupportedAdvance(const ChessPosition& position, const Move& move);
    // A pawn lever formation around the destination.
    static bool FindPawnLever(const ChessPosition& position, const Move& move,
                              PawnLeverContext& context);
    // The moved piece's legal moves from its destination after the move minus those from its
    // departure before.
    static int MobilityGain(const ChessPosition& position, const Move& move);
    // Whether the move takes short or long castling from the opponent.
    static bool StopsCastling(const ChessPosition& position, const Move& move, bool& shortLost,
                              bool& longLost);
    // Whether the move frees one of the mover's pinned pieces (with kingOnly, only king moves
    // count): the piece, its square and the pinning attacker's square.
    static bool FindUnpinningMove(const ChessPosition& position, const Move& move, int& piece,
                                  int& square, int& attacker, bool kingOnly);
    // For a pawn move or a move taking a pawn: whether the mover (or, with otherSide, the
    // opponent) has more backward pawns afterwards.
    static bool AddsBackwardPawns(const ChessPosition& position, const Move& move, bool otherSide);
    // The destination lies more than 2 files from the enemy king and exactly 7 ranks from it.
    static bool IsFarFromEnemyKing(const ChessPosition& position, const Move& move);
    // 0 to 27: the side's pawns in front of its king on the wing (5, 3 and 1 by rank).
    static int PawnShield(const ChessPosition& position, int wing, int side);
    // The first opponent piece the moved piece newly attacks for real from its destination
    // (with kingsOnly, only the enemy king): its code before the move and its square.
    static bool FindNewAttack(const ChessPosition& position, const Move& move, int& piece,
                              int& square, bool kingsOnly);
    // The side's material in centipawns without its king (pawns only when asked).
    static int PieceMaterial(const ChessPosition& position, int side, bool withPawns);
    // Legal moves of the position from the square.
    static int CountMovesFrom(const ChessPosition& position, int square);
};
