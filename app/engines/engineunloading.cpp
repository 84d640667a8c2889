#include "app/engines/engineunloading.h"

#include "app/core/events/appeventbus.h"
#include "app/core/events/pumpingwait.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/engines/engine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "platform/system/clock.h"

namespace ChessEngine64 {

namespace {

// How long one step of the unload wait lets messages flow.
constexpr std::uint32_t kUnloadStepMs = 10;

std::uint32_t Now(const UnloadWaitHooks& hooks) {
    return hooks.now ? hooks.now() : plat::GetTickCount();
}

bool IsQuitting(const UnloadWaitHooks& hooks) {
    return hooks.quitting && hooks.quitting();
}

void Pause(const UnloadWaitHooks& hooks, std::uint32_t ms) {
    if (hooks.pause)
        hooks.pause(ms);
    else
        WaitPumpingMessages(ms, false);
}

} // namespace

void UnloadEngine(Engine* engine, const UnloadWaitHooks& hooks) {
    if (!engine)
        return;
    LoadedEngineManager* manager = GetLoadedEngineManager();
    const SString path = engine->path;
    const SString companion = engine->iniPath;
    EngineUnloadedEvent gone(engine);
    BroadcastAppEvent(gone);
    engine->Init();
    // Engine libraries and UCI engines end in the call, and the registry deletes them with it.
    // A runner engine ends when the runner answers; the registry drops it then.
    if (!manager || engine->AsEngine32() || !manager->RemoveEngine(engine))
        engine->Quit();
    const std::uint32_t start = Now(hooks);
    while (manager && manager->FindEngine(path, companion)) {
        if (Now(hooks) - start > kUnloadWaitMs || IsQuitting(hooks))
            return;
        Pause(hooks, kUnloadStepMs);
    }
}

void WaitForEngineReady(Engine* engine) {
    if (!engine)
        return;
    while (engine->IsLoaded() && !engine->WaitUntilReady(kReadyWaitStepMs)) {
    }
    WaitPumpingMessages(kReadySettleMs, false);
}

void UnloadAllEngines(const UnloadWaitHooks& hooks) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->SetMainWindowTitle(SString("Unload all engines"));
    for (std::vector<Engine*> engines = GetLoadedEngines(); !engines.empty();
         engines = GetLoadedEngines()) {
        const std::size_t before = engines.size();
        UnloadEngine(engines.front(), hooks);
        // An engine its registry keeps (held by another owner) would make the loop endless.
        if (GetLoadedEngines().size() >= before)
            return;
    }
}

std::vector<Engine*> GetLoadedEngines() {
    std::vector<Engine*> engines;
    if (LoadedEngineManager* manager = GetLoadedEngineManager())
        manager->CollectEngines(engines);
    return engines;
}

} // namespace ChessEngine64
