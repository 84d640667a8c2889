/*
 * Drives one engine through searches, pondering and reply predictions, and hands the decided move
 * to the owner. A request word goes into a small ring before the request is sent; the engine's
 * start and done notifications mark and remove the word at the read index, and its kind decides
 * what happens to the result. Tablebases and the book can answer without the engine. Cancelling
 * marks words instead of removing them, so late notifications are still matched to their request
 * and ignored. The start times must be recorded before a search, since finishing turns them into
 * durations.
 */
#include "app/engines/searchcontroller.h"

#include "app/chess/gamecursor.h"
#include "app/chess/plytimeclock.h"
#include "app/chess/position.h"
#include "app/engines/engine.h"
#include "app/engines/enginealiases.h"
#include "app/engines/enginesession.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/openingsbook.h"
#include "app/engines/searchclock.h"
#include "app/engines/searchreplyrecord.h"
#include "app/engines/searchsettings.h"
#include "app/engines/sparringchooser.h"
#include "app/engines/tablebaseaccess.h"
#include "app/engines/thinkdata.h"
#include "app/engines/thinkresult.h"
#include "app/tactics/plainchess.h"
#include "app/tactics/tacticssearch.h"

#include <algorithm>

namespace ChessEngine64 {

namespace {

// The game kinds of the book's ply rule.
constexpr int kGameFromStart = 1;
constexpr int kGameFromSetUp = 2;
// How long the book stays in use: a book hit at ply p keeps it queried through ply p + 8
// (p + 4 for games from a set-up position); through ply 20 (ply 4 from a set-up) it is
// queried regardless.
constexpr std::int32_t kBookPliesAfterHit = 8;
constexpr std::int32_t kBookPliesAlways = 20;
constexpr std::int32_t kSetUpBookPliesAfterHit = 4;
constexpr std::int32_t kSetUpBookPliesAlways = 4;

// The tactical tie-break's search: no fixed depth, a few milliseconds.
constexpr int kTieBreakDepth = 0;
constexpr int kTieBreakTimeMs = 3;

// The variant kind SupportsFeature takes for a position.
int VariantKindOf(const Position& position) {
    return position.GetVariant();
}

// SetSingleMove's mode of a book move.
constexpr int kSingleMoveBook = 1;

EngMove ToEngineMove(const Move& move) {
    return EngMove{move.from, move.to,
                   static_cast<std::uint8_t>(move.special & MoveFlag::kCastlingMask),
                   move.promotion};
}

// Elapsed hundredths of a second between two millisecond ticks, rounded.
std::uint32_t HundredthsSince(std::uint32_t start, std::uint32_t now) {
    // The unsigned difference stays right when the tick count wraps: start 0xFFFFFFF0 and now 0x54
    // are 100 ms apart, which gives 105 / 10 = 10 hundredths.
    return (now - start + 5) / 10;
}

} // namespace

DeepEngine::DeepEngine(EngineSession* owner, EngineWrapper& wrapper)
    : owner(owner), wrapper(wrapper) {}

DeepEngine::~DeepEngine() {
    // The hold timer's callback captures this object, so it must be stopped before the object goes
    // away, with or without an engine.
    StopHold();
    if (engine) {
        Cancel();
        DetachEngine(engine);
    }
}

// --- what to search ---

void DeepEngine::SetGame(GameCursor& cursor) {
    // The running search is cancelled first, because its late notifications would otherwise be
    // applied to the new game.
    Cancel();
    if (!result || !request)
        return;
    result->SetGame(cursor);
    searchedGame = std::make_unique<GameCursor>(cursor);
    // A game longer than the request can carry is passed as its current board plus the ply number,
    // without the moves that led there.
    if (cursor.GetPly() > request->MaxPlies()) {
        if (cursor.position && cursor.position->AsChessPosition())
            request->SetPositionFromBoard(*cursor.position->AsChessPosition());
        request->SetPly(cursor.GetPly());
    } else {
        request->SetPosition(cursor);
    }
}

void DeepEngine::SetPosition(const Position& position) {
    Cancel();
    if (!result || !request)
        return;
    result->SetPosition(position);
    // With no game kept, AskBook looks the position up by itself and BookAllowed applies the rule
    // for games from the initial position.
    searchedGame.reset();
    if (const ChessPosition* chess = position.AsChessPosition())
        request->SetPositionFromBoard(*chess);
    request->SetPly(0);
}

void DeepEngine::AppendMove(const Move& move) {
    if (!result || !request)
        return;
    // The result plays the move first, so that its root already is the new position when the
    // request has no room for the move and takes the board instead.
    result->DoMove(move);
    if (!request->AppendMove(move))
        if (const ChessPosition* chess = result->GetRootPosition().AsChessPosition())
            request->SetPositionFromBoard(*chess);
}

// --- searches ---

bool DeepEngine::StartSearch() {
    if (!result || !request)
        return false;
    result->Clear();
    result->ClearMoves();
    RecordStartTimes();
    // A tablebase hit has already reported its result and handed the move over, so the search
    // counts as started though no request was sent.
    if (ProbeTablebases(true))
        return true;
    request->SetTimesFromClock();
    request->SetLinesFromWrapper();
    request->SetLevel();
    if (!engine)
        return false;
    request->SetPlayMode();
    const SearchSettings* settings = wrapper.searchSettings;
    if (wrapper.clock && settings && settings->RunClock) {
        // The minimum thinking time runs from here; OnSearchDone compares the elapsed ticks with
        // this budget.
        holdStart = GetSearchClock().GetTickCount();
        holdBudget = MinimumTimeBudget();
    }
    PonderResultReady = false;
    if (!PushAndSend(kRequestSearch))
        return false;
    if (SparringChooser* sparring = ReportingSparringChooser())
        sparring->OnSearchStart();
    return true;
}

bool DeepEngine::AnalyseGame(GameCursor& cursor, std::int32_t lines, std::int32_t depth) {
    SetGame(cursor);
    return StartAnalysis(lines, depth);
}

bool DeepEngine::AnalysePosition(const Position& position, std::int32_t lines, std::int32_t depth) {
    SetPosition(position);
    return StartAnalysis(lines, depth);
}

// Unlike StartSearch, takes lines and depth from the caller and sets no minimum thinking time.
bool DeepEngine::StartAnalysis(std::int32_t lines, std::int32_t depth) {
    if (!result || !request)
        return false;
    result->Clear();
    result->ClearMoves();
    RecordStartTimes();
    if (ProbeTablebases(true))
        return true;
    request->SetLinesAndDepth(lines, depth);
    PonderResultReady = false;
    return PushAndSend(kRequestSearch);
}

bool DeepEngine::PushAndSend(std::uint32_t kind) {
    if (!engine || !engine->SupportsFeature(VariantKindOf(result->GetRootPosition())))
        return false;
    // Wrappers may share an engine: its notifications go to the controller that sends it a
    // request.
    if (engine->onSearchFinished.GetPInst() != this)
        AttachEngine(engine);
    // The word must be in the ring before the request goes out: OnSearchStarted and OnRequestDone
    // do nothing useful with an empty ring.
    PushRequest(kind);
    return SendRequest();
}

// Answers the least time in milliseconds a move should take, or 0 without a clock. The factor 10
// turns the clock's hundredths into milliseconds. With 30000 remaining, an increment of 200 and 20
// moves to go: 300000 / 30 + 2000 / 4 * 3 = 11500. For the rest of the game the divisor is 50,
// giving 6000 + 1500 = 7500.
std::int32_t DeepEngine::MinimumTimeBudget() const {
    const PlyTimeClock* clock = wrapper.clock;
    if (!clock || !request)
        return 0;
    const int ply = request->GetPly();
    const std::int64_t remaining = clock->GetRemainingAtPly(ply);
    const std::int64_t increment = clock->GetIncrementAtPly(ply);
    const std::int32_t moves = clock->GetMovesToGo(ply);
    const std::int64_t divisor = moves >= TimeControl::kRestOfGame ? 50 : moves + 10;
    const std::int64_t budget = remaining * 10 / divisor + increment * 10 / 4 * 3;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(budget, 0, INT32_MAX));
}

// --- the minimum thinking time and the hand-over of a move ---

void DeepEngine::OnSearchDone() {
    RefineResult();
    const SearchSettings* settings = wrapper.searchSettings;
    if (settings && settings->RunClock) {
        const std::uint32_t now = GetSearchClock().GetTickCount();
        const std::int64_t held = static_cast<std::int64_t>(now - holdStart);
        // A move is held back only when at most four fifths of the budget are used. With a budget
        // of 10000, a search done after 6000 ms waits another 4000, while one done after 8500 ms
        // is handed over at once.
        if (holdBudget >= kShortestHoldMs && held <= holdBudget * 4 / 5) {
            StartHold(static_cast<std::uint32_t>(holdBudget - held));
            return;
        }
        OnMinimumTimeElapsed();
        return;
    }
    // Without a running clock there is no hold, and the times come from RecordStartTimes.
    FinishTiming();
    HandOverMove(false);
}

void DeepEngine::OnMinimumTimeElapsed() {
    // The one-shot timer is spent, or was not needed; clearing the id keeps StopHold and MoveNow
    // from treating it as running.
    holdTimer = 0;
    const std::uint32_t elapsed = HundredthsSince(holdStart, GetSearchClock().GetTickCount());
    // From here on both fields hold the elapsed hundredths, no longer a start tick, until
    // RecordStartTimes sets them again. The wait is included, so the move is charged with the full
    // thinking time.
    tickStart = elapsed;
    preciseStart = elapsed;
    if (result)
        result->time = static_cast<std::int32_t>(elapsed);
    holdBudget = 0;
    HandOverMove(false);
}

// Passes the move on unless the level is infinite or the wrapper's AfterMoveDecided takes it over.
// Callers that find the answer inside the request itself, such as a tablebase hit or a finished
// ponder search, ask for the posted form; a search that ends by notification calls the owner
// directly.
void DeepEngine::HandOverMove(bool posted) {
    if (SettingsKind() == kLevelInfinite)
        return;
    if (wrapper.AfterMoveDecided(request ? request->GetPly() : 0))
        return;
    if (!owner)
        return;
    if (posted)
        owner->PostMoveReady(this);
    else
        owner->SearchFinished(this);
}

void DeepEngine::StartHold(std::uint32_t ms) {
    StopHold();
    holdTimer = GetSearchClock().StartTimer(ms, [this] { OnMinimumTimeElapsed(); });
    // If no timer could be made, the move goes out immediately, since otherwise nothing would ever
    // release it.
    if (holdTimer == 0)
        OnMinimumTimeElapsed();
}

void DeepEngine::StopHold() {
    if (holdTimer != 0)
        GetSearchClock().StopTimer(holdTimer);
    holdTimer = 0;
}

void DeepEngine::MoveNow() {
    if (engine)
        engine->Stop();
    // A zero budget leaves OnSearchDone nothing to wait for when the stopped search reports. A
    // hold already running means the search is over, so it is restarted with the short delay.
    holdBudget = 0;
    if (holdTimer != 0)
        StartHold(kMoveNowHoldMs);
}

// --- the engine's notifications ---

long DeepEngine::OnSearchStarted(void*) {
    if (IsRingEmpty() || !result)
        return 1;
    result->Clear();
    // OnRequestDone drops words without this mark, so a request that ends without having started
    // yields no move.
    MarkCurrentRequest(kRequestStarted);
    if ((CurrentRequest() & kRequestCancelled) == 0)
        NotifyResultReset();
    return 1;
}

long DeepEngine::OnRequestDone(void*) {
    // The word is taken out even when it was cancelled: DetachEngine waits for the ring to drain.
    // Taking it before the switch also lets StartPonder below push a new request that becomes the
    // current one.
    const std::optional<std::uint32_t> taken = TakeCurrentRequest();
    if (!taken)
        return 0;
    const std::uint32_t word = *taken;
    if ((word & kRequestCancelled) != 0 || (word & kRequestStarted) == 0 || !result)
        return 0;
    switch (word & kRequestKindMask) {
    case kRequestSearch:
        // While the sparring chooser runs searches of its own, their results are its alone.
        if (SparringChooser* sparring = ReportingSparringChooser();
            sparring && !sparring->OnSearchDone())
            break;
        OnSearchDone();
        break;
    case kRequestPonder:
        // The finished ponder result is kept back until OnOpponentMove learns whether the expected
        // move was played.
        PonderResultReady = result->HasBestMove();
        RefineResult();
        break;
    case kRequestReplyPrediction: {
        Move reply;
        if (result->GetBestMove(reply)) {
            // The best move of a prediction search is the opponent's likely reply, so it becomes
            // the move to ponder on.
            result->ponderMove = reply;
            StartPonder();
        }
        break;
    }
    default:
        break;
    }
    return 1;
}

// Views hear nothing while quiet, at the rated Elo level, without a current request, after a
// cancel, or during a reply prediction, whose lines are just a means to find the ponder move.
bool DeepEngine::MayNotify() const {
    if (Quiet || SettingsKind() == kLevelRatedElo || IsRingEmpty())
        return false;
    const std::uint32_t word = CurrentRequest();
    return (word & kRequestCancelled) == 0 && (word & kRequestKindMask) != kRequestReplyPrediction;
}

void DeepEngine::NotifyResultReset() {
    if (owner && MayNotify())
        owner->OnResultReset(this);
}

void DeepEngine::NotifyLinesChanged() {
    if (owner && MayNotify())
        owner->OnLinesChanged(this);
}

void DeepEngine::NotifyDepthChanged() {
    if (owner && MayNotify())
        owner->OnDepthChanged(this);
}

void DeepEngine::NotifyNodesChanged() {
    if (owner && MayNotify())
        owner->OnNodesChanged(this);
}

void DeepEngine::ResumeNotifications() {
    Quiet = false;
    if (!owner || !result || IsRingEmpty())
        return;
    const std::uint32_t word = CurrentRequest();
    if ((word & kRequestCancelled) != 0 || (word & kRequestKindMask) == kRequestReplyPrediction)
        return;
    // The owner missed the changes made while quiet, so it gets a reset followed by the kinds of
    // data the result already holds.
    owner->OnResultReset(this);
    if (result->HasNodeCounts())
        owner->OnNodesChanged(this);
    if (result->HasProgress())
        owner->OnDepthChanged(this);
    if (result->HasLineData())
        owner->OnLinesChanged(this);
}

void DeepEngine::SetQuiet(bool quiet) {
    // A running hold counts as live too: its request has left the ring, but its result still waits
    // to be handed over.
    const bool live =
        (!IsRingEmpty() && (CurrentRequest() & kRequestCancelled) == 0) || IsHoldRunning();
    if (live && Quiet && !quiet)
        ResumeNotifications();
    Quiet = quiet;
}

// --- tablebases and the book ---

bool DeepEngine::ProbeTablebases(bool report) {
    TablebaseAccess* tablebases = TablebaseAccess::Get();
    if (!tablebases || !result || !wrapper.tablebases || SettingsKind() == kLevelSparring)
        return false;
    if (!tablebases->CanProbe(result->GetRootPosition()))
        return false;
    SearchReplyRecord record;
    PonderResultReady = false;
    if (!tablebases->ProbeRoot(result->GetRootPosition(), record))
        return false;
    // Marks the tablebase record as having depth 1, so the result takes a depth along with the
    // probed moves.
    record.flags |= SearchReplyRecord::kDepth;
    record.depth = 1;
    result->Update(record, true);
    // StartSearch and StartAnalysis ask for a report and get the move handed over; PredictReply
    // and StartPonder just want the result filled.
    if (report) {
        RefineResult();
        if (owner)
            owner->OnResultReset(this);
        if (owner && SettingsKind() != kLevelRatedElo) {
            owner->OnDepthChanged(this);
            owner->OnLinesChanged(this);
        }
        FinishTiming();
        HandOverMove(true);
    }
    return true;
}

bool DeepEngine::BookAllowed(const OpeningsBook* book, std::int32_t ply,
                             std::int32_t lastBookPly) const {
    const std::int32_t kind = SettingsKind();
    // The book's limit counts full moves, two plies each: a limit of 10 allows plies 0 to 19.
    if (kind == 0 || kind == kLevelInfinite || !book || !wrapper.bookSwitch || ply < 0 ||
        ply >= 2 * book->GetMaxBookMoves())
        return false;
    const int gameKind = !searchedGame || searchedGame->StartsFromInitialPosition()
                             ? kGameFromStart
                             : kGameFromSetUp;
    // After a book hit at ply 24 the book is asked through ply 32. With the last hit at 0 it is
    // asked through ply 20 and no longer at ply 21.
    if (gameKind == kGameFromStart)
        return lastBookPly + kBookPliesAfterHit >= ply || ply <= kBookPliesAlways;
    return wrapper.bookAfterSetUp &&
           (lastBookPly + kSetUpBookPliesAfterHit >= ply || ply <= kSetUpBookPliesAlways);
}

Move DeepEngine::AskBook(OpeningsBook& book, bool byGame) {
    // Holds the book's lock through the choice and the checks below. A null move stands for no
    // usable book move.
    std::lock_guard<std::mutex> hold(book.QueryLock());
    Move move = byGame && searchedGame ? book.ChooseMoveForGame(*searchedGame)
                                       : book.ChooseMoveForPosition(result->GetRootPosition());
    if (move.IsNull())
        return Move();
    const ChessPosition* chess = result->GetRootPosition().AsChessPosition();
    if (!chess)
        return Move();
    // The book's move is completed from the board before the legality test; one that is not legal
    // here counts as no hit.
    ChessPosition::CompleteMove(*chess, move);
    if (!chess->IsLegal(move))
        return Move();
    return move;
}

bool DeepEngine::ProbeBook(OpeningsBook* book, std::int16_t& lastBookPly) {
    if (!result)
        return false;
    result->Clear();
    result->ClearMoves();
    RecordStartTimes();
    PonderResultReady = false;
    const std::int32_t ply = result->GetPly();
    if (!BookAllowed(book, ply, lastBookPly))
        return false;
    const Move move = AskBook(*book, ply >= 0);
    if (move.IsNull())
        return false;
    result->bestMove = move;
    // Writing the ply back to the caller's variable extends the span in which BookAllowed keeps
    // the book in use.
    lastBookPly = static_cast<std::int16_t>(ply);
    if (SparringChooser* sparring = ReportingSparringChooser())
        sparring->TakeBookMove(move);
    if (!result->SetSingleMove(ToEngineMove(move), 0, kSingleMoveBook))
        return false;
    if (owner && SettingsKind() != kLevelRatedElo) {
        owner->OnResultReset(this);
        owner->OnLinesChanged(this);
    }
    FinishTiming();
    if (owner)
        owner->PostMoveReady(this);
    return true;
}

// --- pondering ---

void DeepEngine::PonderFrom(const ThinkResult& from, GameCursor& cursor) {
    if (!request || !result || !request->IsLevelReached())
        return;
    // The source may be this controller's own result, which needs no copy.
    if (&from != result.get())
        result->CopyFrom(from);
    if (!result->SetBestAndPonderFromResult())
        return;
    // SetGame cancels and thereby clears the result, so both moves are saved before it and put
    // back after.
    const Move best = result->bestMove;
    const Move ponder = result->ponderMove;
    SetGame(cursor);
    result->bestMove = best;
    result->ponderMove = ponder;
    // Pondering makes sense only if the game's last move is the one this result recommended;
    // otherwise the expected reply belongs to another position.
    if (cursor.GetPly() < 1 || Move(cursor.GetLastMove()) != best)
        return;
    if (result->ponderMove.IsNull())
        PredictReply();
    else
        StartPonder();
}

// Finds the opponent's likely reply when the last search gave none: first from the tablebases,
// then from the book, last by an engine search at a fixed level whose end OnRequestDone turns into
// a ponder search.
void DeepEngine::PredictReply() {
    if (!engine || NeedsNoReplySearch(*engine)) {
        // With both moves empty, no later step can start a ponder search from this result.
        result->bestMove = Move();
        result->ponderMove = Move();
        return;
    }
    if (ProbeTablebases(false) && result->HasMoveList()) {
        Move reply;
        if (result->GetBestMove(reply)) {
            result->ponderMove = reply;
            StartPonder();
        }
        return;
    }
    if (SettingsKind() != kLevelInfinite && wrapper.bookSwitch && wrapper.book &&
        result->GetPly() >= 0) {
        const Move reply = AskBook(*wrapper.book, false);
        if (!reply.IsNull()) {
            result->ponderMove = reply;
            StartPonder();
            return;
        }
    }
    request->SetFixedLevel();
    PonderResultReady = false;
    PushAndSend(kRequestReplyPrediction);
}

void DeepEngine::StartPonder() {
    if (result->ponderMove.IsNull())
        return;
    const Move ponder = result->ponderMove;
    // Result and request both move on to the position after the expected reply, so the ponder
    // search already thinks about the answer to it.
    AppendMove(ponder);
    // While pondering, this field holds the expected opponent move; OnOpponentMove compares the
    // move played with it.
    result->bestMove = ponder;
    if (owner && Report)
        owner->OnPonderStarted(this, ponder);
    result->ponderMove = Move();
    result->Clear();
    RecordStartTimes();
    // Where the tablebases or the book have an answer, no ponder search is sent. The book is
    // merely asked here: its last ply stays unchanged.
    if (ProbeTablebases(false))
        return;
    if (SettingsKind() != kLevelInfinite && wrapper.bookSwitch && wrapper.book &&
        BookAllowed(wrapper.book, result->GetPly(), wrapper.lastBookPly) &&
        !AskBook(*wrapper.book, false).IsNull())
        return;
    request->SetTimesFromClock();
    request->SetLinesFromWrapper();
    request->SetLevel();
    request->SetPonder();
    PonderResultReady = false;
    PushAndSend(kRequestPonder);
}

// Answers true when the ponder work serves the move just played, and false when it does not. A
// finished ponder search hands its move over at once with zero thinking time; one still running
// goes on as a normal search.
bool DeepEngine::OnOpponentMove(const Move& move) {
    if (!result)
        return false;
    if (PonderResultReady) {
        // Cleared before the comparison, so a wrong guess cannot be used for a later move.
        PonderResultReady = false;
        if (move != result->bestMove)
            return false;
        tickStart = 0;
        preciseStart = 0;
        HandOverMove(true);
        return true;
    }
    if (IsRingEmpty() || (CurrentRequest() & 0x1F) != kRequestPonder || move != result->bestMove ||
        !engine)
        return false;
    // Thinking time counts from the opponent's move, not from the start of pondering.
    RecordStartTimes();
    const bool confirmed = (CurrentRequest() & kRequestStarted) != 0;
    if (DefersPonderHit() && (!confirmed || !result->HasProgress())) {
        // For an engine that defers the hit, the request is just marked until the search has
        // started and shown progress.
        MarkCurrentRequest(kRequestPonderHitPending);
        return true;
    }
    ApplyPonderHit();
    return true;
}

void DeepEngine::ApplyPonderHit() {
    if (IsRingEmpty())
        return;
    // The kind changes before the engine hears of the hit, so that the end of the search reaches
    // OnSearchDone and hands a move over instead of being stored as a ponder result.
    SetCurrentKind(kRequestSearch);
    ResumeNotifications();
    if (engine)
        engine->PonderHit();
}

// --- stopping and detaching ---

void DeepEngine::Cancel() {
    StopHold();
    // Words stay in the ring with the mark; the engine's done notifications still remove them one
    // by one, and OnRequestDone ignores their results.
    MarkAllRequests(kRequestCancelled);
    if (engine)
        engine->Abort();
    if (result)
        result->Clear();
    PonderResultReady = false;
}

void DeepEngine::DetachEngine(Engine* detached, std::uint32_t timeoutMs) {
    // Does nothing for another engine or when the callbacks are not installed, so a second call is
    // harmless.
    if (!detached || detached != engine || !callbacksInstalled)
        return;
    Cancel();
    SearchClock& clock = GetSearchClock();
    // Pumping lets notifications already queued on this thread arrive and empty the ring before
    // the timed wait below.
    clock.WaitPumping(0);
    if (!IsRingEmpty()) {
        clock.WaitPumping(0);
        if (!IsRingEmpty())
            Cancel();
    }
    const std::uint32_t start = clock.GetTickCount();
    while (!IsRingEmpty() && clock.GetTickCount() - start <= timeoutMs)
        clock.WaitPumping(kDetachStepMs);
    // The ring is emptied even after a timeout; a notification that comes later finds no request
    // and is ignored.
    ClearRing();
    detached->Init();
    detached->attached = false;
    callbacksInstalled = false;
}

void DeepEngine::ReleaseEngine() {
    // Detaching compares its argument with the engine pointer, so the pointer is cleared
    // afterwards.
    DetachEngine(engine);
    engine = nullptr;
}

// --- next best ---

bool DeepEngine::CanSearchNextBest() const {
    return !IsRingEmpty() && engine && engine->SupportsNextBest() && request &&
           !request->IsMultiLine();
}

void DeepEngine::SearchNextBest() {
    if (IsRingEmpty() || !engine || !result)
        return;
    result->Clear();
    if (owner)
        owner->OnResultReset(this);
    // Acts on the search already running: no new word is pushed, and the current request stays in
    // place.
    engine->ExcludeBestMove();
}

void DeepEngine::SearchNextBestWithin(std::int32_t) {
    SearchNextBest();
}

// --- helpers ---

bool DeepEngine::IsCurrentLive(std::uint32_t kind) const {
    const std::uint32_t word = CurrentRequest();
    return !IsRingEmpty() && (word & kRequestCancelled) == 0 && (word & kRequestKindMask) == kind;
}

std::int32_t DeepEngine::SettingsKind() const {
    return wrapper.searchSettings ? wrapper.searchSettings->Kind : 0;
}

SparringChooser* DeepEngine::ReportingSparringChooser() const {
    if (!Report || SettingsKind() != kLevelSparring)
        return nullptr;
    return wrapper.searchSettings->Sparring.get();
}

void DeepEngine::RecordStartTimes() {
    tickStart = tickStartTotal = GetSearchClock().GetTickCount();
    preciseStart = preciseStartTotal = PreciseMilliseconds();
}

void DeepEngine::FinishTiming() {
    SearchClock& clock = GetSearchClock();
    const std::uint32_t now = clock.GetTickCount();
    const std::uint32_t preciseNow = PreciseMilliseconds();
    // Replaces the start ticks with durations, so this may run once per RecordStartTimes. The
    // totals keep their start ticks.
    tickStart = HundredthsSince(tickStart, now);
    const std::uint32_t total = HundredthsSince(tickStartTotal, now);
    preciseStart = HundredthsSince(preciseStart, preciseNow);
    const std::uint32_t preciseTotal = HundredthsSince(preciseStartTotal, preciseNow);
    // The larger of the two measurements counts: 1234 ms by ticks and 1237 ms by the precise
    // counter give 123 and 124, so 124 is stored.
    if (result)
        result->time = static_cast<std::int32_t>(std::max(total, preciseTotal));
}

std::uint32_t DeepEngine::PreciseMilliseconds() const {
    return GetSearchClock().PreciseMilliseconds();
}

bool DeepEngine::IsRingEmpty() const {
    const std::lock_guard hold(ringLock);
    return readIndex == writeIndex;
}

std::uint32_t DeepEngine::CurrentRequest() const {
    const std::lock_guard hold(ringLock);
    return readIndex == writeIndex ? 0 : ring[readIndex];
}

void DeepEngine::MarkCurrentRequest(std::uint32_t flags) {
    const std::lock_guard hold(ringLock);
    if (readIndex != writeIndex)
        ring[readIndex] |= flags;
}

void DeepEngine::MarkAllRequests(std::uint32_t flags) {
    const std::lock_guard hold(ringLock);
    // Marks unused slots as well, which does no harm because PushRequest overwrites the whole
    // word.
    for (std::uint32_t& word : ring)
        word |= flags;
}

void DeepEngine::SetCurrentKind(std::uint32_t kind) {
    const std::lock_guard hold(ringLock);
    // Keeps the cancelled and started marks and drops the rest, including a pending ponder hit.
    if (readIndex != writeIndex)
        ring[readIndex] = (ring[readIndex] & (kRequestCancelled | kRequestStarted)) | kind;
}

// Reads, clears and steps past the current word under one lock, so no other ring call sees it half
// removed.
std::optional<std::uint32_t> DeepEngine::TakeCurrentRequest() {
    const std::lock_guard hold(ringLock);
    if (readIndex == writeIndex)
        return std::nullopt;
    const std::uint32_t word = ring[readIndex];
    ring[readIndex] = 0;
    readIndex = (readIndex + 1) % kRingSize;
    return word;
}

void DeepEngine::ClearRing() {
    const std::lock_guard hold(ringLock);
    readIndex = 0;
    writeIndex = 0;
    ring.fill(0);
}

void DeepEngine::PushRequest(std::uint32_t kind) {
    const std::lock_guard hold(ringLock);
    ring[writeIndex] = kind;
    // Equal indices mean an empty ring, so it holds one word fewer than it has slots.
    writeIndex = (writeIndex + 1) % kRingSize;
    // A full ring drops its oldest request rather than overrun the current one.
    if (writeIndex == readIndex)
        readIndex = (readIndex + 1) % kRingSize;
}

// Breaks ties among the equally rated moves at the head of the list with a very short tactical
// search of each, and puts the winner first. Positions other than plain chess, and lists with a
// single leader, stay as they are.
void DeepEngine::RefineResult() {
    if (!result || !result->HasMoveList())
        return;
    TacticsSearch& search = EnsureTacticsSearch();
    const ChessPosition* root = result->GetRootPosition().AsChessPosition();
    if (!root || !IsPlainChessPosition(*root))
        return;
    const int tied = result->CountLeadingTies();
    if (tied <= 1)
        return;
    // The old ponder move may belong to a main line that is about to be replaced.
    result->ponderMove = Move();
    int bestRating = -2147483647;
    for (int j = 0; j < tied; ++j) {
        Move move;
        if (!result->GetListMove(j, move))
            continue;
        std::unique_ptr<ChessPosition> copy(root->CloneChess());
        copy->DoMove(move);
        // The rating speaks for the side to move after the move: the mover's is its negation.
        const int rating = -search.Search(*copy, kTieBreakDepth, kTieBreakTimeMs);
        // Only a strictly better rating wins, so the earlier move stays ahead on equal ratings.
        if (rating <= bestRating)
            continue;
        bestRating = rating;
        // The former leader moves to slot j, which is already rated, so the loop skips nothing.
        // With ratings 10, 30, 20 for A, B, C the list becomes B, A, C and C then changes nothing.
        result->SwapWithFirstListEntry(j);
        result->TakeFirstListEntryAsMainLine();
    }
}

// Made on first use and kept, so later tie-breaks share one search object.
TacticsSearch& DeepEngine::EnsureTacticsSearch() {
    if (!tactics)
        tactics = std::make_unique<TacticsSearch>();
    return *tactics;
}

} // namespace ChessEngine64
