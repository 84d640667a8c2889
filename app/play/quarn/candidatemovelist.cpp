/*
 * Builds the table by playing each legal move on a scratch copy of the position and asking there
 * what the opponent's best capture wins. Analyse fills the entries and Find looks them up, so its
 * pointers hold only until the next Analyse.
 */
#include "app/play/quarn/candidatemovelist.h"

#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/see.h"

#include <algorithm>
#include <memory>

namespace {

// The most the side to move wins by one capture: on the square (onSquare) or elsewhere.
std::int32_t BestCaptureGain(const ChessPosition& position, int square, bool onSquare) {
    const std::unique_ptr<MoveList> replies(position.NewMoveList(true, true));
    // Starts at 0 because the opponent may decline a losing capture, so a reply never raises the
    // mover's score.
    std::int32_t best = 0;
    for (int i = 0; replies && i < replies->GetCount(); ++i) {
        const CompactMove& reply = replies->At(i);
        if (position.board[reply.to] == 0 || (reply.to == square) != onSquare)
            continue;
        best = std::max<std::int32_t>(best, ExchangeValueOfMove(position, reply.from, reply.to));
    }
    return best;
}

} // namespace

void CandidateMoveList::Analyse(const ChessPosition& position, bool onTarget, bool elsewhere) {
    entries.clear();
    const std::unique_ptr<MoveList> moves(position.NewMoveList(true, true));
    const std::unique_ptr<ChessPosition> after(position.CloneChess());
    for (int i = 0; moves && after && i < moves->GetCount(); ++i) {
        const CompactMove& move = moves->At(i);
        Entry entry{move.from, move.to, move.promotion, {}};
        const bool capture = position.board[move.to] != 0 || (move.special & MoveFlag::kEnPassant);
        const std::int32_t first = capture ? ExchangeValueOfMove(position, move.from, move.to) : 0;
        // One copy serves all moves, so it is reset before each.
        after->AssignChess(position);
        after->DoMove(move);
        entry.scores[0] = first;
        // If the move wins 100 and the recapture then wins 320, the score is -220.
        entry.scores[1] = first - (onTarget ? BestCaptureGain(*after, move.to, true) : 0);
        entry.scores[2] = first - (elsewhere ? BestCaptureGain(*after, move.to, false) : 0);
        entries.push_back(entry);
    }
}

const CandidateMoveList::Entry* CandidateMoveList::Find(const Move& move) const {
    for (const Entry& entry : entries)
        if (entry.from == move.from && entry.to == move.to &&
            (move.promotion == 0 || entry.promotion == move.promotion))
            return &entry;
    return nullptr;
}
