/*
 * Keeps the legal moves of a position with a mark beside each, so that a search can be repeated
 * without the best moves already found. The constructor fills both lists; Exclude sets at most one
 * mark per call, and Remaining collects what is unmarked.
 */
#include "app/engines/ucimoveexclusion.h"

#include "app/chess/move.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"

#include <algorithm>
#include <memory>

namespace ChessEngineUCI {

UCIMoveExclusion::UCIMoveExclusion(const Position& position) {
    std::unique_ptr<MoveList> legal(position.NewMoveList(false, true));
    legal->Generate(position, true);
    for (int i = 0; i < legal->GetCount() && i < kMaxMoves; ++i) {
        const CompactMove& entry = legal->At(i);
        ChessEngine64::EngineMove move;
        move.from = entry.from;
        move.to = entry.to;
        move.castling = entry.special & MoveFlag::kCastlingMask;
        move.promotion = entry.promotion;
        moves.push_back(move);
    }
    excluded.assign(moves.size(), false);
}

bool UCIMoveExclusion::Exclude(const ChessEngine64::EngineMove& move) {
    if (moves.size() < 2)
        return false;
    bool marked = false;
    for (std::size_t i = 0; i < moves.size() && !marked; ++i) {
        const ChessEngine64::EngineMove& legal = moves[i];
        // The promotions of one pawn share their squares, so the piece tells them apart; for a
        // legal move without promotion the engine's promotion field is ignored.
        const bool same = move.castling
                              ? legal.castling == move.castling
                              : legal.from == move.from && legal.to == move.to &&
                                    (legal.promotion == 0 || legal.promotion == move.promotion);
        if (same && !excluded[i]) {
            excluded[i] = true;
            ++marks;
            marked = true;
        }
    }
    // Remaining would be empty now, so the marks are cleared. With 2 legal moves the second new
    // mark returns true, yet MarkCount is 0 and both moves remain.
    if (marks == static_cast<int>(moves.size())) {
        std::fill(excluded.begin(), excluded.end(), false);
        marks = 0;
    }
    return marked;
}

std::vector<ChessEngine64::EngineMove> UCIMoveExclusion::Remaining() const {
    std::vector<ChessEngine64::EngineMove> left;
    for (std::size_t i = 0; i < moves.size(); ++i)
        if (!excluded[i])
            left.push_back(moves[i]);
    return left;
}

} // namespace ChessEngineUCI
