/*
 * Holds the kibitzers still for the lifetime of one object: the constructor gathers them through a
 * ForEachWindow callback, then stops and freezes them, and the destructor thaws and restarts those
 * still open.
 */
#include "app/autoplay/kibitzerpause.h"

#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"

namespace {

struct Collected {
    const ChessEngine64::EngineWrapper* player;
    std::vector<ChessEngine64::EngineWrapper*> kibitzers;
};

// Wrappers skipped here never enter the paused list, so the destructor does not thaw a pane that
// was frozen before the pause.
void CollectKibitzer(LocalEngineManager& manager, EngineOutputWindow* pane, void* data) {
    auto& collected = *static_cast<Collected*>(data);
    ChessEngine64::EngineWrapper* wrapper = manager.GetWindowEngine(pane);
    // A frozen pane stays on its own position and is left as it is.
    if (wrapper != nullptr && wrapper != collected.player && !manager.IsOutputFrozen(wrapper))
        collected.kibitzers.push_back(wrapper);
}

} // namespace

KibitzerPause::KibitzerPause(LocalEngineManager* manager,
                             const ChessEngine64::EngineWrapper* player, GameCursor& cursor)
    : manager(manager), cursor(cursor) {
    // The list stays empty, so the destructor's loop never touches the null manager.
    if (manager == nullptr)
        return;
    Collected collected{player, {}};
    manager->ForEachWindow(&CollectKibitzer, &collected);
    paused = std::move(collected.kibitzers);
    for (ChessEngine64::EngineWrapper* wrapper : paused) {
        wrapper->Stop();
        manager->SetOutputFrozen(wrapper, true);
    }
}

KibitzerPause::~KibitzerPause() {
    // The list holds plain pointers, so each is checked with the manager before use.
    for (ChessEngine64::EngineWrapper* wrapper : paused) {
        // A kibitzer closed meanwhile is no longer the manager's.
        if (!manager->ContainsWrapper(wrapper))
            continue;
        manager->SetOutputFrozen(wrapper, false);
        manager->StartEngineInWindow(wrapper, cursor);
    }
}
