/*
 * Ties a game to its window's board, recorder and media player. Edits travel out: RecordGameAction
 * sends them to the encoder as script commands and stamps the current move with the recording
 * time. In replay they travel back: ExecuteScriptAction decodes a command, ApplyReplayedAction
 * performs it and notes the stream time of the position reached, and SyncMediaToCurrentMove seeks
 * by the stamps or by these times. Since an animation can pump messages, applyingAction and
 * pendingActions keep replayed actions in their order of arrival.
 */
#include "app/game/gamekernel/gamekernel.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/data/base64.h"
#include "app/core/data/databuffer.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/eboard/dgtboard.h"
#include "app/game/kernel/cursorannotations.h"
#include "app/game/kernel/gamekernelservices.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "framework/base/sstring.h"
#include "platform/system/clock.h"
#include "platform/system/uiservice.h"

#include <algorithm>

namespace GameDocument {

namespace {

// The type of the script commands that carry game actions.
constexpr const char* kGameActionCommand = "GA";
// The replay delay that asks an automatic replay to stop.
constexpr int kReplayStop = -1;

// The bytes of a Base64 text in a buffer positioned at its start.
DataBuffer DecodeBase64(const SString& text) {
    Base64Coder coder;
    coder.Decode(reinterpret_cast<const std::uint8_t*>(text.GetStr()), text.Len());
    const std::uint8_t* decoded = coder.GetDecoded();
    // A null result counts as zero bytes, so the buffer is then empty.
    DataBuffer buffer(decoded, decoded != nullptr ? coder.GetDecodedLength() : 0);
    buffer.Rewind();
    return buffer;
}

} // namespace

GameKernel::GameKernel(RZGame* game, bool ownsGame, GameKernelWinLink* link)
    : MiniGameKernel(game, ownsGame, link), evaluator(std::make_unique<PositionEvaluator>()) {}

GameKernel::~GameKernel() {
    // A board that runs for another kernel is left running.
    if (IsElectronicBoardOf(this))
        StopElectronicBoard();
    // The window reads this kernel on every tick: it must not outlive it.
    clockInput.CloseAndReset();
}

// ---- the linked kernel ----

void GameKernel::SetLinkedKernel(MiniGameKernel* kernel) {
    linkedKernel = kernel;
    if (kernel != nullptr)
        return;
    link->RefreshEngineOutputsIfAttached();
    link->PositionChanged(GetCursor());
    link->UpdateBookPane(nullptr);
}

// ---- leaving a changed game ----

bool GameKernel::HasSourceGame() {
    return GetDatabasePath().GetName().Len() != 0 || GetGameHeader().gameNumber != 0;
}

bool GameKernel::CanDiscardGame() {
    if (!IsModified() || (!HasSourceGame() && GetCursor().GetLineLength() == 0))
        return true;
    // Tested before the question, so that a program being terminated does not stop at a dialog.
    if (FeedBackManager::IsTerminationRequested())
        return true;
    switch (AskYesNoCancel(GetMessageText(kSaveChangesMessage),
                           GetMessageText(kProgramCaptionMessage), 1)) {
    case plat::IDYES:
        return SaveGame(false);
    case plat::IDNO:
        return true;
    default:
        return false;
    }
}

// ---- the clock-input window ----

bool GameKernel::OpenClockInput(int side) {
    // The maker runs only when no window exists yet; without a view it yields null and Acquire
    // answers false.
    return clockInput.Acquire(this, side, [this] {
        return clockInputView ? clockInputView->CreateClockInput(*this) : nullptr;
    });
}

void GameKernel::ReleaseClockInput(int side) {
    clockInput.Release(side);
}

void GameKernel::CloseClockInput() {
    clockInput.Reset();
}

ClockInputWindow* GameKernel::GetClockInput(int side) const {
    return clockInput.Get(side);
}

bool GameKernel::IsClockInputOpen(int side) const {
    return clockInput.IsOpenFor(side);
}

// ---- the electronic board ----

void GameKernel::UpdateElectronicBoard() {
    // A board that already exists is kept, so repeated calls do not start a second one.
    if (!ElectronicBoardExists())
        StartElectronicBoard(std::make_unique<DGTBoard>(this));
}

void GameKernel::Refresh(bool relayoutNotation, bool full) {
    MiniGameKernel::Refresh(relayoutNotation, full);
    // While updates are locked the base refresh is still called, but the electronic board is sent
    // nothing.
    if (!IsUpdateLocked() && SendsToElectronicBoard())
        RefreshElectronicBoard(this);
}

void GameKernel::AfterUserMove(const Move& move) {
    MiniGameKernel::AfterUserMove(move);
    if (SendsToElectronicBoard())
        RefreshElectronicBoard(this);
}

void GameKernel::AfterEngineMove(const Move& move) {
    MiniGameKernel::AfterEngineMove(move);
    if (SendsToElectronicBoard())
        RefreshElectronicBoard(this);
}

// ---- refresh and the position evaluator ----

void GameKernel::BeforeRefresh() {
    MiniGameKernel::BeforeRefresh();
    if (evaluator && settings.posTutorNota && IsNotationShown())
        evaluator->Start(*GetCursor().position);
}

bool GameKernel::QueryPositionFeatures(PositionFeatureQuery& query) {
    return evaluator ? evaluator->FillQuery(query) : false;
}

bool GameKernel::IsNotationShown() {
    return link->GetNotationPanes() != nullptr && link->IsNotationPaneVisible();
}

void GameKernel::RefreshEngines() {
    // Refreshing may lead back here; the nested call returns at once instead of recursing.
    if (refreshingEngines)
        return;
    refreshingEngines = true;
    // No ply equals -1, so ShowAnnotationMedia treats the current ply as new and can play its
    // media again.
    lastMediaPly = -1;
    Refresh(false, true);
    PublishPosition();
    SyncMediaToCurrentMove();
    refreshingEngines = false;
}

// ---- recording ----

void GameKernel::StartRecording() {
    // The user's setting is saved only on the first start. A second start without a stop would
    // otherwise save the false set below, and StopRecording would then leave the sound off for
    // good.
    if (!recordingSwitchedSoundOff) {
        moveSoundBeforeRecording = settings.moveSound;
        recordingSwitchedSoundOff = true;
    }
    settings.moveSound = false;
    recordedActions = 0;
    SetRecording(true);
    CloseEngines(true);
}

// Unlike StartRecording, this keeps the action count and closes the engines without asking to
// unload them.
void GameKernel::ResumeRecording() {
    SetRecording(true);
    CloseEngines(false);
}

void GameKernel::StopRecording() {
    SetRecording(false);
    // The move sounds come back as the user had them.
    if (recordingSwitchedSoundOff)
        settings.moveSound = moveSoundBeforeRecording;
    recordingSwitchedSoundOff = false;
}

bool GameKernel::IsRecordingShown() const {
    return link->IsPane19Visible();
}

void GameKernel::RecordAction(const GameAction& action, const Move& contextMove, bool flag) {
    (void)contextMove, (void)flag;
    RecordGameAction(action);
}

void GameKernel::RecordGameAction(const GameAction& action) {
    // The kernel's own recording flag is not enough here: the encoder must be attached and
    // recording, else the action is neither counted nor sent.
    if (mediaEncoder == nullptr || !mediaEncoder->IsRecording())
        return;
    ++recordedActions;
    mediaEncoder->SendScriptCommand(kGameActionCommand, action.ToScriptText());
    StampRecordingTime();
}

void GameKernel::PublishGame(bool flag) {
    if (IsRecording())
        RecordAction(GameAction::MakeSetGame(GetCursor()), GetLastMove(), flag);
}

void GameKernel::StampRecordingTime() {
    if (mediaEncoder == nullptr || !mediaEncoder->IsRecording())
        return;
    // Unsigned subtraction stays right when the tick count wraps: a start at 0xFFFFFF00 and a tick
    // of 0x100 give 0x200, that is 512 ms.
    const std::uint32_t elapsed = plat::GetTickCount() - mediaEncoder->GetStartTick();
    SetTimeStamp(GetCursor(), static_cast<std::int32_t>(elapsed), 0);
}

// ---- display flags ----

void GameKernel::RestrictDisplayFlags() {
    displayFlagsRestricted = true;
    std::uint32_t flags = 0;
    link->GetDisplayFlags(flags);
    // Already restricted flags are not saved, so a second call cannot overwrite the flags that
    // RestoreDisplayFlags has to bring back.
    if (flags == kRestrictedFlags)
        return;
    // Saved even during a recording, when the view itself is left as it is.
    savedDisplayFlags = flags;
    if (!IsRecording())
        link->SetDisplayFlags(kRestrictedFlags);
}

void GameKernel::RestoreDisplayFlags() {
    displayFlagsRestricted = false;
    if (!IsRecording())
        link->SetDisplayFlags(savedDisplayFlags);
}

// ---- replaying a media stream ----

SString GameKernel::PositionText() {
    // Both Record and Lookup get their key from here, so a text cut at 255 characters is still
    // found again.
    SString text = GetCursor().position->GetBoard().ToPieceListText();
    if (text.Len() > kMaxPositionText)
        text = SString(text.GetStr(), 0, kMaxPositionText);
    return text;
}

void GameKernel::ExecuteScriptAction(const SString& type, const SString& text) {
    GameAction action;
    if (type == SString(kGameActionCommand)) {
        action.ReadScriptText(text);
    } else {
        DataBuffer buffer(text, true);
        buffer.Rewind();
        action.Read(buffer);
    }
    if (applyingAction) {
        // Arrived while another action is being applied (its board animation pumps messages):
        // it waits its turn.
        if (!pendingActions)
            pendingActions = std::make_unique<std::vector<GameAction>>();
        pendingActions->push_back(action);
        return;
    }
    const bool withPlayer = mediaPlayer != nullptr;
    if (!withPlayer && mediaEncoder == nullptr)
        return;
    applyingAction = true;
    ApplyReplayedAction(action, withPlayer);
    while (pendingActions && !pendingActions->empty()) {
        // Copied before the erase, which would invalidate a reference; applying it may also append
        // to the vector. If B and C arrive while A is animated, the order stays A, B, C.
        const GameAction next = pendingActions->front();
        pendingActions->erase(pendingActions->begin());
        ApplyReplayedAction(next, withPlayer);
    }
    // Cleared only once the queue is empty, so an action arriving during the loop joins the end of
    // the queue and does not overtake the others.
    applyingAction = false;
}

void GameKernel::ApplyReplayedAction(const GameAction& action, bool withPlayer) {
    if (withPlayer) {
        // Only a set-game action, which brings a whole game, takes the player out of its waiting
        // state. Other actions that arrive while it waits are dropped by the next test.
        if (action.GetKind() == GameAction::kSetGame && mediaPlayer->IsWaiting())
            mediaPlayer->LeaveWaiting();
        if (mediaPlayer->IsWaiting())
            return;
    }
    action.Apply(GetCursor());
    if (withPlayer) {
        // Recorded after Apply, so the time belongs to the position the action led to and not to
        // the one before it.
        moveTimes.Record(action, PositionText(), mediaPlayer->GetPosition());
        if (action.GetKind() == GameAction::kSetGame)
            link->UpdateTitle();
    }
    Move move;
    const bool changesGame = action.ChangesGame();
    if (action.ApplyMove(move)) {
        if (BoardView* board = GetBoard())
            board->AnimateMoves(move, Move(), Move(), false, false);
        Refresh(changesGame, true);
        if (settings.markMoveArrow)
            ShowMoveArrow(move, 2);
    } else {
        Refresh(changesGame, true);
    }
}

void GameKernel::WaitReplayStep(int milliseconds) {
    MiniGameKernel::WaitReplayStep(milliseconds);
    // Checked after the wait, because the request may come in during it. A delay of 2000 becomes
    // -1; a delay of 0 or less is left alone.
    if (stopRequest && GetReplayDelay() > 0)
        SetReplayDelay(kReplayStop);
}

void GameKernel::ExecuteScriptControl(const SString& text) {
    DataBuffer buffer = DecodeBase64(text);
    switch (buffer.ReadInt()) {
    case 1: {
        // The stream's number is not taken as it stands: 60 becomes 5 seconds and -3 becomes 0.
        const std::int32_t seconds = std::clamp(buffer.ReadInt(), 0, kMaxStreamSleepSeconds);
        FeedBackManager* feedback = GetFeedBackManager();
        if (feedback)
            feedback->ShowHourGlass(true);
        WaitPumping(seconds * 1000);
        if (feedback)
            feedback->ShowHourGlass(false);
        break;
    }
    case 2: {
        SString message;
        // Nothing is shown when the text cannot be read within the length limit.
        if (buffer.ReadString(message, kMaxStreamText))
            if (FeedBackManager* feedback = GetFeedBackManager())
                feedback->ShowInfo(message);
        break;
    }
    case 4:
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(kStreamNoticeText);
        break;
    default:
        break;
    }
}

double GameKernel::GetMediaPosition() const {
    return mediaPlayer != nullptr && mediaPlayer->IsPlaying() ? mediaPlayer->GetPosition() : 0.0;
}

void GameKernel::SyncMediaToCurrentMove() {
    if (mediaPlayer == nullptr || !mediaPlayer->IsPlaying())
        return;
    GameCursor& cursor = GetCursor();
    const int ply = cursor.GetPly();
    // At the end of the line no move follows, so there is nothing to seek to.
    if (ply < 0 || ply >= cursor.GetLineLength())
        return;
    std::int32_t stamp = 0;
    double seconds = 0;
    // The move's own stamp, in milliseconds, goes before the map, which is in seconds. A stamp of
    // 12500 gives 12.5; with a first mark at 10.0 Snap turns that into 9.5.
    if (GetTimeStamp(cursor.GetMove(ply), stamp))
        mediaPlayer->Seek(moveTimes.Snap(stamp / 1000.0));
    else if (moveTimes.Lookup(PositionText(), seconds))
        mediaPlayer->Seek(moveTimes.Snap(seconds));
}

void GameKernel::ShowAnnotationMedia() {
    const int ply = GetCurrentPly();
    // The same ply does not play its media twice in a row, except ply 0, the start of the game,
    // which passes each time.
    if (ply == lastMediaPly && ply != 0)
        return;
    lastMediaPly = ply;
    GameCursor& cursor = GetCursor();
    // The annotations belong to the move that led here: at ply 3 that is GetMove(2), while ply 0
    // has no such move and uses those of the game.
    const MoveAnnoBlock* annotations =
        ply == 0 ? GetGame().body.gameAnnotations : cursor.GetMove(ply - 1).annotations;
    if (annotations == nullptr)
        return;
    // The window's players and picture dialog play the media; without services nothing plays.
    if (annotations->HasMedia() && GetServices() != nullptr)
        GetServices()->PlayAnnotationMedia(*annotations);
    if (annotations->HasPawnStructure()) {
        Board pawns;
        const Board& current = cursor.position->GetBoard();
        // Copies just the pawns of both colours, so the picture shows the bare structure of the
        // current position.
        for (int square = 0; square < 64; ++square)
            if (current[square] == Piece::kPawn ||
                current[square] == (Piece::kPawn | Piece::kBlack))
                pawns[square] = current[square];
        if (GameKernelServices* services = GetServices())
            services->ShowPicture(pawns, BoardMarks(), GetBesideBoardPosition());
    }
    if (annotations->HasPiecePath())
        ShowPiecePath(annotations->GetPiecePath(), ply);
}

} // namespace GameDocument
