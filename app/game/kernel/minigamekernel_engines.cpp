// The kernel's questions to the engines of its view, asked through the view's engine manager.
#include "app/chess/move.h"
#include "app/engines/localenginemanager.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/legalmovecompletion.h"
#include "app/game/kernel/minigamekernel.h"

namespace GameDocument {

// The view may have no engine manager, so callers test the result for null before using it.
LocalEngineManager* MiniGameKernel::GetEngineManager() {
    return link->GetEngineManager();
}

void MiniGameKernel::NotifyEngineSide(bool engineBlack) {
    link->EngineSideChanged(engineBlack);
}

bool MiniGameKernel::HasActiveEngine() {
    const LocalEngineManager* engines = GetEngineManager();
    return engines != nullptr && engines->HasActiveEngine();
}

void MiniGameKernel::PlayEngineMove() {
    const LocalEngineManager* engines = GetEngineManager();
    Move move;
    // The tests depend on their order: the manager must exist, its active engine must supply a
    // move, and that move must complete in the cursor's position. If one fails, nothing is
    // entered.
    if (engines == nullptr || !engines->GetActiveEngineMove(move) ||
        !CompleteLegalMove(*cursor->position, move))
        return;
    // Going through EnterMove applies the board's modifiers and the entry modes to an engine move
    // as well.
    EnterMove(move.from, move.to, move.promotion);
}

bool MiniGameKernel::CanToggleMainEngineOutput() {
    const LocalEngineManager* engines = GetEngineManager();
    return engines != nullptr && engines->CanToggleThreat();
}

void MiniGameKernel::ToggleMainEngineOutput() {
    // The test has already found the manager to be non-null, so it can be used directly.
    if (CanToggleMainEngineOutput())
        GetEngineManager()->ToggleThreat();
}

} // namespace GameDocument
