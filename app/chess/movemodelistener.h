#pragma once
// MoveModeListener: the owner of a game cursor (its game kernel) that decides how a move is
// added where the line already goes on: the cursor asks it inside AddMove, and the answer is
// one of the cursor's entry modes (GameCursor::kModeCancel, kModeOverwrite, a variation index
// with its flags).
class GameCursor;

class MoveModeListener {
public:
    // The entry mode for the move the cursor is about to add at its position.
    virtual int OnNewMoveQuestion(GameCursor& cursor) = 0;

protected:
    ~MoveModeListener() = default;
};
