/*
 * Plays a list of moves through once on a scratch copy of the start position, keeping the
 * completed moves and the boards between them. Both constructors store the start board first and
 * then feed Append, which adds one move and one board or neither, so boards stays one entry longer
 * than moves. PositionBefore replays the stored moves on a new copy of the start, because only
 * boards are kept along the way.
 */
#include "app/commentary/replayedline.h"

#include "app/chess/moveline.h"
#include "app/chess/position.h"

ReplayedLine::ReplayedLine(const ChessPosition& startPosition, const MoveLine& line)
    : start(startPosition.CloneChess()) {
    std::unique_ptr<ChessPosition> position(start->CloneChess());
    boards.push_back(position->board);
    const int count = std::min(line.GetCount(), kMaxPlies);
    // A refused move leaves GetCount() behind ply and so ends the loop: if ply 5 is illegal, the
    // count stays 5 while ply becomes 6.
    for (int ply = 0; ply < count && GetCount() == ply; ++ply) {
        const MoveNode& node = line.nodes[ply];
        Append(*position, Move(node.from, node.to, node.promotion));
    }
}

ReplayedLine::ReplayedLine(const ChessPosition& startPosition, const std::vector<Move>& list)
    : start(startPosition.CloneChess()) {
    std::unique_ptr<ChessPosition> position(start->CloneChess());
    boards.push_back(position->board);
    const int count = std::min(static_cast<int>(list.size()), kMaxPlies);
    for (int ply = 0; ply < count && GetCount() == ply; ++ply)
        Append(*position, Move(list[static_cast<std::size_t>(ply)].from,
                               list[static_cast<std::size_t>(ply)].to,
                               list[static_cast<std::size_t>(ply)].promotion));
}

ReplayedLine::~ReplayedLine() = default;

void ReplayedLine::Append(ChessPosition& position, Move move) {
    position.NormalizeCastling(move);
    ChessPosition::CompleteMove(position, move);
    // Returning before DoMove leaves the position and both lists at the last legal ply.
    if (!position.IsLegal(move))
        return;
    position.DoMove(move);
    moves.push_back(move);
    boards.push_back(position.board);
}

std::unique_ptr<ChessPosition> ReplayedLine::PositionBefore(int ply) const {
    std::unique_ptr<ChessPosition> position(start->CloneChess());
    // A ply beyond the end gives the final position, and zero or less gives the start.
    for (int i = 0; i < ply && i < GetCount(); ++i)
        position->DoMove(moves[static_cast<std::size_t>(i)]);
    return position;
}
