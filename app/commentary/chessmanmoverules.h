#pragma once
// PieceMoveRules: the rules of the move commentary that look at the piece that moves. The
// first-move rule explains a piece's first move in a game from the initial position (castling
// and king moves, queen development, knights, bishops with their fianchetto, rooks towards open
// files, the first pawn moves); the piece rule explains any other move by the kind of piece
// (outposts, blockades, mobility, the seventh rank, pawn levers and supported advances). Each
// rule writes into the explanation and answers whether it wrote.
#include "app/commentary/moveexplanation.h"

class PieceMoveRules {
public:
    static bool FirstMoveRule(const MoveExplanation& e);
    static bool PieceRule(const MoveExplanation& e);

    static bool KingRule(const MoveExplanation& e);
    static bool DevelopmentRule(const MoveExplanation& e);
    static bool KnightRule(const MoveExplanation& e);
    static bool BishopRule(const MoveExplanation& e);
    static bool RookRule(const MoveExplanation& e);
    static bool PawnOpeningRule(const MoveExplanation& e);
    static bool ThreatOnPieceRule(const MoveExplanation& e);

private:
    static bool MovedBefore(const MoveExplanation& e);
    static bool DevelopmentReminder(const MoveExplanation& e);
    static bool OutpostOrBlockade(const MoveExplanation& e);
    static bool Mobility(const MoveExplanation& e);
    static bool QueenPieceRule(const MoveExplanation& e);
    static bool KnightPieceRule(const MoveExplanation& e);
    static bool RookPieceRule(const MoveExplanation& e);
    static bool PawnPieceRule(const MoveExplanation& e);
};
