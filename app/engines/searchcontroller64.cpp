/*
 * Feeds what an engine reports during a search into the controller's result and tells the session
 * what changed. The constructor makes the result and the request, AttachEngine points the engine's
 * links at the callbacks here, and SendRequest hands the request to a loaded engine. A progress
 * record then travels through its link to one callback, which drops it when no live request is
 * current, or else stores it and, for most kinds, notifies. The next-best methods read that stored
 * result back to decide what the engine should leave out when it searches on.
 */
#include "app/engines/searchcontroller64.h"

#include "app/chess/evalscore.h"
#include "app/chess/position.h"
#include "app/engines/engine.h"
#include "app/engines/engine64.h"
#include "app/engines/enginesession.h"
#include "app/engines/searchsettings.h"
#include "app/engines/thinkdata64.h"
#include "app/engines/thinkresult64.h"

namespace ChessEngine64 {

namespace {

// Capability bits of engine libraries and UCI engines that the next-best search reads.
constexpr std::int64_t kNextBestNative = 0x4;
constexpr std::int64_t kNextBestLimitRoot = 0x80;
constexpr std::int64_t kNextBestExcludeRoot = 0x100;

// Null-tolerant: no engine, or one without an Engine64 side, yields 0, so a test for any
// capability bit fails without a separate check.
std::int64_t CapabilitiesOf(Engine* engine) {
    Engine64* engine64 = engine ? engine->AsEngine64() : nullptr;
    return engine64 ? engine64->Description().words[2] : 0;
}

// The cast turns a pointer to a DeepEngine64 member into the pointer type Link stores. That holds
// only because the object bound with it really is a DeepEngine64, so the pair must stay together.
Link ControllerLink(DeepEngine64* controller, long (DeepEngine64::*function)(void*)) {
    return Link(controller, static_cast<Link::Function>(function));
}

} // namespace

DeepEngine64::DeepEngine64(EngineSession* owner, EngineWrapper& wrapper)
    : DeepEngine(owner, wrapper) {
    result = std::make_unique<ThinkResult64>();
    request = std::make_unique<ThinkData64>(wrapper);
}

DeepEngine64::~DeepEngine64() = default;

// The downcasts here and in Request() are unchecked. They rely on the constructor having put
// exactly these types into the base class's pointers, so nothing may replace them with another
// kind.
ThinkResult64& DeepEngine64::Result() const {
    return static_cast<ThinkResult64&>(*result);
}

ThinkData64& DeepEngine64::Request() const {
    return static_cast<ThinkData64&>(*request);
}

// Works only for the engine this controller already holds; null, a different engine or one without
// an Engine64 side leaves the links as they were. The two flags are set last, once the links are
// in place.
void DeepEngine64::AttachEngine(Engine* attached) {
    if (!attached || attached != engine || !attached->AsEngine64())
        return;
    Engine64& engine64 = *attached->AsEngine64();
    attached->onSearchStarted = ControllerLink(this, &DeepEngine64::OnSearchStartedRecord);
    attached->onSearchFinished = ControllerLink(this, &DeepEngine64::OnRequestDoneRecord);
    attached->onDepth = ControllerLink(this, &DeepEngine64::OnSearchDepth);
    attached->onCurrentMove = ControllerLink(this, &DeepEngine64::OnSearchMove);
    attached->onNodeCount = ControllerLink(this, &DeepEngine64::OnNodeCount);
    engine64.onCurrline = ControllerLink(this, &DeepEngine64::OnCurrline);
    engine64.onMainline = ControllerLink(this, &DeepEngine64::OnMainline);
    engine64.onMultiline = ControllerLink(this, &DeepEngine64::OnMultiline);
    engine64.onMultiRefutation = ControllerLink(this, &DeepEngine64::OnMultiRefutation);
    engine64.onMovelist = ControllerLink(this, &DeepEngine64::OnMovelist);
    engine64.onHistoryPieceTo = ControllerLink(this, &DeepEngine64::OnHistoryPieceTo);
    engine64.onHistoryPieceMoves = ControllerLink(this, &DeepEngine64::OnHistoryPieceMoves);
    engine64.onSearchSample = ControllerLink(this, &DeepEngine64::OnSearchSample);
    engine64.onRefutation = ControllerLink(this, &DeepEngine64::OnRefutation);
    engine64.onMultiSample = ControllerLink(this, &DeepEngine64::OnMultiSample);
    engine64.onMainlineEx = ControllerLink(this, &DeepEngine64::OnMainlineEx);
    engine64.onMultilineEx = ControllerLink(this, &DeepEngine64::OnMultilineEx);
    attached->InstallCallbacks();
    // The hash usage has no link of its own on the engine: its reader's sink is bound here.
    engine64.Reader().Sink(kInfoHashStat) = ControllerLink(this, &DeepEngine64::OnHashStat);
    attached->attached = true;
    callbacksInstalled = true;
}

// False means nothing was sent, because the engine is absent or not loaded. True means that Send
// was called; it says nothing about how the engine took the request.
bool DeepEngine64::SendRequest() {
    if (!engine || !engine->IsLoaded())
        return false;
    Request().Send(*engine);
    return true;
}

// --- callbacks ---

bool DeepEngine64::Accepts() const {
    return !IsRingEmpty() && (CurrentRequest() & kRequestCancelled) == 0;
}

bool DeepEngine64::HasLiveRequest() const {
    return Accepts();
}

// Start and finish go to the base class without the Accepts() test, unlike the progress records
// below, so they also get through for a cancelled request.
long DeepEngine64::OnSearchStartedRecord(void* record) {
    return OnSearchStarted(record);
}

long DeepEngine64::OnRequestDoneRecord(void* record) {
    return OnRequestDone(record);
}

// Stored silently: the session gets no notice of its own for hash usage. As in the other progress
// callbacks, the return value is 1 whether the record was taken or dropped.
long DeepEngine64::OnHashStat(void* record) {
    if (Accepts())
        Result().TakeHashStat(static_cast<const EngHashStatInfo*>(record));
    return 1;
}

long DeepEngine64::OnSearchDepth(void* record) {
    if (!Accepts())
        return 1;
    Result().TakeSearchDepth(static_cast<const EngSearchDepthInfo*>(record));
    NotifyDepthChanged();
    return 1;
}

long DeepEngine64::OnSearchMove(void* record) {
    if (!Accepts())
        return 1;
    Result().TakeSearchMove(static_cast<const EngSearchMoveInfo*>(record));
    NotifyDepthChanged();
    return 1;
}

long DeepEngine64::OnNodeCount(void* record) {
    if (!Accepts())
        return 1;
    Result().TakeNodeCount(static_cast<const EngNodeCountInfo*>(record));
    NotifyNodesChanged();
    return 1;
}

long DeepEngine64::OnCurrline(void* record) {
    if (!HasLiveRequest())
        return 1;
    Result().TakeCurrline(static_cast<const EngCurrlineInfo*>(record));
    NotifyNodesChanged();
    NotifySampleChanged();
    return 1;
}

// Shared by the four main-line and multi-line callbacks, since one such record can alter depth,
// node count and lines together. The result must be updated before this runs, as the notices refer
// to it.
void DeepEngine64::NotifyLineRecord() {
    NotifyDepthChanged();
    NotifyNodesChanged();
    NotifyLinesChanged();
}

void DeepEngine64::NotifySampleChanged() {
    if (owner && MayNotify())
        owner->OnSampleChanged(this);
}

long DeepEngine64::OnMainline(void* record) {
    if (!Accepts())
        return 1;
    Result().TakeMainline(static_cast<const EngMainlineInfo*>(record));
    NotifyLineRecord();
    return 1;
}

long DeepEngine64::OnMultiline(void* record) {
    if (!Accepts())
        return 1;
    Result().TakeMultiline(static_cast<const EngMultilineInfo*>(record));
    NotifyLineRecord();
    return 1;
}

long DeepEngine64::OnMainlineEx(void* record) {
    if (!Accepts())
        return 1;
    Result().TakeMainlineEx(static_cast<const EngMainlineInfoEx*>(record));
    NotifyLineRecord();
    return 1;
}

long DeepEngine64::OnMultilineEx(void* record) {
    if (!Accepts())
        return 1;
    Result().TakeMultilineEx(static_cast<const EngMultilineInfoEx*>(record));
    NotifyLineRecord();
    return 1;
}

// Only stored; a view sees the change with the next notice that another record causes.
long DeepEngine64::OnMultiRefutation(void* record) {
    if (!Accepts())
        return 1;
    Result().TakeMultiRefutation(static_cast<const EngMultiRefutationInfo*>(record));
    return 1;
}

long DeepEngine64::OnMovelist(void* record) {
    if (!Accepts())
        return 1;
    Result().TakeMovelist(static_cast<const EngMovelistInfo*>(record));
    NotifyLinesChanged();
    return 1;
}

// The history callbacks tell the session directly and need only an owner, whereas sample and
// refutation notices also ask MayNotify().
long DeepEngine64::OnHistoryPieceTo(void* record) {
    if (!Accepts())
        return 1;
    Result().TakeHistoryPieceTo(static_cast<const EngHistoryPieceToInfo*>(record));
    if (owner)
        owner->OnHistoryPieceToChanged(this);
    return 1;
}

long DeepEngine64::OnHistoryPieceMoves(void* record) {
    if (!Accepts())
        return 1;
    Result().TakeHistoryPieceMoves(static_cast<const EngHistoryPieceMovesInfo*>(record));
    if (owner)
        owner->OnHistoryPieceMovesChanged(this);
    return 1;
}

long DeepEngine64::OnSearchSample(void* record) {
    if (!HasLiveRequest())
        return 1;
    Result().TakeSearchSample(static_cast<const EngSearchSampleInfo*>(record));
    NotifyNodesChanged();
    NotifySampleChanged();
    return 1;
}

long DeepEngine64::OnRefutation(void* record) {
    if (!HasLiveRequest())
        return 1;
    Result().TakeRefutation(static_cast<const EngRefutationInfo*>(record));
    NotifyNodesChanged();
    if (owner && MayNotify())
        owner->OnRefutationChanged(this);
    return 1;
}

long DeepEngine64::OnMultiSample(void* record) {
    if (!HasLiveRequest())
        return 1;
    Result().TakeMultiSample(static_cast<const EngMultiSampleInfo*>(record));
    NotifyNodesChanged();
    NotifySampleChanged();
    return 1;
}

// --- next best ---

bool DeepEngine64::CanSearchNextBest() const {
    if (IsRingEmpty() || !engine || !engine->SupportsNextBest() || !engine->AsEngine64())
        return false;
    if (!Request().IsMultiLine())
        return true;
    return (CapabilitiesOf(engine) & (kNextBestExcludeRoot | kNextBestLimitRoot)) != 0;
}

void DeepEngine64::SearchNextBest() {
    if (IsRingEmpty() || !engine || !engine->AsEngine64())
        return;
    const std::int64_t capabilities = CapabilitiesOf(engine);
    // Root-move exclusion wins when the native bit is set as well: 0x84 takes this branch, not the
    // one below.
    if ((capabilities & (kNextBestExcludeRoot | kNextBestLimitRoot)) != 0) {
        Move best;
        if (!Result().GetBestMove(best))
            return;
        // The running search is cancelled only after the move was excluded. If there is no best
        // move yet, or the exclusion fails, it simply goes on.
        if (Request().ExcludeRootMove(Result().GetRootPosition(), best,
                                      engine->AsEngine64()->Description())) {
            Cancel();
            StartSearch();
        }
    } else if ((capabilities & kNextBestNative) != 0) {
        // The old result is emptied and the session told before the engine is asked, so lines of
        // the excluded move do not mix with those that follow.
        Result().Clear();
        if (owner)
            owner->OnResultReset(this);
        engine->ExcludeBestMove();
    }
}

void DeepEngine64::SearchNextBestWithin(std::int32_t margin) {
    if (IsRingEmpty() || !engine || !engine->AsEngine64() || !engine->SupportsSearchBetter())
        return;
    EvalScore score;
    if (!Result().GetScore(score) || score.kind == -1)
        return;
    // Scores are kept for White; the bound speaks for the side to move.
    score.Negate(Result().GetRootPosition().GetSideToMove() != 0);
    // Only a score whose low four kind bits are 0 is shifted by the margin; others become the
    // bound unchanged. Example: 40 for White with Black to move turns into -40, and a margin of 25
    // makes the bound -15.
    if ((score.kind & 0x0F) == 0)
        score.value = static_cast<std::int16_t>(score.value + margin);
    Request().SetScoreBound(score);
    SearchNextBest();
}

} // namespace ChessEngine64
