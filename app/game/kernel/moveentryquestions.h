#pragma once
// MoveEntryQuestions: what a game kernel asks the user while moves are entered. The entry
// dialogs answer them in the program; a kernel without them starts a new variation where the
// line goes on, follows the main line where the next move has variations, and cancels a typed
// promotion.
class GameCursor;

class MoveEntryQuestions {
public:
    virtual ~MoveEntryQuestions() = default;
    // Where the line goes on after the cursor: a cursor mode for the new move, or a negative
    // value to cancel.
    virtual int AskNewMove(GameCursor& cursor) = 0;
    // Which line to follow where the next move has variations: the variation index, the count
    // for the main line, or a negative value to stay.
    virtual int AskLine(GameCursor& cursor) = 0;
    // The piece a typed promotion becomes; 0 cancels.
    virtual int AskPromotion() = 0;
};
