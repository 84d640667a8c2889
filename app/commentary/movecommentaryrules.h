#pragma once
// MoveCommentaryRules: the chess rules of the move commentary that need no engine: answers to
// a check, exchanges and captures, checking moves, double attacks, castling taken away, bishops
// and queens blocked or freed, pieces newly protected, new passed, isolated or backward pawns,
// the queens' safety, the material a line wins, and plain losses or quiet moves by how far the
// candidate lies behind the best line. Each rule writes into the explanation and answers
// whether it wrote.
#include "app/commentary/moveexplanation.h"

class MoveCommentaryRules {
public:
    static bool CheckRule(const MoveExplanation& e);
    static bool ExchangeRule(const MoveExplanation& e);
    static bool CaptureRule(const MoveExplanation& e);
    static bool CheckingMoveRule(const MoveExplanation& e);
    // The opponent's pieces the move attacks twice and more often than before; the count.
    static int FindDoubleAttacks(const ChessPosition& position, const Move& move,
                                 std::vector<int>& squares);
    static bool DoubleAttackRule(const MoveExplanation& e);
    static bool CastlingPreventionRule(const MoveExplanation& e);
    static bool BlockedPiecesRule(const MoveExplanation& e);
    static bool FreedPiecesRule(const MoveExplanation& e);
    static bool ProtectionRule(const MoveExplanation& e);
    static bool PawnStructureRule(const MoveExplanation& e);
    static bool QueenSafetyRule(const MoveExplanation& e);
    static bool QuietMoveRule(const MoveExplanation& e);
    static bool MaterialRule(const MoveExplanation& e);
    static bool LossRule(const MoveExplanation& e);
};
