/*
 * Ties a game and its cursor to the window link, the board, the engines and the helpers for
 * navigation, training and move entry. A typed key goes through OnKeyInput to PlayMove, which
 * completes the move and passes it to ExecuteMove; that changes the game and then tells each
 * listener in a fixed order. Navigation moves the cursor and calls Refresh instead. The update
 * lock holds refreshes back during larger changes, and quietEngines keeps the engines from being
 * told of a refresh.
 */
#include "app/game/kernel/minigamekernel.h"
#include "app/engines/localenginemanager.h"

#include "app/chess/gamecursor.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/rzplayer.h"
#include "app/chess/rztournament.h"
#include "app/chess/trainingitem.h"
#include "app/core/events/appevent.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/kernel/cursorannotations.h"
#include "app/game/kernel/gameaction.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/legalmovecompletion.h"

#include <string>

namespace GameDocument {

MiniGameKernel::MiniGameKernel(RZGame* game, bool ownsGame, GameKernelWinLink* link)
    : link(link), game(game), ownsGame(ownsGame) {
    // The cursor has to exist before the entry modes can be bound to it.
    cursor = std::make_unique<GameCursor>(game);
    entryModes.Bind(*cursor);
}

MiniGameKernel::~MiniGameKernel() {
    // The callbacks are unbound first, while everything they could reach still exists. The cursor
    // works on the game, so it goes before an owned game is deleted.
    if (board != nullptr)
        UnbindBoardCallbacks(*board);
    cursor.reset();
    if (ownsGame)
        delete game;
}

bool MiniGameKernel::HandleAppEvent(AppEvent& event) {
    switch (event.kind) {
    case kEventDesignChanged:
        return true;
    case kEventTrainingSetting:
        ReloadTrainingSetting();
        return true;
    case kEventGamesRenumbered: {
        // Only a rewrite of the game's own database renumbers it; every database's rewrite
        // reaches every kernel.
        const auto* table = static_cast<const std::int32_t*>(event.payload);
        // A game without a database path is never renumbered. The undo store is renumbered along
        // with the game, so that a later undo doesn't bring back an old number.
        if (table != nullptr && event.value > 0 && databasePath.GetFull().Len() > 0 &&
            event.GetDirEntry() == databasePath) {
            game->RemapGameNumber(table, event.value);
            undoStore.RenumberAll(table, event.value);
        }
        return true;
    }
    default:
        return false;
    }
}

void MiniGameKernel::EndUpdate() {
    // With nested updates only the call that brings the count to 0 refreshes: at a lock of 2 the
    // first call just lowers it to 1. A call without a lock does nothing.
    if (updateLock > 0 && --updateLock == 0)
        Refresh(true, true);
}

void MiniGameKernel::Refresh(bool relayoutNotation, bool full) {
    if (IsUpdateLocked())
        return;
    // The legal moves are renewed before anything is drawn, so the board gets squares that fit the
    // current position.
    BeforeRefresh();
    refreshingNotation = true;
    link->RefreshNotation(relayoutNotation);
    refreshingNotation = false;
    UpdateBoard();
    link->UpdateBookPane(nullptr);
    entryModes.Clear();
    boardInput.ForgetClicks();
    if (full)
        GameChanged();
    if (!quietEngines) {
        link->RefreshEngineOutputsIfAttached();
        link->PositionChanged(*cursor);
    }
}

void MiniGameKernel::RefreshAll(bool tellEngines, bool full) {
    // The earlier value is restored instead of false, so a call made while the engines are already
    // quiet doesn't wake them.
    const bool wasQuiet = quietEngines;
    quietEngines = !tellEngines;
    Refresh(true, full);
    quietEngines = wasQuiet;
}

void MiniGameKernel::RelayoutNotation() {
    refreshingNotation = true;
    link->RefreshNotation(true);
    refreshingNotation = false;
}

void MiniGameKernel::BeforeRefresh() {
    if (IsUpdateLocked())
        return;
    // The title is touched only when typed text was dropped; by then the text is empty, so this
    // clears the title.
    if (keyboard.Clear())
        SetMainFrameTitle(keyboard.GetText());
    // The list belongs to the position the cursor stands on and goes stale with each change of it.
    // It is rebuilt before the movable squares are handed on.
    legalMoves.reset(cursor->position->NewMoveList(true, true));
    boardInput.HandMovableSquares();
}

GameHeader& MiniGameKernel::GetGameHeader() {
    return game->header;
}

int MiniGameKernel::GetCurrentPly() const {
    return cursor->GetPly();
}

int MiniGameKernel::GetVariant() const {
    return cursor->position->GetVariant();
}

bool MiniGameKernel::IsBlackToMove() const {
    return cursor->position->IsBlackToMove();
}

Move MiniGameKernel::GetLastMove() const {
    const int ply = cursor->GetPly();
    // Moves are indexed from 0, so at ply 3 the last move is index 2, the next one index 3 and the
    // one before the last index 1. Ply 0 has no last move and answers the null move record.
    return ply == 0 ? CallerMoves::NullMoveRecord() : Move(cursor->GetMove(ply - 1));
}

Move MiniGameKernel::GetNextMove() const {
    const int ply = cursor->GetPly();
    return ply < cursor->GetLineLength() ? Move(cursor->GetMove(ply)) : Move();
}

Move MiniGameKernel::GetMoveBeforeLast() const {
    const int ply = cursor->GetPly();
    return ply < 2 ? Move() : Move(cursor->GetMove(ply - 2));
}

std::uint32_t MiniGameKernel::GetDisplayFlags() const {
    std::uint32_t flags = 0;
    return link->GetDisplayFlags(flags);
}

void MiniGameKernel::GotoMove(int ply) {
    // A locked training keeps the cursor where it is; GotoStart and GotoEnd keep the same rule.
    if (training.IsLocked())
        return;
    cursor->GotoPly(ply);
    // Only the cursor moved, so the notation is refreshed without a new layout.
    Refresh(false, true);
    PublishPosition();
}

void MiniGameKernel::GotoStart() {
    if (training.IsLocked())
        return;
    cursor->GotoStart();
    Refresh(false, true);
    PublishPosition();
}

void MiniGameKernel::GotoEnd() {
    if (training.IsLocked())
        return;
    cursor->GotoEnd();
    Refresh(false, true);
    PublishPosition();
}

void MiniGameKernel::Forward() {
    navigation.StepForward(true);
}

void MiniGameKernel::ForwardWithoutQuestion() {
    navigation.StepForward(false);
}

void MiniGameKernel::Back() {
    navigation.StepBack();
}

void MiniGameKernel::EditAnnotationText(int kind) {
    InputAnnoTools tools(*cursor, services.get());
    // Type 0 is passed for every kind; the title lookup raises it to 1 for the second text kind.
    if (tools.EditTextAnnotation(kind, 0))
        AnnotationEdited();
}

void MiniGameKernel::CancelPendingMove() {
    // The step back comes first, so that overwriting starts at the move being taken back.
    Back();
    entryModes.StartOverwrite();
}

void MiniGameKernel::StartLineBack() {
    if (cursor->GetPly() == 0)
        return;
    Back();
    entryModes.StartNewLine();
}

bool MiniGameKernel::CanForward() const {
    return navigation.IsIdle() && cursor->GetPly() < cursor->GetLineLength();
}

bool MiniGameKernel::CanBack() const {
    return navigation.IsIdle() && cursor->GetPly() > 0;
}

int MiniGameKernel::ChooseVariation() {
    return entryModes.AskLine(*cursor);
}

void MiniGameKernel::PlayMove(const Move& move, int mode) {
    Move completed = move;
    // A move that is not legal here ends the call before any flag or the game has changed.
    if (!CompleteLegalMove(*cursor->position, completed))
        return;
    // The flags must be set before the move is executed, because AfterUserMove records them with
    // the action. They are reset to 0 at the end so they don't leak into the next move.
    entryModes.SetMoveEntryFlags(mode);
    ExecuteMove(completed, mode, true, false);
    if (entryModes.AsksNewMainLine() && cursor->PromoteVariation() == 0)
        Refresh(true, true);
    entryModes.SetMoveEntryFlags(0);
}

bool MiniGameKernel::ExecuteMove(const Move& move, int mode, bool userMove, bool engineMove) {
    const bool continues = cursor->GetPly() < cursor->GetLineLength();
    // Undo is needed only when moves already follow the cursor. The state is pushed before AddMove
    // changes the game and dropped again if the move is not added.
    if (continues)
        undoStore.Push(*cursor, 0);
    if (cursor->AddMove(move, mode) != 0) {
        if (continues)
            undoStore.DropTop();
        // The board may already show the piece on its new square, so it is set back to the
        // unchanged position.
        UpdateBoard();
        entryModes.Clear();
        return false;
    }
    modified = true;
    entryModes.EndOverwrite();
    BeforeRefresh();
    if (userMove)
        BeforeUserMove(move);
    else if (engineMove)
        BeforeEngineMove(move);
    if (ShouldResetEngines())
        link->RefreshEngineOutputsIfAttached();
    link->MoveExecuted(move);
    if (link->IsNotationPaneVisible()) {
        const bool wasQuiet = quietEngines;
        // Quiet engines keep a Refresh reached from within this call from announcing the position,
        // which is reported once further down.
        refreshingNotation = quietEngines = true;
        link->RefreshNotation(true);
        refreshingNotation = false;
        quietEngines = wasQuiet;
    }
    if (LocalEngineManager* engines = link->GetEngineManager())
        engines->ResetMainPane();
    UpdateBoard();
    if (userMove)
        AfterUserMove(move);
    else if (engineMove)
        AfterEngineMove(move);
    if (ShouldTellEngines())
        link->PositionChanged(*cursor);
    entryModes.Clear();
    return true;
}

void MiniGameKernel::AfterUserMove(const Move& move) {
    // The move is already in the game here, so the one it followed is now the move before the
    // last.
    if (recording)
        RecordAction(GameAction::MakeMove(move, entryModes.GetMoveEntryFlags()),
                     GetMoveBeforeLast(), false);
    link->UpdateBookPane(&move);
}

void MiniGameKernel::AfterEngineMove(const Move& move) {
    link->UpdateBookPane(&move);
}

void MiniGameKernel::ClearEnginesAndHeader() {
    link->ResetEngineOutputs();
    link->ResetEngineOutputsIfAttached();
    link->RefreshEngineOutputs();
    link->RefreshEngineOutputsIfAttached();
    GameHeader& header = game->header;
    // A game record with no result: a cleared header is no game, whose result a database
    // stores as "0-1" and whose result and date setters do nothing.
    header.Clear();
    header.record.InitGame();
    header.SetResultInfo(3, 0, 0);
    SString white;
    GetDefaultPlayerName(white);
    header.whitePlayer = RZPlayer(white);
}

void MiniGameKernel::NewGame() {
    // The lock holds back every refresh while header, body and cursor are replaced one after
    // another and don't fit together yet.
    BeginUpdate();
    ClearEnginesAndHeader();
    if (board != nullptr)
        board->SceneNewGame();
    GameHeader& header = game->header;
    header.tournament = RZTournament();
    header.gameNumber = 0;
    cursor->ClearGame();
    game->body.ResetToVariant(0);
    // The body has just been reset under the cursor, so the cursor must be put on the new start
    // position.
    cursor->ResetToStart();
    navigation.Reset();
    GameLoaded();
    // Cleared after loading, so that a new game doesn't count as changed.
    modified = false;
    PublishNewGame();
    EndUpdate();
    // Sent after the lock is released, so without an outer lock the window has already been
    // refreshed.
    link->NewGameStarted();
}

void MiniGameKernel::GameLoaded() {
    link->GameLoaded();
}

bool MiniGameKernel::OnKeyInput(std::int32_t keyCode) {
    if (!keyboard.TakeKey(keyCode))
        return false;
    // The key still counts as handled when keyboard entry is off or no move is accepted; the text
    // keeps it, but it is not read as a move.
    if ((GetDisplayFlags() & kFlagKeyboardEntry) == 0 || !AcceptsMoveInput())
        return true;
    Move move;
    if (!keyboard.ReadMove(*cursor->position, entryModes.GetQuestions(), move)) {
        // Shows the unfinished or illegal text, or an empty title after a cancelled promotion has
        // cleared it.
        SetMainFrameTitle(keyboard.GetText());
        return true;
    }
    // The text is not cleared here: executing the move runs BeforeRefresh, which empties it and
    // the title.
    PlayMove(move, GameCursor::kModeAsk);
    link->MoveEntered();
    AfterMoveEntered();
    return true;
}

} // namespace GameDocument
