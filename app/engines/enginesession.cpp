#include "app/engines/enginesession.h"

#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/engines/engine.h"
#include "app/engines/enginehistorylistener.h"
#include "app/engines/engineprogresslistener.h"
#include "app/engines/enginesearchlistener.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/engines/searchclock.h"
#include "app/engines/searchcontroller32.h"
#include "app/engines/searchcontroller64.h"
#include "app/engines/searchsettings.h"
#include "app/engines/sparringchooser.h"
#include "app/engines/tablebaseaccess.h"
#include "app/engines/thinkresult32.h"
#include "app/engines/thinkresult64.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace ChessEngine64 {

namespace {

// The lock word that guards handing out controllers; taken by spinning with a pause.
std::atomic<bool> controllerLockWord{false};
constexpr auto kControllerLockPause = std::chrono::milliseconds(25);

class ControllerLock {
public:
    ControllerLock() {
        while (controllerLockWord.exchange(true))
            std::this_thread::sleep_for(kControllerLockPause);
    }
    ~ControllerLock() { controllerLockWord.store(false); }
    ControllerLock(const ControllerLock&) = delete;
    ControllerLock& operator=(const ControllerLock&) = delete;
};

// The results of an engine's kind.
std::unique_ptr<ThinkResult> MakeResultFor(Engine& engine) {
    if (engine.AsEngine32())
        return std::make_unique<ThinkResult32>();
    return std::make_unique<ThinkResult64>();
}

const Move& NoMove() {
    static const Move none;
    return none;
}

} // namespace

EngineSession::EngineSession(EngineWrapper& owner) : owner(owner) {
    // The engines probe the tablebases from their own threads: the library starts here, on the
    // thread that shows what it reports.
    if (const TablebaseAccess* tablebases = TablebaseAccess::Get())
        tablebases->Start();
}

EngineSession::~EngineSession() {
    StopPostedMove();
    if (current)
        ReleaseController(current);
    current = nullptr;
    ResetEngines(nullptr);
    for (auto& controller : controllers)
        controller.reset();
}

// --- engines and controllers ---

void EngineSession::ResetEngines(Engine* engine) {
    if (current)
        ReleaseController(current);
    current = nullptr;
    if (engine && engine == engines[0])
        return;
    for (int i = 1; i < kCapacity; ++i) {
        controllers[static_cast<std::size_t>(i)].reset();
        engines[static_cast<std::size_t>(i)] = nullptr;
    }
    PrepareResults(engine);
    SetEngine(engine);
    engineCount = 1;
}

void EngineSession::PrepareResults(Engine* engine) {
    if (finalResult && (!engine || finalResult->GetKind() != engine->GetKind())) {
        finalResult.reset();
        spareResult.reset();
        showFinal = false;
    }
    if (engine && !finalResult) {
        finalResult = MakeResultFor(*engine);
        spareResult = MakeResultFor(*engine);
    }
}

void EngineSession::SetEngine(Engine* engine) {
    engines[0] = engine;
    std::unique_ptr<DeepEngine>& controller = controllers[0];
    if (controller)
        controller->ReleaseEngine();
    if (controller && (!engine || controller->GetKind() != engine->GetKind()))
        controller.reset();
    if (engine && !controller && engine->AsEngine64())
        controller = std::make_unique<DeepEngine64>(this, owner);
    if (engine && !controller && engine->AsEngine32())
        controller = std::make_unique<DeepEngine32>(this, owner);
    if (engine && controller) {
        controller->SetEngine(engine);
        controller->AttachEngine(engine);
    }
}

void EngineSession::RemoveEngine(Engine* engine) {
    RemoveEngineWithin(engine, DeepEngine::kDetachTimeoutMs);
}

void EngineSession::RemoveUnloadedEngine(Engine* engine) {
    RemoveEngineWithin(engine, DeepEngine::kUnloadDetachTimeoutMs);
}

void EngineSession::RemoveEngineWithin(Engine* engine, std::uint32_t detachMs) {
    if (!engine || engine != engines[0])
        return;
    for (auto& controller : controllers)
        if (controller)
            controller->DetachEngine(engine, detachMs);
    ResetEngines(nullptr);
}

DeepEngine* EngineSession::AcquireController() {
    ControllerLock hold;
    for (auto& controller : controllers)
        if (controller && !controller->InUse) {
            controller->InUse = true;
            return controller.get();
        }
    return nullptr;
}

void EngineSession::ReleaseController(DeepEngine* controller) {
    if (!controller)
        return;
    controller->Cancel();
    controller->InUse = false;
}

void EngineSession::ClearLinks() {
    searchListener = nullptr;
    savedSearchListener = nullptr;
    historyListener = nullptr;
    progressListeners.fill(nullptr);
    for (auto& controller : controllers)
        if (controller)
            controller->DetachEngine(controller->GetEngine());
}

void EngineSession::NewGame() {
    for (int i = 0; i < engineCount; ++i)
        if (Engine* engine = engines[static_cast<std::size_t>(i)])
            engine->ClearHash();
    if (TablebaseAccess* tablebases = TablebaseAccess::Get())
        tablebases->NewGame();
}

DeepEngine* EngineSession::GetController(int index) const {
    if (index < 0 || index >= kCapacity)
        return nullptr;
    return controllers[static_cast<std::size_t>(index)].get();
}

// --- searches ---

std::int32_t EngineSession::SettingsKind() const {
    return owner.searchSettings ? owner.searchSettings->Kind : 0;
}

void EngineSession::StopSearch() {
    if (SettingsKind() == kLevelSparring && owner.searchSettings->Sparring)
        owner.searchSettings->Sparring->Active = false;
    StopPostedMove();
    if (current)
        ReleaseController(current);
    current = nullptr;
    showFinal = false;
}

void EngineSession::PrepareGameSearch(GameCursor& cursor) {
    StopSearch();
    current = AcquireController();
    if (!current)
        return;
    current->Report = true;
    current->SetQuiet(quietOption);
    current->SetGame(cursor);
}

void EngineSession::PreparePositionSearch(const Position& position) {
    StopSearch();
    current = AcquireController();
    if (!current)
        return;
    current->Report = true;
    current->SetQuiet(quietOption);
    current->SetPosition(position);
}

bool EngineSession::AnalyseGame(GameCursor& cursor, std::int32_t lines, std::int32_t depth) {
    SparringChooser* sparring =
        owner.searchSettings ? owner.searchSettings->Sparring.get() : nullptr;
    const bool active = sparring && sparring->Active;
    PrepareGameSearch(cursor);
    if (sparring)
        sparring->Active = active;
    return current && current->AnalyseGame(cursor, lines, depth);
}

bool EngineSession::AnalysePosition(const Position& position, std::int32_t lines,
                                    std::int32_t depth) {
    SparringChooser* sparring =
        owner.searchSettings ? owner.searchSettings->Sparring.get() : nullptr;
    const bool active = sparring && sparring->Active;
    PreparePositionSearch(position);
    if (sparring)
        sparring->Active = active;
    return current && current->AnalysePosition(position, lines, depth);
}

bool EngineSession::StartSearch() {
    if (!current)
        return false;
    showFinal = false;
    savedShowFinal = false;
    return current->StartSearch();
}

bool EngineSession::RestartSearch() {
    if (!current)
        return false;
    current->Cancel();
    return StartSearch();
}

bool EngineSession::ProbeBook(OpeningsBook* book, std::int16_t& lastBookPly) {
    return current && current->ProbeBook(book, lastBookPly);
}

bool EngineSession::AppendMove(const Move& move) {
    if (!current)
        return false;
    current->AppendMove(move);
    return true;
}

void EngineSession::MoveNow() {
    if (SettingsKind() == kLevelSparring && owner.searchSettings->Sparring)
        owner.searchSettings->Sparring->Active = false;
    if (current)
        current->MoveNow();
}

void EngineSession::StartPonder(GameCursor& cursor) {
    const std::int32_t kind = SettingsKind();
    if (kind == 0 || kind == kLevelMateProblem || kind == kLevelHandicap || kind == kLevelSparring)
        return;
    if (showFinal && finalResult) {
        current = AcquireController();
        showFinal = false;
        if (current) {
            current->Report = true;
            current->SetQuiet(quietOption);
            current->PonderFrom(*finalResult, cursor);
        }
    }
    showFinal = false;
}

bool EngineSession::OnOpponentMove(const Move& move) {
    if (!current)
        return false;
    ThinkResult* result = current->GetResult();
    if (result && result->bestMove == move && current->OnOpponentMove(move))
        return true;
    ReleaseController(current);
    current = nullptr;
    return false;
}

void EngineSession::SearchFinished(DeepEngine* controller) {
    if (!controller || controller != current)
        return;
    if (finalResult && controller->GetResult())
        finalResult->CopyFrom(*controller->GetResult());
    showFinal = finalResult != nullptr;
    ReleaseController(controller);
    current = nullptr;
    if (searchListener)
        searchListener->SearchFinished(owner);
}

void EngineSession::PostMoveReady(DeepEngine* controller) {
    StopPostedMove();
    postedController = controller;
    postedMoveTimer = GetSearchClock().StartTimer(0, [this] {
        postedMoveTimer = 0;
        DeepEngine* posted = postedController;
        postedController = nullptr;
        SearchFinished(posted);
    });
    if (postedMoveTimer == 0) {
        postedController = nullptr;
        SearchFinished(controller);
    }
}

void EngineSession::StopPostedMove() {
    if (postedMoveTimer != 0)
        GetSearchClock().StopTimer(postedMoveTimer);
    postedMoveTimer = 0;
    postedController = nullptr;
}

void EngineSession::SetQuietOption(bool quiet) {
    quietOption = quiet;
    if (current)
        current->SetQuiet(quiet);
}

bool EngineSession::CanSearchNextBest() const {
    return current && current->CanSearchNextBest();
}

void EngineSession::SearchNextBest() {
    if (current)
        current->SearchNextBest();
}

void EngineSession::SearchNextBestWithin(std::int32_t margin) {
    if (current)
        current->SearchNextBestWithin(margin);
}

bool EngineSession::IsBusy() const {
    return current && (!current->IsRingEmpty() || current->IsHoldRunning());
}

bool EngineSession::IsThinking() const {
    return current && (current->IsCurrentLive(kRequestSearch) || current->IsHoldRunning());
}

bool EngineSession::IsPondering() const {
    return current && current->IsCurrentLive(kRequestPonder);
}

bool EngineSession::AwaitsAnswer() const {
    for (const auto& controller : controllers)
        if (controller && !controller->IsRingEmpty())
            return true;
    return false;
}

void EngineSession::SaveFinalResult() {
    if (!finalResult || !spareResult)
        return;
    spareResult->CopyFrom(*finalResult);
    savedShowFinal = showFinal;
}

void EngineSession::RestoreFinalResult() {
    if (!finalResult || !spareResult)
        return;
    finalResult->CopyFrom(*spareResult);
    showFinal = savedShowFinal;
    savedShowFinal = false;
}

void EngineSession::SaveFinishedLink() {
    savedSearchListener = searchListener;
    finishedLinkSaved = searchListener != nullptr;
}

void EngineSession::RestoreFinishedLink() {
    if (finishedLinkSaved)
        searchListener = savedSearchListener;
}

// --- notifications ---

void EngineSession::FireReported(DeepEngine* controller, ProgressNotice notice,
                                 void (EngineProgressListener::*told)(EngineWrapper&)) {
    EngineProgressListener* listener = GetProgressListener(notice);
    if (controller && controller->Report && listener)
        (listener->*told)(owner);
}

void EngineSession::OnResultReset(DeepEngine* controller) {
    FireReported(controller, kNoticeResultReset, &EngineProgressListener::ResultReset);
}

void EngineSession::OnLinesChanged(DeepEngine* controller) {
    FireReported(controller, kNoticeLinesChanged, &EngineProgressListener::LinesChanged);
}

void EngineSession::OnSampleChanged(DeepEngine* controller) {
    FireReported(controller, kNoticeSampleChanged, &EngineProgressListener::SampleChanged);
}

void EngineSession::OnRefutationChanged(DeepEngine* controller) {
    FireReported(controller, kNoticeRefutationChanged, &EngineProgressListener::RefutationChanged);
}

void EngineSession::OnDepthChanged(DeepEngine* controller) {
    FireReported(controller, kNoticeDepthChanged, &EngineProgressListener::DepthChanged);
}

void EngineSession::OnNodesChanged(DeepEngine* controller) {
    FireReported(controller, kNoticeNodesChanged, &EngineProgressListener::NodesChanged);
}

void EngineSession::OnPonderStarted(DeepEngine* controller, const Move& move) {
    EngineProgressListener* listener = GetProgressListener(kNoticePonderStarted);
    if (controller && controller->Report && listener)
        listener->PonderStarted(owner, move);
}

void EngineSession::OnHistoryPieceToChanged(DeepEngine* controller) {
    FireReported(controller, kNoticeHistoryPieceToChanged,
                 &EngineProgressListener::HistoryPieceToChanged);
}

void EngineSession::OnHistoryPieceMovesChanged(DeepEngine* controller) {
    if (controller && controller->Report && historyListener)
        historyListener->HistoryPieceMovesChanged(owner);
}

// --- result queries ---

ThinkResult* EngineSession::QueryResult() const {
    if (showFinal && finalResult)
        return finalResult.get();
    return current ? current->GetResult() : nullptr;
}

const Position* EngineSession::GetPosition() const {
    const ThinkResult* result = QueryResult();
    return result ? &result->GetRootPosition() : nullptr;
}

const GameCursor* EngineSession::GetGame() const {
    const ThinkResult* result = QueryResult();
    return result ? result->GetGame() : nullptr;
}

bool EngineSession::HasBestMove() const {
    const ThinkResult* result = QueryResult();
    return result && result->HasBestMove();
}

bool EngineSession::GetBestMove(Move& move) const {
    if (SettingsKind() == kLevelSparring && owner.searchSettings->Sparring) {
        owner.searchSettings->Sparring->GetChosenMove(move);
        if (!move.IsNull())
            return true;
    }
    const ThinkResult* result = QueryResult();
    if (!result) {
        move = Move();
        return false;
    }
    return result->GetBestMove(move);
}

const Move& EngineSession::GetStoredBestMove() const {
    const ThinkResult* result = QueryResult();
    return result ? result->bestMove : NoMove();
}

const Move& EngineSession::GetPonderMove() const {
    ThinkResult* result = QueryResult();
    if (!result)
        return NoMove();
    result->PreparePonderMove();
    return result->ponderMove;
}

bool EngineSession::GetScore(EvalScore& score) const {
    const ThinkResult* result = QueryResult();
    if (!result) {
        score = EvalScore();
        return false;
    }
    return result->GetScore(score);
}

bool EngineSession::GetScoreBound(std::int32_t& bound) const {
    const ThinkResult* result = QueryResult();
    bound = 0;
    return result && result->GetScoreBound(bound);
}

bool EngineSession::GetCurrentMove(Move& move, std::int32_t& number, std::int32_t& count) const {
    const ThinkResult* result = QueryResult();
    if (!result) {
        move = Move();
        number = -1;
        count = -1;
        return false;
    }
    return result->GetCurrentMove(move, number, count);
}

bool EngineSession::GetStats(SearchStatistics& stats) const {
    const ThinkResult* result = QueryResult();
    stats = SearchStatistics();
    return result && result->GetStats(stats);
}

bool EngineSession::GetSummary(SearchSummary& summary) const {
    const ThinkResult* result = QueryResult();
    return result && result->GetSummary(summary);
}

std::int32_t EngineSession::GetDepth() const {
    const ThinkResult* result = QueryResult();
    return result ? result->GetDepth() : 0;
}

std::int64_t EngineSession::GetNodes() const {
    const ThinkResult* result = QueryResult();
    return result ? result->GetNodes() : 0;
}

std::int64_t EngineSession::GetNodeRate() const {
    const ThinkResult* result = QueryResult();
    return result ? result->GetNodeRate() : 0;
}

std::int32_t EngineSession::GetHashUsage() const {
    const ThinkResult* result = QueryResult();
    return result ? result->GetHashUsage() : 0;
}

bool EngineSession::GetSearchTime(std::int32_t& time) const {
    const ThinkResult* result = QueryResult();
    time = 0;
    return result && result->GetSearchTime(time);
}

bool EngineSession::GetSampleLine(EvaluatedVariation& line) const {
    const ThinkResult* result = QueryResult();
    return result && result->GetSampleLine(line);
}

bool EngineSession::GetSampleTree(GameCursor& cursor) const {
    const ThinkResult* result = QueryResult();
    return result && result->GetSampleTree(cursor);
}

bool EngineSession::GetRefutationLine(EvaluatedVariation& line) const {
    const ThinkResult* result = QueryResult();
    return result && result->GetRefutationLine(line);
}

bool EngineSession::GetHistoryPieceMoves(HistoryPieceMovesTable& table) const {
    const ThinkResult* result = QueryResult();
    if (!result) {
        table.assign(kHistoryPieceMovesBytes / sizeof(std::int16_t), 0);
        return false;
    }
    return result->GetHistoryPieceMoves(table);
}

bool EngineSession::GetMainLine(EvaluatedVariation& line) const {
    ThinkResult* result = QueryResult();
    if (!result) {
        line.Clear();
        return false;
    }
    return result->GetMainLine(line);
}

bool EngineSession::GetLines(EvaluatedVariationVector& list) const {
    const ThinkResult* result = QueryResult();
    if (!result) {
        list.Tidy();
        return false;
    }
    return result->GetLines(list);
}

std::int32_t EngineSession::SelectLine(int index) {
    if (!finalResult)
        return 0;
    finalResult->SelectLine(index);
    return 1;
}

} // namespace ChessEngine64
