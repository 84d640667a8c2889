#pragma once
// A game kernel's move-entry questions answered as a test sets them; a question left unset has
// the answer of a kernel without questions (a new variation, the main line, no promotion).
#include "app/chess/gamecursor.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/moveentryquestions.h"

#include <functional>
#include <memory>

namespace kerneltest {

class ScriptedEntryQuestions final : public MoveEntryQuestions {
public:
    int AskNewMove(GameCursor& cursor) override { return askNewMove ? askNewMove(cursor) : 0; }
    int AskLine(GameCursor& cursor) override {
        return askLine ? askLine(cursor) : cursor.GetVariationCount(cursor.GetPly());
    }
    int AskPromotion() override { return askPromotion ? askPromotion() : 0; }

    std::function<int(GameCursor&)> askNewMove;
    std::function<int(GameCursor&)> askLine;
    std::function<int()> askPromotion;
};

// The kernel's scripted entry questions, given to it in place of any others the first time.
inline ScriptedEntryQuestions& ScriptEntryQuestions(GameDocument::MiniGameKernel& kernel) {
    if (auto* scripted =
            dynamic_cast<ScriptedEntryQuestions*>(kernel.GetEntryModes().GetQuestions()))
        return *scripted;
    auto owned = std::make_unique<ScriptedEntryQuestions>();
    ScriptedEntryQuestions& questions = *owned;
    kernel.GetEntryModes().SetQuestions(std::move(owned));
    return questions;
}

} // namespace kerneltest
