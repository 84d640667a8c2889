/*
 * Keeps the wrappers of the running analysis engines in the order they were added and ties them,
 * through pairs, to an output pane, a game and flags such as locked, paused and threat. Reports
 * from an engine come in over the links installed on its wrapper, are matched to the pair and go
 * on to the paneOutput and resetPane callbacks and to the registered listeners. A game change
 * first closes or replaces engines that cannot play the variant, then starts the unlocked ones.
 * Several start, stop and line-setting calls share the Busy flag, so one reached from inside
 * another returns without effect.
 */
#include "app/engines/localenginemanager.h"

#include "app/chess/gamecursor.h"
#include "app/chess/move.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/engines/configuredengine.h"
#include "app/engines/configuredenginestore.h"
#include "app/engines/engine.h"
#include "app/engines/engine64.h"
#include "app/engines/enginealiases.h"
#include "app/engines/engineconfigstore.h"
#include "app/engines/engineunloading.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"

#include "app/core/events/pumpingwait.h"

#include <algorithm>

namespace {

// The static is made on first use and shared by every manager, so a source can be set before a
// manager exists. While it is empty the switches count as unknown.
LocalEngineManager::SearchSwitchesSource& SearchSwitchesHook() {
    static LocalEngineManager::SearchSwitchesSource source;
    return source;
}

// Sets the flag for the scope of a guarded operation.
class BusyScope {
public:
    // Scopes do not nest: an inner one would clear the flag while the outer operation still runs,
    // so callers test the flag before making a scope.
    explicit BusyScope(bool& flag) : flag(flag) { flag = true; }
    ~BusyScope() { flag = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& flag;
};

// Whether the game's side to move may have its threat analysed: not in check, and the move
// that led here (when there is one) is a real move.
bool ThreatAnalysable(GameCursor* game) {
    if (!game || !game->position)
        return false;
    const ChessPosition* chess = game->position->AsChessPosition();
    if (chess != nullptr && chess->IsInCheck())
        return false;
    const int ply = game->GetPly();
    // At ply 0 no move led here; returning now also keeps GetMove from being asked for index -1.
    if (ply == 0)
        return true;
    const CompactMove last(game->GetMove(ply - 1));
    return last.from != last.to;
}

// Tells every listener of the set the notice, in ascending address order. Each step looks the
// next listener up afresh, so a listener that adds or removes listeners while it is told never
// leaves the walk on one that is gone.
void TellInOrder(const std::set<EngineManagerListener*>& listeners,
                 void (EngineManagerListener::*notice)(ChessEngine64::EngineWrapper&),
                 ChessEngine64::EngineWrapper& wrapper) {
    for (auto next = listeners.begin(); next != listeners.end();) {
        // The pointer is copied out before the call, because the notice may erase this entry and
        // with it the iterator.
        EngineManagerListener* const listener = *next;
        (listener->*notice)(wrapper);
        // Only the address is compared, so this works even when the listener has just been
        // removed. With A < B < C and B removing itself, the next one told is C. A listener added
        // during the walk is told if its address lies above the current one and skipped if below.
        next = listeners.upper_bound(listener);
    }
}

} // namespace

// Setting the source applies nothing by itself; the switches reach the wrappers at the next
// ApplyEngineSearchParams.
void LocalEngineManager::SetSearchSwitchesSource(SearchSwitchesSource source) {
    SearchSwitchesHook() = std::move(source);
}

// The manager is its own listener: DepthChanged tells Listeners, and the manager's OnDepthChanged
// then draws the depth in the pane. MainSpec starts as an empty spec rather than null because
// other methods use it without a test.
LocalEngineManager::LocalEngineManager() : MainSpec(std::make_unique<EngineSpec>()) {
    AddListener(this);
}

// Wrappers passed in by AddEngine or AddPair are not owned here and may outlive the manager, so
// their links back to it are cleared.
LocalEngineManager::~LocalEngineManager() {
    for (const auto& pair : Pairs)
        DetachWrapperLinks(pair->wrapper);
}

void LocalEngineManager::OnAppEvent(AppEvent& event) {
    if (event.kind == kAppEventEngineSearchParams)
        ApplyEngineSearchParams();
    else if (event.kind == ChessEngine64::kAppEventEngineUnloaded)
        OnEngineUnloaded(static_cast<ChessEngine64::EngineUnloadedEvent&>(event).GetEngine());
}

// Handles one half of an engine pair going away. When the companion goes, the main engine stays
// and its pane is unlocked; when the main engine goes, the companion is closed together with its
// window. Engines in neither role are ignored.
void LocalEngineManager::OnEngineUnloaded(Engine* engine) {
    ChessEngine64::Engine64* unloaded = engine ? engine->AsEngine64() : nullptr;
    if (!unloaded || (!unloaded->IsCompanion() && !unloaded->IsPairMain()))
        return;
    const bool companion = unloaded->IsCompanion();
    // The pair whose engine has the other role with this engine as partner.
    EngineAndWinItem* partner = nullptr;
    for (const auto& pair : Pairs) {
        Engine* other = pair->wrapper->GetEngine();
        ChessEngine64::Engine64* other64 = other ? other->AsEngine64() : nullptr;
        // A partner must have the opposite role and name the unloaded engine's process as its own
        // partner, so two pairs running at once are not mixed up.
        if (other64 && other64 != unloaded &&
            (companion ? other64->IsPairMain() : other64->IsCompanion()) &&
            other64->GetPartnerProcessId() == unloaded->GetProcessId())
            partner = pair.get();
    }
    if (!partner)
        return;
    if (companion) {
        partner->wrapper->GetEngine()->AsEngine64()->PairAsMain(0);
        partner->locked = false;
        return;
    }
    unloaded->PairAsMain(0);
    // The pane is read first because CloseEngine erases the pair, after which partner points to
    // nothing valid.
    EngineOutputWindow* pane = partner->pane;
    CloseEngine(partner->wrapper);
    if (pane)
        SendCloseEngineWindow(pane);
}

// Null and wrappers already listed are ignored. The pair starts without a pane, so the engine can
// search while its output is dropped until PairEngineWindow or AddPair supplies one.
void LocalEngineManager::AddEngine(EngineWrapper* engine) {
    if (engine == nullptr || ContainsWrapper(engine))
        return;
    AddPair(engine, nullptr);
    AddWrapper(engine);
}

void LocalEngineManager::RemoveEngine(EngineWrapper* engine) {
    DetachPair(engine);
    std::erase(Wrappers, engine);
    // DetachPair clears MainWrapper too, but only when it found a pair; this covers a wrapper
    // without one. The engine itself is not unloaded here, which is CloseEngine's work.
    if (MainWrapper == engine)
        MainWrapper = nullptr;
}

// The manager owns the new wrapper. The returned pointer survives growth of ownWrappers, since the
// vector holds pointers to the wrappers, and ends when CloseEngine is called for it.
LocalEngineManager::EngineWrapper* LocalEngineManager::CreateEngineWrapper() {
    ownWrappers.push_back(std::make_unique<EngineWrapper>());
    AddEngine(ownWrappers.back().get());
    return ownWrappers.back().get();
}

// Making a pair does not list the wrapper in Wrappers, so OnGameChanged, GetMainEngine and other
// walks over Wrappers pass it by.
void LocalEngineManager::AddPair(EngineWrapper* wrapper, EngineOutputWindow* pane) {
    if (!wrapper)
        return;
    EngineAndWinItem* pair = FindPair(wrapper);
    if (pair) {
        // An existing pair keeps its flags and game; just the pane changes, and a null pane takes
        // the old one away.
        pair->pane = pane;
    } else {
        Pairs.push_back(std::make_unique<EngineAndWinItem>());
        pair = Pairs.back().get();
        pair->wrapper = wrapper;
        pair->pane = pane;
    }
    InstallWrapperLinks(wrapper);
    if (pane && wrapper->GetEngine())
        SetEngineTitle(pane, *wrapper);
}

// Keep this in step with DetachWrapperLinks: a link set here but not cleared there would leave a
// wrapper calling a manager that is gone.
void LocalEngineManager::InstallWrapperLinks(EngineWrapper* wrapper) {
    if (!wrapper)
        return;
    wrapper->SetLinesLink(this);
    wrapper->SetRefutationLink(this);
    wrapper->SetSampleLink(this);
    wrapper->SetResultResetLink(this);
    wrapper->SetNodesLink(this);
    wrapper->SetDepthLink(this);
}

void LocalEngineManager::DetachWrapperLinks(EngineWrapper* wrapper) {
    if (!wrapper)
        return;
    wrapper->SetLinesLink(nullptr);
    wrapper->SetRefutationLink(nullptr);
    wrapper->SetSampleLink(nullptr);
    wrapper->SetResultResetLink(nullptr);
    wrapper->SetNodesLink(nullptr);
    wrapper->SetDepthLink(nullptr);
}

void LocalEngineManager::AddWrapper(EngineWrapper* wrapper) {
    Wrappers.push_back(wrapper);
    // The first wrapper added may become the target of the search switches, and a later one has to
    // have its own cleared, so they are dealt out again after each addition.
    ApplyEngineSearchParams();
}

bool LocalEngineManager::ContainsWrapper(const EngineWrapper* engine) const {
    return std::find(Wrappers.begin(), Wrappers.end(), engine) != Wrappers.end();
}

// Leaves Wrappers untouched. Erasing the pair destroys it, so pointers got from FindPair for this
// wrapper are invalid afterwards.
void LocalEngineManager::DetachPair(EngineWrapper* wrapper) {
    const auto at = std::find_if(Pairs.begin(), Pairs.end(),
                                 [wrapper](const auto& pair) { return pair->wrapper == wrapper; });
    if (at == Pairs.end())
        return;
    DetachWrapperLinks(wrapper);
    Pairs.erase(at);
    if (MainWrapper == wrapper)
        MainWrapper = nullptr;
}

void LocalEngineManager::AddListener(EngineManagerListener* listener) {
    if (listener)
        Listeners.insert(listener);
}

void LocalEngineManager::RemoveListener(EngineManagerListener* listener) {
    Listeners.erase(listener);
}

void LocalEngineManager::AddOutputHandler(EngineManagerListener* handler) {
    if (handler)
        OutputHandlers.insert(handler);
}

void LocalEngineManager::RemoveOutputHandler(EngineManagerListener* handler) {
    OutputHandlers.erase(handler);
}

// Output is dropped silently when the wrapper has no pair, the pair has no pane or no paneOutput
// callback is set.
void LocalEngineManager::ShowOutput(EngineWrapper& wrapper, PaneOutput output) {
    const EngineAndWinItem* pair = FindPair(&wrapper);
    if (pair && pair->pane && paneOutput)
        paneOutput(pair->pane, output, wrapper);
}

void LocalEngineManager::LinesChanged(EngineWrapper& wrapper) {
    ShowOutput(wrapper, PaneOutput::Lines);
    TellInOrder(OutputHandlers, &EngineManagerListener::OnEngineOutput, wrapper);
}

void LocalEngineManager::RefutationChanged(EngineWrapper& wrapper) {
    ShowOutput(wrapper, PaneOutput::Refutation);
}

void LocalEngineManager::SampleChanged(EngineWrapper& wrapper) {
    ShowOutput(wrapper, PaneOutput::Sample);
}

void LocalEngineManager::ResultReset(EngineWrapper& wrapper) {
    const EngineAndWinItem* pair = FindPair(&wrapper);
    if (pair && pair->pane && resetPane)
        resetPane(pair->pane);
}

void LocalEngineManager::NodesChanged(EngineWrapper& wrapper) {
    ShowOutput(wrapper, PaneOutput::Nodes);
}

void LocalEngineManager::DepthChanged(EngineWrapper& wrapper) {
    TellInOrder(Listeners, &EngineManagerListener::OnDepthChanged, wrapper);
}

void LocalEngineManager::OnDepthChanged(EngineWrapper& wrapper) {
    ShowOutput(wrapper, PaneOutput::Depth);
}

EngineOutputWindow* LocalEngineManager::GetFirstWindow() const {
    for (const auto& pair : Pairs)
        if (pair->pane)
            return pair->pane;
    return nullptr;
}

// Searches in the order of Wrappers, while GetFirstWindow goes by Pairs; a pane whose wrapper was
// added by AddPair alone is therefore not found here.
EngineOutputWindow* LocalEngineManager::FindFirstUnlockedWindow() const {
    for (const EngineWrapper* wrapper : Wrappers)
        if (const EngineAndWinItem* pair = FindPair(wrapper); pair && pair->pane && !pair->locked)
            return pair->pane;
    return nullptr;
}

// The first pair with a pane answers for all of them; without a pane the answer is false.
bool LocalEngineManager::IsFirstWindowActive() const {
    for (const auto& pair : Pairs)
        if (pair->pane)
            return !pair->paused;
    return false;
}

const EngineAndWinItem* LocalEngineManager::GetMainWindowDisplay() const {
    const EngineAndWinItem* pair = FindPair(MainWrapper);
    return pair && pair->pane ? pair : nullptr;
}

void LocalEngineManager::SetWindowsOption(bool value) {
    for (const auto& pair : Pairs)
        if (pair->pane)
            pair->option = value;
}

void LocalEngineManager::SuspendEngineWindows() {
    for (const auto& pair : Pairs)
        if (pair->pane)
            pair->paused = true;
}

void LocalEngineManager::ResumeEngineWindows() {
    for (const auto& pair : Pairs)
        if (pair->pane)
            pair->paused = false;
}

void LocalEngineManager::SetWindowsReference(std::int32_t first, std::int32_t second) {
    for (const auto& pair : Pairs)
        if (pair->pane)
            pair->reference = {first, second};
}

void LocalEngineManager::UnlockAllWindows() {
    for (const auto& pair : Pairs)
        if (pair->pane)
            pair->locked = false;
}

// Reaches just the panes of listed wrappers, whereas UnlockAllWindows also covers pairs made by
// AddPair alone. In both, a pair without a pane keeps its lock.
void LocalEngineManager::UnlockWrappersWindows() {
    for (const EngineWrapper* wrapper : Wrappers)
        if (EngineAndWinItem* pair = FindPair(wrapper); pair && pair->pane)
            pair->locked = false;
}

void LocalEngineManager::UnlockAndClearAllWindows() {
    for (const auto& pair : Pairs)
        if (pair->pane) {
            pair->locked = false;
            if (resetPane)
                resetPane(pair->pane);
        }
}

// The function is given the manager but must not add or remove pairs through it, as that would
// invalidate the loop over Pairs.
void LocalEngineManager::ForEachWindow(void (*function)(LocalEngineManager&, EngineOutputWindow*,
                                                        void*),
                                       void* data) {
    for (const auto& pair : Pairs)
        if (pair->pane)
            function(*this, pair->pane, data);
}

EngineOutputWindow* LocalEngineManager::ShowEngineTitle(EngineWrapper* wrapper) {
    const EngineAndWinItem* pair = FindPair(wrapper);
    if (!pair || !pair->pane)
        return nullptr;
    SetEngineTitle(pair->pane, *wrapper);
    return pair->pane;
}

void LocalEngineManager::SetEngineTitle(EngineOutputWindow* pane, EngineWrapper& wrapper) {
    if (paneOutput)
        paneOutput(pane, PaneOutput::Title, wrapper);
}

void LocalEngineManager::ResetEngineWindow(EngineWrapper* wrapper) {
    const EngineAndWinItem* pair = FindPair(wrapper);
    if (pair && pair->pane && paneOutput)
        paneOutput(pair->pane, PaneOutput::Idle, *wrapper);
}

EngineOutputWindow* LocalEngineManager::SetWindowCallback(EngineWrapper* wrapper,
                                                          const Link& link) {
    EngineAndWinItem* pair = FindPair(wrapper);
    if (!pair || !pair->pane)
        return nullptr;
    pair->callback = link;
    return pair->pane;
}

// Needs a pane as well as the flag, unlike IsThreatShown, which reads the main engine's flag even
// when it has no pane.
bool LocalEngineManager::IsThreatMode(const EngineWrapper* wrapper) const {
    const EngineAndWinItem* pair = FindPair(wrapper);
    return pair && pair->pane && pair->threat;
}

// Refused while the pane is paused. Success stores the flag and leaves a running search alone;
// StartEngineInWindow reads it at the next start.
bool LocalEngineManager::SetPaneThreatMode(EngineWrapper* wrapper, bool on) {
    EngineAndWinItem* pair = FindPair(wrapper);
    if (!pair || !pair->pane || pair->paused)
        return false;
    pair->threat = on;
    return true;
}

void LocalEngineManager::AttachWindowsToGame(GameCursor* game, std::int32_t first,
                                             std::int32_t second) {
    for (const auto& pair : Pairs)
        if (pair->pane && !pair->locked) {
            pair->game = game;
            pair->gameReference = {first, second};
        }
}

// Unlike AttachWindowsToGame this includes locked panes: their engine is stopped, the lock dropped
// and the game pointer cleared, so they no longer refer to a game that is about to go.
void LocalEngineManager::DetachWindowsFromGame(const GameCursor* game) {
    for (const auto& pair : Pairs)
        if (pair->pane && pair->game == game) {
            pair->wrapper->Stop();
            pair->locked = false;
            pair->game = nullptr;
            pair->gameReference = {};
        }
}

void LocalEngineManager::RememberEngineSettings(const EngineWrapper* engine) {
    if (!engine)
        return;
    if (EngineSpecStore* store = GetEngineSpecStore())
        store->RememberWrapper(*engine);
}

// The order matters: settings are taken from the wrapper while its engine is still attached, then
// the engine is unloaded, then the wrapper leaves the lists. A wrapper made by CreateEngineWrapper
// is destroyed last, so the caller's pointer is dead afterwards; one owned elsewhere is merely
// forgotten.
void LocalEngineManager::CloseEngine(EngineWrapper* engine) {
    if (!engine || !ContainsWrapper(engine))
        return;
    RememberEngineSettings(engine);
    if (Engine* running = engine->GetEngine())
        ChessEngine64::UnloadEngine(running);
    RemoveEngine(engine);
    std::erase_if(ownWrappers, [engine](const auto& own) { return own.get() == engine; });
}

void LocalEngineManager::CloseAllEngines() {
    // CloseEngine takes the front wrapper out of the list, so the loop ends; iterating over
    // Wrappers instead would use erased positions.
    while (!Wrappers.empty())
        CloseEngine(Wrappers.front());
}

void LocalEngineManager::CloseAllPairs() {
    while (!Pairs.empty()) {
        EngineWrapper* wrapper = Pairs.front()->wrapper;
        // CloseEngine returns at once for a wrapper not in Wrappers, which would leave the pair in
        // place and this loop endless, so such a pair is detached directly.
        if (ContainsWrapper(wrapper))
            CloseEngine(wrapper);
        else
            DetachPair(wrapper);
    }
}

// The result is true whether or not a receiver acted on the event.
bool LocalEngineManager::SendCloseEngineWindow(EngineOutputWindow* pane) {
    CloseEngineWinEvent event(pane);
    BroadcastAppEvent(event);
    return true;
}

// Walks from the newest wrapper to the oldest, skipping frozen ones; a wrapper without an engine
// counts as fitting. The first unfit one met is kept as candidate and the rest are closed. With A,
// B, C and none fitting, B and A close and C is given a new engine; if A fits, B and C both close.
void LocalEngineManager::AdaptEnginesToVariant(int variant) {
    EngineWrapper* candidate = nullptr;
    bool fitting = false;
    // Closing changes Wrappers, so the unfit ones are gathered during the walk and closed after
    // it.
    std::vector<EngineWrapper*> unfit;
    for (auto wrapper = Wrappers.rbegin(); wrapper != Wrappers.rend(); ++wrapper) {
        if (IsOutputFrozen(*wrapper))
            continue;
        Engine* engine = (*wrapper)->GetEngine();
        if (!engine || ChessEngine64::SupportsVariant(*engine, variant))
            fitting = true;
        else if (!candidate)
            candidate = *wrapper;
        else
            unfit.push_back(*wrapper);
    }
    for (EngineWrapper* engine : unfit)
        CloseEngine(engine);
    if (!candidate)
        return;
    if (!fitting && LoadVariantEngine(*candidate, variant))
        return;
    // Reached when another engine already fits or when no engine for the variant could be loaded.
    CloseEngine(candidate);
}

bool LocalEngineManager::LoadVariantEngine(EngineWrapper& wrapper, int variant) {
    EngineSpecStore* store = GetEngineSpecStore();
    LoadedEngineManager* loaded = GetLoadedEngineManager();
    if (!store || !loaded)
        return false;
    EngineSpec engineSpec;
    store->GetSpec(engineSpec, variant);
    // The store's answer is checked again for the variant, and an engine name that is already
    // running is refused. Up to here the wrapper still has its old engine.
    if (!engineSpec.SupportsVariant(variant) || loaded->HasEngineNamed(engineSpec.Name))
        return false;
    Engine* old = wrapper.GetEngine();
    // The wrapper lets go of the old engine before it is unloaded, so it does not hold a pointer
    // to it. If the load below fails the wrapper is left without that engine, and
    // AdaptEnginesToVariant closes it.
    wrapper.SetEngine(nullptr);
    if (old)
        ChessEngine64::UnloadEngine(old);
    return engineSpec.LoadEngine(wrapper);
}

// Callers hold Busy across this wait, so guarded calls that arrive meanwhile return without
// effect. A pause callback, when set, replaces the message-pumping wait.
void LocalEngineManager::RestartAfterLineSetting(EngineWrapper& wrapper, bool restart) {
    if (!restart)
        return;
    wrapper.RestartSearch();
    if (pause)
        pause(kLineCountRestartWaitMs);
    else
        WaitPumpingMessages(kLineCountRestartWaitMs, false);
}

// A call while Busy is dropped, not queued. Without restart the new count is stored and the
// running search is not restarted here.
void LocalEngineManager::SetLineCount(EngineWrapper* engine, std::int32_t lines, bool restart) {
    if (Busy || !ContainsWrapper(engine))
        return;
    const BusyScope scope(Busy);
    engine->lineCount = lines;
    RestartAfterLineSetting(*engine, restart);
}

// The wrapper is found through its pane, so this also works for a pair missing from Wrappers,
// which SetLineCount would refuse.
void LocalEngineManager::SetLineSettingA(EngineOutputWindow* pane, std::int32_t value, bool on,
                                         bool restart) {
    EngineWrapper* wrapper = GetWindowEngine(pane);
    if (Busy || !wrapper)
        return;
    const BusyScope scope(Busy);
    wrapper->lineWindow = value;
    wrapper->lineWindowOn = on;
    RestartAfterLineSetting(*wrapper, restart);
}

void LocalEngineManager::SetLineSettingB(EngineOutputWindow* pane, std::int32_t value, bool on,
                                         bool restart) {
    EngineWrapper* wrapper = GetWindowEngine(pane);
    if (Busy || !wrapper)
        return;
    const BusyScope scope(Busy);
    wrapper->lineSettingB = value;
    wrapper->lineSettingBOn = on;
    RestartAfterLineSetting(*wrapper, restart);
}

// Stops the engine of every pair, locked or not, and clears the panes.
void LocalEngineManager::StopAll() {
    if (Busy)
        return;
    const BusyScope scope(Busy);
    for (const auto& pair : Pairs) {
        pair->wrapper->Stop();
        if (pair->pane && resetPane)
            resetPane(pair->pane);
    }
}

void LocalEngineManager::StopUnlockedEngines() {
    for (EngineWrapper* wrapper : Wrappers) {
        const EngineAndWinItem* pair = FindPair(wrapper);
        // A lock counts here only together with a pane: a locked pair without one is still
        // stopped.
        if (!pair || (pair->pane && pair->locked))
            continue;
        wrapper->Stop();
        if (pair->pane && resetPane)
            resetPane(pair->pane);
    }
}

void LocalEngineManager::StopEngineOfWindow(EngineOutputWindow* pane) {
    EngineWrapper* wrapper = GetWindowEngine(pane);
    if (Busy || !wrapper)
        return;
    const BusyScope scope(Busy);
    wrapper->Stop();
}

// Needs a best move to improve on and an engine able to search for the next best. True means that
// the request was passed on, not that a better move was found.
bool LocalEngineManager::RequestSearchBetter(EngineOutputWindow* pane, std::int32_t margin) {
    EngineWrapper* wrapper = GetWindowEngine(pane);
    if (Busy || !wrapper || !wrapper->HasBestMove() || !wrapper->CanSearchNextBest())
        return false;
    const BusyScope scope(Busy);
    wrapper->SearchNextBestWithin(margin);
    return true;
}

// Searches as if the side to move had passed, which shows what the other side threatens. A side in
// check cannot pass, so nothing starts then. The game must have a position; StartEngineInWindow
// checks that first.
void LocalEngineManager::StartThreatSearch(EngineWrapper& wrapper, GameCursor& game) {
    const ChessPosition* chess = game.position->AsChessPosition();
    if (chess && chess->IsInCheck())
        return;
    wrapper.PrepareGameSearch(game);
    Move pass;
    pass.special = MoveFlag::kNullMove;
    if (!wrapper.AppendMove(pass)) {
        // When the null move cannot be appended to the game's line, the pass is made on a copy and
        // that position is searched alone. The copy keeps the game's own position unchanged.
        const std::unique_ptr<Position> passed(game.position->Clone());
        passed->DoNullMove();
        wrapper.PreparePositionSearch(*passed);
    }
    wrapper.PlayBookOrSearch();
}

// Does nothing while Busy, for a null or unpaired wrapper, for a locked pair or for a game without
// a position. A pane is not needed.
void LocalEngineManager::StartEngineInWindow(EngineWrapper* engine, GameCursor& game) {
    const EngineAndWinItem* pair = FindPair(engine);
    if (Busy || !pair || pair->locked || !game.position)
        return;
    const BusyScope scope(Busy);
    if (pair->threat) {
        StartThreatSearch(*engine, game);
        return;
    }
    engine->PrepareGameSearch(game);
    engine->PlayBookOrSearch();
}

void LocalEngineManager::OnGameChanged(GameCursor& game) {
    // Has to come first: it may close wrappers, and the list of engines to start must not contain
    // those.
    if (game.position)
        AdaptEnginesToVariant(game.position->GetVariant());
    std::vector<EngineWrapper*> following;
    for (EngineWrapper* wrapper : Wrappers) {
        EngineAndWinItem* pair = FindPair(wrapper);
        if (!pair || pair->locked)
            continue;
        pair->threat = false;
        // The pair keeps the game's address, so DetachWindowsFromGame is needed before the game
        // goes away. Pairs are updated before the first engine starts.
        pair->game = &game;
        following.push_back(wrapper);
    }
    for (EngineWrapper* engine : following)
        StartEngineInWindow(engine, game);
}

// Asks about the first unlocked pane's game, while CanToggleThreat asks about the first wrapper's,
// even if that one is locked or has no pane.
bool LocalEngineManager::CanAnalyseThreat() const {
    const EngineAndWinItem* pair = FindPairOfWindow(FindFirstUnlockedWindow());
    return pair && ThreatAnalysable(pair->game);
}

bool LocalEngineManager::CanToggleThreat() const {
    const EngineAndWinItem* pair = FindPair(GetMainEngine());
    return pair && ThreatAnalysable(pair->game);
}

// Flips the flag without restarting a search. The pair cannot be null here because CanToggleThreat
// has just found it. OnGameChanged clears the flag again for an unlocked pair.
void LocalEngineManager::ToggleThreat() {
    if (CanToggleThreat())
        FindPair(GetMainEngine())->threat = !IsThreatShown();
}

bool LocalEngineManager::IsThreatShown() const {
    const EngineAndWinItem* pair = FindPair(GetMainEngine());
    return pair && pair->threat;
}

bool LocalEngineManager::ChooseMoveFromEngines(Move& move) {
    for (EngineWrapper* wrapper : Wrappers) {
        const EngineAndWinItem* pair = FindPair(wrapper);
        // The first engine with a best move decides: if its ChooseMove fails, later engines are
        // not asked.
        if (pair && pair->pane && !pair->locked && wrapper->HasBestMove())
            return wrapper->ChooseMove(move);
    }
    return false;
}

bool LocalEngineManager::HasMoveFromEngines() const {
    return std::any_of(Wrappers.begin(), Wrappers.end(), [this](const EngineWrapper* wrapper) {
        const EngineAndWinItem* pair = FindPair(wrapper);
        return pair && pair->pane && !pair->locked && wrapper->HasBestMove();
    });
}

bool LocalEngineManager::HasFreeEngine() const {
    return std::any_of(Wrappers.begin(), Wrappers.end(), [this](const EngineWrapper* wrapper) {
        const EngineAndWinItem* pair = FindPair(wrapper);
        // A locked pair without a pane counts as free here, although IsOutputFrozen calls it
        // frozen.
        return !pair || !pair->pane || !pair->locked;
    });
}

// Needs an unfrozen wrapper with an engine, but no pane and no best move, unlike
// ChooseMoveFromEngines.
LocalEngineManager::EngineWrapper* LocalEngineManager::GetFirstActiveEngine() const {
    for (EngineWrapper* wrapper : Wrappers)
        if (!IsOutputFrozen(wrapper) && wrapper->GetEngine() != nullptr)
            return wrapper;
    return nullptr;
}

bool LocalEngineManager::GetActiveEngineMove(Move& move) const {
    EngineWrapper* engine = GetFirstActiveEngine();
    return engine != nullptr && engine->ChooseMove(move);
}

// Marks the panes but does not deal out the search switches again, which SetMainEngineFromWrapper
// does. A wrapper without an engine yields an empty spec here.
void LocalEngineManager::SetMainEngine(EngineWrapper* wrapper) {
    for (const auto& pair : Pairs)
        if (pair->pane)
            pair->mainMarker = pair->wrapper == wrapper;
    MainWrapper = wrapper;
    Engine* engine = wrapper ? wrapper->GetEngine() : nullptr;
    MainSpec = engine ? std::make_unique<EngineSpec>(engine) : std::make_unique<EngineSpec>();
}

// Removes the marks alone; MainWrapper stays, so the search switches still go to the same wrapper.
void LocalEngineManager::ClearMainMarks() {
    for (const auto& pair : Pairs)
        pair->mainMarker = false;
    ApplyEngineSearchParams();
}

void LocalEngineManager::SetMainEngineFromWrapper(EngineWrapper* wrapper) {
    MainWrapper = wrapper;
    if (Engine* engine = wrapper ? wrapper->GetEngine() : nullptr) {
        MainSpec = std::make_unique<EngineSpec>(engine);
        ShowEngineTitle(wrapper);
    } else {
        // Without a loaded engine the spec is built from the wrapper itself; a null wrapper gives
        // an empty one.
        MainSpec = wrapper ? std::make_unique<EngineSpec>(wrapper) : std::make_unique<EngineSpec>();
    }
    ApplyEngineSearchParams();
}

void LocalEngineManager::ClearMainSpecParameters() {
    MainSpec->ClearParameters();
}

void LocalEngineManager::RefreshMainSpecVariants() {
    if (MainSpec->IsUci())
        MainSpec->RefreshVariants();
}

// Gives the switches and history links to one wrapper and clears them on the rest, so a former
// main engine loses them when the role moves. The target is MainWrapper, or the first wrapper when
// that is null.
void LocalEngineManager::ApplyEngineSearchParams() {
    std::array<bool, 3> switches{};
    const bool known = SearchSwitchesHook() && SearchSwitchesHook()(switches);
    EngineWrapper* target = MainWrapper ? MainWrapper : GetMainEngine();
    for (EngineWrapper* wrapper : Wrappers) {
        if (wrapper == target) {
            // With no source, or one that reports failure, the target keeps what it had; the other
            // wrappers are still cleared.
            if (!known)
                continue;
            wrapper->engineSwitches = switches;
            wrapper->SetHistoryPieceToLink(MainHistoryToLink);
            wrapper->SetHistoryPieceMovesLink(MainHistoryMovesLink);
            continue;
        }
        wrapper->engineSwitches = {};
        wrapper->SetHistoryPieceToLink(nullptr);
        wrapper->SetHistoryPieceMovesLink(nullptr);
    }
}

void LocalEngineManager::SaveMainEngine(EngineConfigStore& config) const {
    config.ResetGroup(SString(kMainEngineGroup));
    MainSpec->WriteToConfig(config, 0);
}

// If the group is absent, MainSpec stays as it was.
void LocalEngineManager::LoadMainEngine(EngineConfigStore& config) {
    if (config.OpenGroup(SString(kMainEngineGroup)))
        MainSpec->ReadFromConfig(config, 0);
}

// Tries the remembered main engine first, then the store's spec for variant 0. The wrapper becomes
// the main one even if both fail, and MainSpec is rebuilt from the outcome, so after a fallback it
// describes the engine that was actually loaded.
void LocalEngineManager::LoadMainEngineInto(EngineWrapper& wrapper) {
    if (MainSpec->Name.Len() > 0)
        MainSpec->LoadEngine(wrapper);
    if (!wrapper.GetEngine())
        if (EngineSpecStore* store = GetEngineSpecStore()) {
            EngineSpec engineSpec;
            store->GetSpec(engineSpec, 0);
            engineSpec.LoadEngine(wrapper);
        }
    SetMainEngineFromWrapper(&wrapper);
}

// The main engine here is the oldest wrapper, whatever MainWrapper says; once it is removed, the
// next in the list takes its place.
LocalEngineManager::EngineWrapper* LocalEngineManager::GetMainEngine() const {
    return Wrappers.empty() ? nullptr : Wrappers.front();
}

LocalEngineManager::EngineWrapper* LocalEngineManager::GetLastEngine() const {
    return Wrappers.empty() ? nullptr : Wrappers.back();
}

// Frozen output and a locked pane are the same flag, so freezing also keeps the engine out of
// OnGameChanged and AdaptEnginesToVariant.
void LocalEngineManager::SetOutputFrozen(const EngineWrapper* engine, bool frozen) {
    if (EngineAndWinItem* pair = FindPair(engine))
        pair->locked = frozen;
}

bool LocalEngineManager::IsOutputFrozen(const EngineWrapper* engine) const {
    const EngineAndWinItem* pair = FindPair(engine);
    return pair != nullptr && pair->locked;
}

// Sets the game even on a locked pair, which AttachWindowsToGame would skip, and starts no search.
void LocalEngineManager::SetPaneCursor(const EngineWrapper* engine, GameCursor* cursor) {
    if (EngineAndWinItem* pair = FindPair(engine))
        pair->game = cursor;
}

// Just swaps the pane, null included; unlike AddPair it makes no pair and shows no title.
void LocalEngineManager::PairEngineWindow(const EngineWrapper* engine, EngineOutputWindow* pane) {
    if (EngineAndWinItem* pair = FindPair(engine))
        pair->pane = pane;
}

EngineOutputWindow* LocalEngineManager::FindEngineWindow(const EngineWrapper* engine) const {
    const EngineAndWinItem* pair = FindPair(engine);
    return pair ? pair->pane : nullptr;
}

LocalEngineManager::EngineWrapper*
LocalEngineManager::GetWindowEngine(const EngineOutputWindow* pane) const {
    const EngineAndWinItem* pair = FindPairOfWindow(pane);
    return pair ? pair->wrapper : nullptr;
}

void LocalEngineManager::ResetMainPane() {
    if (EngineOutputWindow* pane = FindEngineWindow(GetMainEngine()); pane && resetPane)
        resetPane(pane);
}

long LocalEngineManager::OnPaneStartPressed(void* pane) {
    return paneStopLink.Call(pane);
}

// Pairs are held by pointer, so the result stays valid when Pairs grows and ends when this pair is
// erased.
EngineAndWinItem* LocalEngineManager::FindPair(const EngineWrapper* wrapper) const {
    if (!wrapper)
        return nullptr;
    const auto found = std::find_if(Pairs.begin(), Pairs.end(), [wrapper](const auto& pair) {
        return pair->wrapper == wrapper;
    });
    return found == Pairs.end() ? nullptr : found->get();
}

EngineAndWinItem* LocalEngineManager::FindPairOfWindow(const EngineOutputWindow* pane) const {
    // Pairs without a pane store null, so a search for null would wrongly match the first of them.
    if (!pane)
        return nullptr;
    const auto found = std::find_if(Pairs.begin(), Pairs.end(),
                                    [pane](const auto& pair) { return pair->pane == pane; });
    return found == Pairs.end() ? nullptr : found->get();
}
