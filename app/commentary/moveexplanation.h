#pragma once
// MoveExplanation: what the rules of the move commentary look at when they explain a candidate
// move: the position before it (the mover is to move), the move completed against it, the
// game's moves up to here, how far the candidate's line scores behind the best one, and where
// the explanation and its board marks go.
#include "app/chess/move.h"
#include "app/commentary/commentarytext.h"
#include "app/core/data/boardmarks.h"

#include <memory>
#include <vector>

class ChessPosition;

struct MoveExplanation {
    MoveExplanation(const ChessPosition& position, const Move& move, CommentaryText& text,
                    BoardMarks& marks);

    const ChessPosition& position;
    Move move;        // completed against the position
    int ply = 0;      // the ply count of the position
    int distance = 0; // centipawns between the line's score and the best score
    bool fromInitialPosition = true;
    std::vector<Move> history;                // the game's moves before the position, completed
    const ChessPosition* gameStart = nullptr; // where the history starts (none: not known)
    std::vector<Move> line;                   // the candidate's line, the move first
    int lineScore = 0;                        // the line's score from the mover's view
    CommentaryText& text;
    BoardMarks& marks;

    int Mover() const;
    // A copy of the position with the move played.
    std::unique_ptr<ChessPosition> After() const;
    // A copy of the position with the whole line played (stops at an illegal move).
    std::unique_ptr<ChessPosition> AfterLine() const;
    // A copy of the game's position after that many plies of the history; null without start.
    std::unique_ptr<ChessPosition> HistoryPosition(int plies) const;
    void MarkSquare(int square, int value) const;
    void AddArrow(int from, int to, int kind) const;
};
