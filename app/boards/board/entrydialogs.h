#pragma once
// The questions a game kernel asks while moves are entered, answered by the entry dialogs: the
// new-move dialog where the line goes on, the line choice where the next move has variations,
// and the promotion piece.
#include "app/game/kernel/moveentryquestions.h"

namespace GameDocument {
class MiniGameKernel;
}

// The entry dialogs over the active frame as the kernel's questions: the new-move dialog, the
// line-choice dialog and the promotion dialog of the kernel's position.
class EntryDialogs final : public MoveEntryQuestions {
public:
    explicit EntryDialogs(GameDocument::MiniGameKernel& kernel) : kernel(kernel) {}
    int AskNewMove(GameCursor& cursor) override;
    int AskLine(GameCursor& cursor) override;
    int AskPromotion() override;

private:
    GameDocument::MiniGameKernel& kernel;
};

// Gives the kernel the entry dialogs as its questions.
void BindEntryDialogs(GameDocument::MiniGameKernel& kernel);
