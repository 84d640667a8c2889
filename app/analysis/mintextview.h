#pragma once
// MinTextView: what the analyses need of the game's text view, which lets a reader answer
// training questions at moves: inserting a move-input question whose answer is a move, written
// into the move's annotations as the chess core's training item.
#include <cstdint>

class GameCursor;
struct CompactMove;

class MinTextView {
public:
    // A view of the cursor's game (not owned; it must outlive the view).
    explicit MinTextView(GameCursor& cursor) : cursor_(cursor) {}

    // Adds a question answered by the move at the move `offset` plies from the cursor's ply,
    // worth `points` in all and `answerPoints` for the answer; false (nothing changed) when
    // that ply lies outside the line or its move has a question already.
    bool InsertMoveInputItem(const CompactMove& answer, int offset, std::int16_t points,
                             std::int16_t answerPoints);

private:
    GameCursor& cursor_;
};
