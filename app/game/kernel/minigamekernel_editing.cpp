// The kernel's edits of the game as a whole and of its annotations, with the undo snapshots.
#include "app/chess/gamecursor.h"
#include "app/chess/gamesnapshot.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/core/data/boardmarks.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/kernel/cursorannotations.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"

#include <algorithm>
#include <array>
#include <utility>

namespace GameDocument {

namespace {

// Messages of the refused variation edits.
constexpr int kDeleteVariationFailed = 1476;
constexpr int kPromoteVariationFailed = 1477;
constexpr int kInsertVariationFailed = 1478;
constexpr int kExchangeMovesFailed = 1479;

// Symbol commands: the first command of each family and the annotation codes in command order.
constexpr std::array<int, 16> kPositionSymbols = {0,  18, 16,  14, 11, 13,  15, 17,
                                                  19, 44, 132, 36, 40, 138, 32, 146};
constexpr std::array<int, 9> kMoveSymbols = {0, 1, 2, 5, 6, 3, 4, 22, 8};
constexpr std::array<int, 7> kPrefixSymbols = {0, 145, 142, 143, 144, 140, 141};
constexpr int kFirstPositionCommand = 101;
constexpr int kFirstMoveCommand = 201;
constexpr int kFirstPrefixCommand = 301;

// The code of a command of the family starting at first, or -1 outside it.
template <std::size_t N> int SymbolOfCommand(int id, int first, const std::array<int, N>& codes) {
    const int index = id - first;
    return index >= 0 && index < static_cast<int>(N) ? codes[static_cast<std::size_t>(index)] : -1;
}

void ReportError(int messageId) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(messageId);
}

} // namespace

bool MiniGameKernel::PushUndoSnapshot() {
    if (game->body.mainLine.count == 0)
        return false;
    return undoStore.Push(*cursor, modified ? 1 : 0);
}

void MiniGameKernel::Undo() {
    std::int32_t wasModified = 0;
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
    cursor->GotoStart();
    RefreshAll(true, true);
    GameLoaded();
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

bool MiniGameKernel::EditVariation(int (GameCursor::*edit)(), int failureMessage) {
    const bool pushed = PushUndoSnapshot();
    if (cursor->GetDepth() == 0 || (cursor.get()->*edit)() != 0) {
        if (pushed)
            DropLastSnapshot();
        ReportError(failureMessage);
        return false;
    }
    Refresh(true, true);
    modified = true;
    return true;
}

void MiniGameKernel::DeleteVariation() {
    const bool full = link->IsFullNotationShown();
    if (EditVariation(full ? &GameCursor::DeleteVariationOrTail : &GameCursor::DeleteVariation,
                      kDeleteVariationFailed))
        PublishDeleteVariation();
}

void MiniGameKernel::PromoteVariation() {
    if (EditVariation(&GameCursor::PromoteVariation, kPromoteVariationFailed))
        PublishPromoteVariation();
}

void MiniGameKernel::InsertVariationIntoGame() {
    EditVariation(&GameCursor::InsertVariationIntoGame, kInsertVariationFailed);
}

void MiniGameKernel::ExchangeMoves() {
    EditVariation(&GameCursor::ExchangeMoves, kExchangeMovesFailed);
}

void MiniGameKernel::DeletePreviousMoves() {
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
    RemoveAnnotationsWithMedia(*cursor, mask, databasePath);
    modified = true;
    RefreshAll(false, true);
    PublishRemoveAnnotations(mask);
}

void MiniGameKernel::SetSymbol(int byte, int code) {
    const int ply = cursor->GetPly();
    if (ply == 0 && cursor->GetLineLength() == 0)
        return;
    const int target = ply == 0 ? 0 : ply - 1;
    if (byte == 0)
        cursor->SetMoveAnnotation(target, code);
    else if (byte == 1)
        cursor->SetPositionAnnotation(target, code);
    else
        cursor->SetPrefixAnnotation(target, code);
    AnnotationEdited();
}

void MiniGameKernel::SetMoveSymbol(int code) {
    SetSymbol(0, code);
}

void MiniGameKernel::SetPositionSymbol(int code) {
    SetSymbol(1, code);
}

void MiniGameKernel::SetPrefixSymbol(int code) {
    SetSymbol(2, code);
}

void MiniGameKernel::SetMoveComment(const SString& text) {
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

void MiniGameKernel::EditVariationColour() {
    const bool pushed = PushUndoSnapshot();
    InputAnnoTools tools(*cursor, annotationDialog);
    if (tools.EditMoveColor())
        AnnotationEdited();
    else if (pushed)
        DropLastSnapshot();
}

void MiniGameKernel::RemoveMarksOfCurrentMove() {
    if (!RedrawBoardPosition())
        return;
    RemoveMarksOfLastMove(*cursor);
    AnnotationEdited();
    PublishEdit();
}

void MiniGameKernel::OnMarkedSquaresChanged(const SquareMap& squares) {
    MoveAnnoBlock* target = LastMoveAnnotations();
    if (target == nullptr) {
        link->Alert();
        return;
    }
    target->SetColoredSquares(SquareList(squares).GetText());
    AnnotationEdited();
}

MoveAnnoBlock* MiniGameKernel::LastMoveAnnotations() {
    const int ply = cursor->GetPly();
    return ply == 0 ? &game->body.GetGameAnnotations() : cursor->GetMove(ply - 1).GetAnnotations();
}

void MiniGameKernel::OnArrowsChanged(const BoardArrow& arrow) {
    MoveAnnoBlock* target = LastMoveAnnotations();
    if (target == nullptr) {
        link->Alert();
        return;
    }
    ArrowList arrows(target->GetArrows());
    if (!arrows.Remove(arrow))
        arrows.Add(arrow);
    target->SetArrows(arrows.GetText());
    AnnotationEdited();
}

void MiniGameKernel::AnnotationEdited() {
    modified = true;
    RefreshAll(false, true);
    PublishAnnotation();
}

bool MiniGameKernel::ExecuteCommand(int id) {
    if (const int code = SymbolOfCommand(id, kFirstPositionCommand, kPositionSymbols); code >= 0)
        SetPositionSymbol(code);
    else if (const int move = SymbolOfCommand(id, kFirstMoveCommand, kMoveSymbols); move >= 0)
        SetMoveSymbol(move);
    else if (const int prefix = SymbolOfCommand(id, kFirstPrefixCommand, kPrefixSymbols);
             prefix >= 0)
        SetPrefixSymbol(prefix);
    else {
        switch (id) {
        case 614:
            StartLineBack();
            break;
        case 617:
            DeletePreviousMoves();
            break;
        case 618:
            DeleteRemainingMoves();
            break;
        case 626:
            EditVariationColour();
            break;
        case 627:
            SetOrRemoveDiagram();
            break;
        case 40045:
            EditAnnotationText(InputAnnoTools::kTextBefore);
            break;
        case 40046:
            EditAnnotationText(InputAnnoTools::kTextAfter);
            break;
        case 40047:
            RemoveAnnotations(kMaskAll);
            break;
        case 40051:
            DeleteVariation();
            break;
        case 40052:
            PromoteVariation();
            break;
        case 40320:
            RemoveMarksOfCurrentMove();
            break;
        case 40321:
            RemoveAnnotations(kMaskEngine);
            break;
        case 40322:
            RemoveAnnotations(kMaskCorrespondence);
            break;
        case 40323:
            RemoveAnnotations(kMaskMedia);
            break;
        default:
            break;
        }
    }
    return false;
}

} // namespace GameDocument
