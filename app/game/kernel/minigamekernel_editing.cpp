// The kernel's edits of the game as a whole and its faces of the notation edits (NotationEdits),
// with the undo snapshots.
#include "app/chess/gamecursor.h"
#include "app/chess/gamesnapshot.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/core/data/boardmarks.h"
#include "app/game/kernel/cursorannotations.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"

#include <algorithm>
#include <utility>

namespace GameDocument {

namespace {

// Messages of the refused variation edits.
constexpr int kDeleteVariationFailed = 1476;
constexpr int kPromoteVariationFailed = 1477;
constexpr int kInsertVariationFailed = 1478;
constexpr int kExchangeMovesFailed = 1479;

} // namespace

// Keeps the game together with its modified flag, so Undo brings back both: undoing the first edit
// of an unmodified game leaves it unmodified again. With an empty main line nothing is stored and
// the result is false, which callers need before they drop a snapshot.
bool MiniGameKernel::PushUndoSnapshot() {
    if (game->body.mainLine.count == 0)
        return false;
    return undoStore.Push(*cursor, modified ? 1 : 0);
}

void MiniGameKernel::Undo() {
    std::int32_t wasModified = 0;
    // With nothing to pop, the game and its flag stay untouched and no refresh is made.
    if (!undoStore.PopInto(*cursor, wasModified))
        return;
    modified = wasModified != 0;
    Refresh(true, true);
    link->GameLoaded();
    GameReplaced();
}

void MiniGameKernel::SetGame(const RZGame& other) {
    BeginUpdate();
    NewGame();
    if (&other != game) {
        game->body = other.body;
        game->header = other.header;
    }
    // The body has been exchanged under the cursor, so the cursor goes to the start before the
    // views are refreshed from it.
    cursor->GotoStart();
    RefreshAll(true, true);
    GameLoaded();
    // A game set here counts as unmodified, whereas SetGameAndCursor leaves its restored game
    // modified.
    modified = false;
    EndUpdate();
}

void MiniGameKernel::SetGameAndCursor(const GameWithCursor& snapshot) {
    BeginUpdate();
    snapshot.RestoreInto(*game, *cursor);
    modified = true;
    RefreshAll(true, true);
    GameLoaded();
    EndUpdate();
}

void MiniGameKernel::DeleteVariation() {
    // What is shown decides what is deleted: with the full notation visible the edit is
    // DeleteVariationOrTail, otherwise DeleteVariation. The action is published only if the edit
    // succeeded.
    const bool full = link->IsFullNotationShown();
    if (edits.EditVariation(full ? &GameCursor::DeleteVariationOrTail
                                 : &GameCursor::DeleteVariation,
                            kDeleteVariationFailed))
        PublishDeleteVariation();
}

void MiniGameKernel::PromoteVariation() {
    if (edits.EditVariation(&GameCursor::PromoteVariation, kPromoteVariationFailed))
        PublishPromoteVariation();
}

void MiniGameKernel::InsertVariationIntoGame() {
    edits.EditVariation(&GameCursor::InsertVariationIntoGame, kInsertVariationFailed);
}

void MiniGameKernel::ExchangeMoves() {
    edits.EditVariation(&GameCursor::ExchangeMoves, kExchangeMovesFailed);
}

void MiniGameKernel::DeletePreviousMoves() {
    // The snapshot comes before the edit and before modified is set, since it must hold both the
    // old moves and the old flag. The action is published last, when the edit is done.
    PushUndoSnapshot();
    ::DeletePreviousMoves(*cursor);
    modified = true;
    RefreshAll(false, true);
    PublishDeletePreviousMoves();
}

void MiniGameKernel::DeleteRemainingMoves() {
    PushUndoSnapshot();
    TrimRemainingMoves(*cursor);
    modified = true;
    RefreshAll(false, true);
    PublishDeleteRemainingMoves();
}

void MiniGameKernel::RemoveAnnotations(std::int32_t mask) {
    PushUndoSnapshot();
    // The database path goes along with the mask, and the same mask is published below so that the
    // recorded action names the same kinds.
    RemoveAnnotationsWithMedia(*cursor, mask, databasePath);
    modified = true;
    RefreshAll(false, true);
    PublishRemoveAnnotations(mask);
}

void MiniGameKernel::SetMoveSymbol(int code) {
    edits.SetSymbol(NotationEdits::Symbol::Move, code);
}

void MiniGameKernel::SetPositionSymbol(int code) {
    edits.SetSymbol(NotationEdits::Symbol::Position, code);
}

void MiniGameKernel::SetPrefixSymbol(int code) {
    edits.SetSymbol(NotationEdits::Symbol::Prefix, code);
}

void MiniGameKernel::SetMoveComment(const SString& text) {
    // An empty text is ignored: it does not clear the comment, mark the game modified or publish
    // anything.
    if (text.Len() == 0)
        return;
    ::SetMoveComment(*cursor, text, 0);
    AnnotationEdited();
}

void MiniGameKernel::AddMoveComment(const SString& text) {
    AddCommentBefore(*cursor, text, 0);
    AnnotationEdited();
}

void MiniGameKernel::MergeAnnotations(const MoveAnnoBlock* block) {
    ::MergeAnnotations(*cursor, block, 0);
    AnnotationEdited();
}

void MiniGameKernel::SetOrRemoveDiagram() {
    ToggleDiagramMark(*cursor);
    AnnotationEdited();
}

// The snapshot has to be taken before the tool can change the game. If the tool reports no edit,
// the snapshot is dropped again, but only if one was pushed: for an empty main line none was, and
// dropping would lose the snapshot of an earlier edit.
void MiniGameKernel::EditVariationColour() {
    const bool pushed = PushUndoSnapshot();
    InputAnnoTools tools(*cursor, services.get());
    if (tools.EditMoveColor())
        AnnotationEdited();
    else if (pushed)
        DropLastSnapshot();
}

void MiniGameKernel::RemoveMarksOfCurrentMove() {
    // The board is cleared of marks first; without a board the stored marks are left alone too.
    if (!RedrawBoardPosition())
        return;
    RemoveMarksOfLastMove(*cursor);
    AnnotationEdited();
    PublishEdit();
}

void MiniGameKernel::OnMarkedSquaresChanged(const SquareMap& squares) {
    edits.ReplaceColouredSquares(squares);
}

void MiniGameKernel::OnArrowsChanged(const BoardArrow& arrow) {
    edits.ToggleArrow(arrow);
}

// Common ending of the annotation edits. It must follow the edit, because PublishAnnotation reads
// the annotations back from the game to record them.
void MiniGameKernel::AnnotationEdited() {
    modified = true;
    RefreshAll(false, true);
    PublishAnnotation();
}

// The result is false whatever the command did, so it says nothing about success.
bool MiniGameKernel::ExecuteCommand(int id) {
    edits.RunCommand(id);
    return false;
}

} // namespace GameDocument
