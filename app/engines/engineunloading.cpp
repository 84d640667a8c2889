#include "app/engines/engineunloading.h"

#include "app/core/events/appeventbus.h"
#include "app/core/events/pumpingwait.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/configuredengine.h"
#include "app/engines/engine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "platform/system/clock.h"

#include <filesystem>

namespace ChessEngine64 {

namespace {

// How long one step of the unload wait lets messages flow.
constexpr std::uint32_t kUnloadStepMs = 10;

std::uint32_t WaitNow(const UnloadWaitHooks& hooks) {
    return hooks.now ? hooks.now() : plat::GetTickCount();
}

bool WaitQuitting(const UnloadWaitHooks& hooks) {
    return hooks.quitting && hooks.quitting();
}

void WaitPause(const UnloadWaitHooks& hooks, std::uint32_t ms) {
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
    // Engine libraries and UCI engines end in the call, and the registry deletes them with it;
    // another engine of the same file (one loaded for its own owner) is no reason to wait.
    if (manager && !engine->AsEngine32() && manager->RemoveEngine(engine))
        return;
    // A runner engine ends when the runner answers; the registry drops it then.
    engine->Quit();
    const std::uint32_t start = WaitNow(hooks);
    while (manager && manager->FindEngine(path, companion)) {
        if (WaitNow(hooks) - start > kUnloadWaitMs || WaitQuitting(hooks))
            return;
        WaitPause(hooks, kUnloadStepMs);
    }
}

void WaitUntilEngineReady(Engine* engine) {
    if (!engine)
        return;
    for (int step = 0; step < kReadyWaitSteps && engine->IsLoaded(); ++step) {
        if (engine->WaitUntilReady(kReadyWaitStepMs))
            break;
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

namespace {

// Message 1043: the file was not found; message 2214: the engine could not be loaded.
constexpr std::int32_t kMsgFileNotFound = 1043;
constexpr std::int32_t kMsgEngineNotLoaded = 2214;

// The program is busy while the engine is chosen and loaded.
class BusyScope {
public:
    BusyScope() : feedback(GetFeedBackManager()) {
        if (feedback)
            feedback->SetReady(false);
    }
    ~BusyScope() {
        if (feedback)
            feedback->SetReady(true);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    void HourGlass(bool on) const {
        if (feedback)
            feedback->ShowHourGlass(on);
    }
    void Error(const SString& text) const {
        if (feedback)
            feedback->ShowError(text);
    }

private:
    FeedBackManager* feedback;
};

// The engine file, for a UCI engine the executable its descriptor names, exists.
bool EngineFileExists(const EngineSpec& engineSpec) {
    EngineSpec described(engineSpec);
    if (described.IsUci() && described.Path.Len() == 0)
        described.ReadUciDescriptor();
    LoadedEngineManager* manager = GetLoadedEngineManager();
    const SString file =
        manager ? manager->ResolveEngineFile(described.Path, described.Ini) : described.Path;
    std::error_code error;
    return file.Len() > 0 && std::filesystem::is_regular_file(file.GetStr(), error);
}

// The running engine keeps running with the new hash size and, when edited, parameters.
void ResizeRunningEngine(EngineWrapper& wrapper, Engine& engine, const EngineSpec& engineSpec,
                         bool parametersEdited, const BusyScope& busy) {
    wrapper.Stop();
    busy.HourGlass(true);
    engine.ResizeHash(static_cast<int>(engineSpec.HashKB), engine.hashMode);
    while (engine.IsLoaded() && !engine.WaitWhileBusy(kReadyWaitStepMs)) {
    }
    busy.HourGlass(false);
    if (parametersEdited)
        engineSpec.ApplyParameters(&engine);
    wrapper.tablebases = engineSpec.WithEndgame;
    wrapper.permanentBrain = engineSpec.WithPermBrain;
}

// The running engine goes and the chosen one comes; a failed load brings the old one back.
void ReplaceRunningEngine(EngineWrapper& wrapper, EngineSpec& engineSpec, EngineSpec* previous,
                          const BusyScope& busy) {
    UnloadEngine(wrapper.GetEngine());
    engineSpec.ShowLoadingInfo();
    busy.HourGlass(true);
    if (Engine* engine = engineSpec.LoadEngineInstance()) {
        engineSpec.ApplySwitchesToWrapper(wrapper);
        wrapper.SetEngine(engine);
    } else {
        busy.Error(GetMessageText(kMsgEngineNotLoaded));
        if (previous)
            previous->LoadEngine(wrapper);
    }
    busy.HourGlass(false);
    engineSpec.CloseLoadingInfo();
}

} // namespace

bool ChooseAndLoadEngine(EngineWrapper& wrapper, int variant, std::vector<Engine*> excluded,
                         const EngineSpec& defaultSpec, const EngineDialogRunner& runDialog) {
    const BusyScope busy;
    Engine* running = wrapper.GetEngine();
    EngineSpec engineSpec = running ? EngineSpec(&wrapper) : defaultSpec;
    if (!running && wrapper.hashSize != 0)
        engineSpec.HashKB = wrapper.hashSize;
    std::unique_ptr<EngineSpec> previous =
        running ? std::make_unique<EngineSpec>(engineSpec) : nullptr;
    LoadedEngineManager* manager = GetLoadedEngineManager();
    const int reservedMB = manager ? manager->GetMaxHash(running) : 0;
    const int inUseMB = manager ? manager->GetHashInUse(running) : 0;
    // A running engine that can take a new hash size is offered again.
    if (running && !running->ExcludeWhenRunning())
        std::erase(excluded, running);
    bool parametersEdited = false;
    if (!runDialog ||
        !runDialog(engineSpec, excluded, parametersEdited, reservedMB, inUseMB, variant))
        return false;
    wrapper.hashSize = engineSpec.HashKB;
    if (running && engineSpec.IsSameEngine(running)) {
        ResizeRunningEngine(wrapper, *running, engineSpec, parametersEdited, busy);
        return true;
    }
    if (!EngineFileExists(engineSpec)) {
        busy.Error(engineSpec.Path + SString("\n") + GetMessageText(kMsgFileNotFound) +
                   SString("."));
        return false;
    }
    ReplaceRunningEngine(wrapper, engineSpec, previous.get(), busy);
    return true;
}

std::vector<Engine*> GetLoadedEngines() {
    std::vector<Engine*> engines;
    if (LoadedEngineManager* manager = GetLoadedEngineManager())
        manager->CollectEngines(engines);
    return engines;
}

} // namespace ChessEngine64
