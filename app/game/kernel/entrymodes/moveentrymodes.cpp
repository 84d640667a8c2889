// How the next move entered into a game kernel's line goes in.
#include "app/game/kernel/entrymodes/moveentrymodes.h"

#include "app/chess/gamecursor.h"

namespace GameDocument {

void MoveEntryModes::Bind(GameCursor& cursor) {
    cursor.askMode = this;
}

int MoveEntryModes::AskLine(GameCursor& cursor) {
    return entryQuestions ? entryQuestions->AskLine(cursor)
                          : cursor.GetVariationCount(cursor.GetPly());
}

int MoveEntryModes::AskPromotion() {
    return entryQuestions ? entryQuestions->AskPromotion() : 0;
}

int MoveEntryModes::OnNewMoveQuestion(GameCursor& asking) {
    const int answer = entryQuestions ? entryQuestions->AskNewMove(asking) : 0;
    moveEntryFlags = answer < 0 ? 0 : answer;
    return answer;
}

} // namespace GameDocument
