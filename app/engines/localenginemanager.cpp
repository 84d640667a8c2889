#include "app/engines/localenginemanager.h"

#include "app/chess/gamecursor.h"
#include "app/chess/move.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/engines/configuredengine.h"
#include "app/engines/configuredenginestore.h"
#include "app/engines/engine.h"
#include "app/engines/enginealiases.h"
#include "app/engines/engineconfigstore.h"
#include "app/engines/engineunloading.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"

#include "app/core/events/pumpingwait.h"

#include <algorithm>

LocalEngineManager::LocalEngineManager() : MainSpec(std::make_unique<EngineSpec>()) {}

LocalEngineManager::~LocalEngineManager() = default;

void LocalEngineManager::AddEngine(EngineWrapper* engine) {
    if (engine != nullptr && !Contains(engine))
        entries.push_back(Entry{engine});
}

void LocalEngineManager::RemoveEngine(EngineWrapper* engine) {
    std::erase_if(entries, [engine](const Entry& entry) { return entry.engine == engine; });
    if (MainWrapper == engine)
        MainWrapper = nullptr;
}

LocalEngineManager::EngineWrapper* LocalEngineManager::CreateEngineWrapper() {
    ownWrappers.push_back(std::make_unique<EngineWrapper>());
    AddEngine(ownWrappers.back().get());
    return ownWrappers.back().get();
}

void LocalEngineManager::CloseEngine(EngineWrapper* engine) {
    if (!engine || !Contains(engine))
        return;
    if (EngineSpecStore* store = GetEngineSpecStore())
        store->RememberWrapper(*engine);
    if (Engine* running = engine->GetEngine())
        ChessEngine64::UnloadEngine(running);
    RemoveEngine(engine);
    std::erase_if(ownWrappers, [engine](const auto& own) { return own.get() == engine; });
}

void LocalEngineManager::CloseAllEngines() {
    while (!entries.empty())
        CloseEngine(entries.front().engine);
}

void LocalEngineManager::AdaptEnginesToVariant(int variant) {
    EngineWrapper* candidate = nullptr;
    bool fitting = false;
    std::vector<EngineWrapper*> unfit;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->frozen)
            continue;
        Engine* engine = entry->engine->GetEngine();
        if (!engine || ChessEngine64::SupportsVariant(*engine, variant))
            fitting = true;
        else if (!candidate)
            candidate = entry->engine;
        else
            unfit.push_back(entry->engine);
    }
    for (EngineWrapper* engine : unfit)
        CloseEngine(engine);
    if (!candidate)
        return;
    if (!fitting && LoadVariantEngine(*candidate, variant))
        return;
    CloseEngine(candidate);
}

bool LocalEngineManager::LoadVariantEngine(EngineWrapper& wrapper, int variant) {
    EngineSpecStore* store = GetEngineSpecStore();
    LoadedEngineManager* loaded = GetLoadedEngineManager();
    if (!store || !loaded)
        return false;
    EngineSpec engineSpec;
    store->GetSpec(engineSpec, variant);
    if (!engineSpec.SupportsVariant(variant) || loaded->HasEngineNamed(engineSpec.Name))
        return false;
    Engine* old = wrapper.GetEngine();
    wrapper.SetEngine(nullptr);
    if (old)
        ChessEngine64::UnloadEngine(old);
    return engineSpec.LoadEngine(wrapper);
}

namespace {

// Sets the flag for the scope of an engine operation.
class BusyScope {
public:
    explicit BusyScope(bool& flag) : flag(flag) { flag = true; }
    ~BusyScope() { flag = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& flag;
};

} // namespace

void LocalEngineManager::SetLineCount(EngineWrapper* engine, std::int32_t lines, bool restart) {
    if (busy || !Contains(engine))
        return;
    const BusyScope scope(busy);
    engine->lineCount = lines;
    if (!restart)
        return;
    engine->RestartSearch();
    if (pause)
        pause(kLineCountRestartWaitMs);
    else
        WaitPumpingMessages(kLineCountRestartWaitMs, false);
}

void LocalEngineManager::StartEngineInWindow(EngineWrapper* engine, GameCursor& game) {
    const Entry* entry = Find(engine);
    if (busy || !entry || entry->frozen || !game.position)
        return;
    const BusyScope scope(busy);
    if (!entry->threat) {
        engine->PrepareGameSearch(game);
        engine->PlayBookOrSearch();
        return;
    }
    const ChessPosition* chess = game.position->AsChessPosition();
    if (chess && chess->IsInCheck())
        return;
    engine->PrepareGameSearch(game);
    Move pass;
    pass.special = MoveFlag::kNullMove;
    if (!engine->AppendMove(pass)) {
        const std::unique_ptr<Position> passed(game.position->Clone());
        passed->DoNullMove();
        engine->PreparePositionSearch(*passed);
    }
    engine->PlayBookOrSearch();
}

void LocalEngineManager::OnGameChanged(GameCursor& game) {
    if (game.position)
        AdaptEnginesToVariant(game.position->GetVariant());
    std::vector<EngineWrapper*> following;
    for (Entry& entry : entries) {
        if (entry.frozen)
            continue;
        entry.threat = false;
        entry.cursor = &game;
        following.push_back(entry.engine);
    }
    for (EngineWrapper* engine : following)
        StartEngineInWindow(engine, game);
}

void LocalEngineManager::SetMainEngine(EngineWrapper* wrapper) {
    MainWrapper = wrapper;
    Engine* engine = wrapper ? wrapper->GetEngine() : nullptr;
    MainSpec = engine ? std::make_unique<EngineSpec>(engine) : std::make_unique<EngineSpec>();
}

void LocalEngineManager::SaveMainEngine(EngineConfigStore& config) const {
    config.ResetGroup(SString(kMainEngineGroup));
    MainSpec->WriteToConfig(config, 0);
}

void LocalEngineManager::LoadMainEngine(EngineConfigStore& config) {
    if (config.OpenGroup(SString(kMainEngineGroup)))
        MainSpec->ReadFromConfig(config, 0);
}

void LocalEngineManager::LoadMainEngineInto(EngineWrapper& wrapper) {
    if (MainSpec->Name.Len() > 0)
        MainSpec->LoadEngine(wrapper);
    if (!wrapper.GetEngine())
        if (EngineSpecStore* store = GetEngineSpecStore()) {
            EngineSpec engineSpec;
            store->GetSpec(engineSpec, 0);
            engineSpec.LoadEngine(wrapper);
        }
    // The configured engine of the engine the wrapper got, kept as the main engine's.
    SetMainEngine(&wrapper);
    if (!wrapper.GetEngine())
        MainSpec = std::make_unique<EngineSpec>(&wrapper);
}

bool LocalEngineManager::Contains(const EngineWrapper* engine) const {
    return Find(engine) != nullptr;
}

LocalEngineManager::EngineWrapper* LocalEngineManager::GetMainEngine() const {
    return entries.empty() ? nullptr : entries.front().engine;
}

void LocalEngineManager::SetOutputFrozen(const EngineWrapper* engine, bool frozen) {
    if (Entry* entry = Find(engine))
        entry->frozen = frozen;
}

bool LocalEngineManager::IsOutputFrozen(const EngineWrapper* engine) const {
    const Entry* entry = Find(engine);
    return entry != nullptr && entry->frozen;
}

void LocalEngineManager::SetPaneCursor(const EngineWrapper* engine, GameCursor* cursor) {
    if (Entry* entry = Find(engine))
        entry->cursor = cursor;
}

LocalEngineManager::EngineWrapper* LocalEngineManager::GetFirstActiveEngine() const {
    for (const Entry& entry : entries)
        if (!entry.frozen && entry.engine->GetEngine() != nullptr)
            return entry.engine;
    return nullptr;
}

bool LocalEngineManager::GetActiveEngineMove(Move& move) const {
    EngineWrapper* engine = GetFirstActiveEngine();
    return engine != nullptr && engine->ChooseMove(move);
}

bool LocalEngineManager::CanToggleThreat() const {
    if (entries.empty() || entries.front().cursor == nullptr)
        return false;
    GameCursor& cursor = *entries.front().cursor;
    const ChessPosition* chess = cursor.position->AsChessPosition();
    if (chess != nullptr && chess->IsInCheck())
        return false;
    const int ply = cursor.GetPly();
    if (ply == 0)
        return true;
    const CompactMove last(cursor.GetMove(ply - 1));
    return last.from != last.to;
}

void LocalEngineManager::ToggleThreat() {
    if (CanToggleThreat())
        entries.front().threat = !entries.front().threat;
}

bool LocalEngineManager::IsThreatShown() const {
    return !entries.empty() && entries.front().threat;
}

LocalEngineManager::EngineWrapper* LocalEngineManager::GetLastEngine() const {
    return entries.empty() ? nullptr : entries.back().engine;
}

void LocalEngineManager::PairEngineWindow(const EngineWrapper* engine, EngineOutputWindow* pane) {
    if (Entry* entry = Find(engine))
        entry->pane = pane;
}

EngineOutputWindow* LocalEngineManager::GetEngineWindow(const EngineWrapper* engine) const {
    const Entry* entry = Find(engine);
    return entry ? entry->pane : nullptr;
}

LocalEngineManager::EngineWrapper*
LocalEngineManager::GetWindowEngine(const EngineOutputWindow* pane) const {
    if (pane == nullptr)
        return nullptr;
    auto found = std::find_if(entries.begin(), entries.end(),
                              [pane](const Entry& entry) { return entry.pane == pane; });
    return found == entries.end() ? nullptr : found->engine;
}

void LocalEngineManager::ResetMainPane() {
    if (EngineOutputWindow* pane = GetEngineWindow(GetMainEngine()); pane && resetPane)
        resetPane(pane);
}

LocalEngineManager::Entry* LocalEngineManager::Find(const EngineWrapper* engine) {
    auto found = std::find_if(entries.begin(), entries.end(),
                              [engine](const Entry& entry) { return entry.engine == engine; });
    return found == entries.end() ? nullptr : &*found;
}

const LocalEngineManager::Entry* LocalEngineManager::Find(const EngineWrapper* engine) const {
    return const_cast<LocalEngineManager*>(this)->Find(engine);
}
