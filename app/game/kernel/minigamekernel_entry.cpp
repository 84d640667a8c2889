// Move entry by callers and keys: the navigation keys and the kernel's key filter, jumps
// between lines, finding a position in the game, null moves and lists of moves played in one
// batch; and the publishers that turn edits into game actions while recording.
#include "app/game/kernel/minigamekernel.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/pathstack.h"
#include "app/chess/position.h"
#include "app/game/kernel/cursorannotations.h"
#include "app/game/kernel/gameaction.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/kernelkeys.h"
#include "app/game/kernel/legalmovecompletion.h"

namespace GameDocument {

// ---- Keys ----

bool MiniGameKernel::OnKeyNavigate(std::int32_t key) {
    return navigation.TakeKey(key);
}

// Fills the caller's link and also returns it. The link is built on the address of the kernel's
// own keyboard member, so it must not be called after the kernel is gone.
Link MiniGameKernel::GetKeyFilter(Link& filter) {
    filter = Link(&keyboard, static_cast<Link::Function>(&KeyboardMoveEntry::FilterKey));
    return filter;
}

// ---- Lines and positions ----

void MiniGameKernel::JumpToPrevLine() {
    navigation.JumpToNeighbourLine(true);
}

void MiniGameKernel::JumpToNextLine() {
    navigation.JumpToNeighbourLine(false);
}

// Does nothing on the main line, where the depth is 0. Elsewhere it leaves the variation and then
// steps one move forward in the line it came back to.
void MiniGameKernel::EndVariation() {
    if (cursor->GetDepth() == 0)
        return;
    cursor->LeaveVariation();
    ForwardWithoutQuestion();
}

bool MiniGameKernel::GotoPosition(const Position& position, bool refresh) {
    // The search may move the cursor, so its place is saved first. Exactly one of DiscardSaved and
    // RestorePosition follows, which keeps saves and releases paired: success stays at the
    // position found, failure goes back.
    cursor->SavePosition();
    const bool found = cursor->FindPosition(position);
    if (found)
        cursor->DiscardSaved();
    else
        cursor->RestorePosition();
    // Refreshing and publishing depend on the caller's flag, not on success, so they also happen
    // after a failed search.
    if (refresh) {
        Refresh(false, true);
        PublishPosition();
    }
    return found;
}

// ---- The opening-tree pane ----

void MiniGameKernel::OnTreeChanged(bool moveEntry) {
    link->RefreshNotation(moveEntry);
    RefreshEngines();
    PublishEdit();
}

void MiniGameKernel::ShowTreeMove(const Move& move) {
    if (board != nullptr)
        board->AnimateMoves(move, Move(), Move(), false, false);
}

// Without move entry the views are refreshed, the edit is published and the move is merely
// animated. With move entry the move is completed against the cursor's position and then entered
// like one made on the board.
void MiniGameKernel::OnTreeMoveChosen(const Move& move, bool moveEntry) {
    if (!moveEntry) {
        OnTreeChanged(false);
        ShowTreeMove(move);
        return;
    }
    Move completed = move;
    // A move that does not fit the position raises an alert and is neither animated nor entered.
    if (!CompleteLegalMove(*cursor->position, completed)) {
        link->Alert();
        return;
    }
    // The animation is requested before EnterMove, while the cursor still stands at the position
    // the move starts from.
    ShowTreeMove(completed);
    EnterMove(completed.from, completed.to, completed.promotion);
}

// ---- Null moves and lists of moves ----

bool MiniGameKernel::CanEnterNullMove() const {
    // A side in check may not pass. Positions that are not a ChessPosition skip this test.
    const ChessPosition* chess = cursor->position->AsChessPosition();
    if (chess != nullptr && chess->IsInCheck())
        return false;
    const Move last = GetLastMove();
    // Two null moves in a row are refused, a null move being one with equal squares: a last move
    // from 12 to 28 allows one, a last move from 12 to 12 does not. At ply 0 no move of the line
    // precedes, so the last move is not considered.
    return cursor->GetPly() == 0 || last.from != last.to;
}

void MiniGameKernel::PlayMoveAfterNullMove(const Move& move, int mode) {
    callerMoves.PlayAfterNullMove(move, mode);
}

void MiniGameKernel::PlayMoveList(const std::vector<Move>& moves, const SString& comment, int mode,
                                  const EvalScore& evaluation) {
    callerMoves.PlayList(moves, comment, mode, evaluation);
}

void MiniGameKernel::PlayNullMoveThenList(const std::vector<Move>& moves, const SString& comment,
                                          int mode, const EvalScore& evaluation) {
    callerMoves.PlayNullMoveThenList(moves, comment, mode, evaluation);
}

// ---- Publishing edits as game actions ----

void MiniGameKernel::PublishPosition() {
    if (recording)
        RecordAction(GameAction::MakeGotoIndex(cursor->GetTreeIndex()), GetLastMove(), false);
}

void MiniGameKernel::PublishNewGame() {
    if (recording)
        PublishGame(true);
}

// Publishes through PublishGame, unlike the narrower publishers below, which record an action
// describing the single edit.
void MiniGameKernel::PublishEdit() {
    if (recording)
        PublishGame(true);
}

void MiniGameKernel::PublishAnnotation() {
    if (!recording)
        return;
    // The block is null if the move carries no annotations. An empty block then stands in, so that
    // removing the last annotation is recorded too.
    const MoveAnnoBlock* block = edits.LastMoveAnnotations();
    const MoveAnnoBlock empty;
    RecordAction(
        GameAction::MakeAnnotation(block != nullptr ? *block : empty, cursor->GetPly() == 0),
        GetLastMove(), false);
}

void MiniGameKernel::PublishAnnotationText(const SString& text, bool afterMove) {
    if (recording)
        RecordAction(GameAction::MakeText(text, cursor->GetPly() == 0, afterMove), GetLastMove(),
                     false);
}

void MiniGameKernel::PublishDeleteVariation() {
    if (recording)
        RecordAction(GameAction(GameAction::kDeleteVariation), GetLastMove(), false);
}

void MiniGameKernel::PublishPromoteVariation() {
    if (recording)
        RecordAction(GameAction(GameAction::kPromoteVariation), GetLastMove(), false);
}

void MiniGameKernel::PublishDeletePreviousMoves() {
    if (recording)
        RecordAction(GameAction(GameAction::kDeletePreviousMoves), GetLastMove(), false);
}

void MiniGameKernel::PublishDeleteRemainingMoves() {
    if (recording)
        RecordAction(GameAction(GameAction::kDeleteRemainingMoves), GetLastMove(), false);
}

void MiniGameKernel::PublishRemoveAnnotations(std::int32_t mask) {
    if (recording)
        RecordAction(GameAction(GameAction::kRemoveAnnotations, mask), GetLastMove(), false);
}

} // namespace GameDocument
