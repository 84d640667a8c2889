// The edits of a game kernel's notation at its cursor.
#include "app/game/kernel/editing/notationedits.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/core/data/boardmarks.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/inputannotools.h"
#include "app/game/kernel/minigamekernel.h"

#include <array>
#include <cstddef>

namespace GameDocument {

namespace {

// Symbol commands: the first command of each family and the annotation codes in command order.
constexpr std::array<int, 16> kPositionSymbols = {0,  18, 16,  14, 11, 13,  15, 17,
                                                  19, 44, 132, 36, 40, 138, 32, 146};
// The place in the table is the command's distance from its family's first command: 204 is place 3
// and gives code 5. Inserting an entry shifts all later commands.
constexpr std::array<int, 9> kMoveSymbols = {0, 1, 2, 5, 6, 3, 4, 22, 8};
constexpr std::array<int, 7> kPrefixSymbols = {0, 145, 142, 143, 144, 140, 141};
// With the table sizes the families cover 101 to 116, 201 to 209 and 301 to 307. They must not
// overlap each other or the numbers in RunCommand's switch, because the first match wins.
constexpr int kFirstPositionCommand = 101;
constexpr int kFirstMoveCommand = 201;
constexpr int kFirstPrefixCommand = 301;

// The code of a command of the family starting at first, or -1 outside it.
template <std::size_t N> int SymbolOfCommand(int id, int first, const std::array<int, N>& codes) {
    const int index = id - first;
    // Code 0 is a valid entry, so -1 marks a foreign command and callers test for >= 0. For moves,
    // 210 gives index 9, one past the end, and so -1.
    return index >= 0 && index < static_cast<int>(N) ? codes[static_cast<std::size_t>(index)] : -1;
}

void ReportError(int messageId) {
    // Without a feedback manager the error is dropped silently.
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(messageId);
}

} // namespace

bool NotationEdits::EditVariation(int (GameCursor::*edit)(), int failureMessage) {
    GameCursor& cursor = kernel.GetCursor();
    // The snapshot must be taken before the edit, as it holds the state that undo returns to.
    const bool pushed = kernel.PushUndoSnapshot();
    // On the main line (depth 0) the edit is not even called. Any result other than 0 counts as
    // failure.
    if (cursor.GetDepth() == 0 || (cursor.*edit)() != 0) {
        // Only a snapshot pushed by this call may be dropped; otherwise an earlier undo step would
        // be lost.
        if (pushed)
            kernel.DropLastSnapshot();
        ReportError(failureMessage);
        return false;
    }
    kernel.Refresh(true, true);
    kernel.SetModified(true);
    return true;
}

void NotationEdits::SetSymbol(Symbol family, int code) {
    GameCursor& cursor = kernel.GetCursor();
    const int ply = cursor.GetPly();
    if (ply == 0 && cursor.GetLineLength() == 0)
        return;
    // At ply 0 the symbol goes to the first move, not to the game; at ply 5 it goes to index 4,
    // the move just played.
    const int target = ply == 0 ? 0 : ply - 1;
    switch (family) {
    case Symbol::Move:
        cursor.SetMoveAnnotation(target, code);
        break;
    case Symbol::Position:
        cursor.SetPositionAnnotation(target, code);
        break;
    case Symbol::Prefix:
        cursor.SetPrefixAnnotation(target, code);
        break;
    }
    kernel.AnnotationEdited();
}

MoveAnnoBlock* NotationEdits::LastMoveAnnotations() {
    GameCursor& cursor = kernel.GetCursor();
    const int ply = cursor.GetPly();
    // Before the first move this is the game's block, which cannot be null. A move's result can
    // be, so both callers test it.
    return ply == 0 ? &kernel.GetGame().body.GetGameAnnotations()
                    : cursor.GetMove(ply - 1).GetAnnotations();
}

void NotationEdits::ToggleArrow(const BoardArrow& arrow) {
    MoveAnnoBlock* target = LastMoveAnnotations();
    if (target == nullptr) {
        kernel.GetWinLink()->Alert();
        return;
    }
    ArrowList arrows(target->GetArrows());
    // Remove tells whether the arrow was there, so one call serves both directions: a second
    // toggle with the same arrow takes it away again. The list is a working copy and must be
    // written back as text.
    if (!arrows.Remove(arrow))
        arrows.Add(arrow);
    target->SetArrows(arrows.GetText());
    kernel.AnnotationEdited();
}

void NotationEdits::ReplaceColouredSquares(const SquareMap& squares) {
    MoveAnnoBlock* target = LastMoveAnnotations();
    if (target == nullptr) {
        kernel.GetWinLink()->Alert();
        return;
    }
    // The whole set is overwritten; squares missing from the map are gone afterwards.
    target->SetColoredSquares(SquareList(squares).GetText());
    kernel.AnnotationEdited();
}

void NotationEdits::RunCommand(int id) {
    // The symbol families are tried first, and numbers outside them fall through to the switch,
    // where unknown ones are ignored.
    if (const int code = SymbolOfCommand(id, kFirstPositionCommand, kPositionSymbols); code >= 0) {
        SetSymbol(Symbol::Position, code);
        return;
    }
    if (const int code = SymbolOfCommand(id, kFirstMoveCommand, kMoveSymbols); code >= 0) {
        SetSymbol(Symbol::Move, code);
        return;
    }
    if (const int code = SymbolOfCommand(id, kFirstPrefixCommand, kPrefixSymbols); code >= 0) {
        SetSymbol(Symbol::Prefix, code);
        return;
    }
    switch (id) {
    case 614:
        kernel.StartLineBack();
        break;
    case 617:
        kernel.DeletePreviousMoves();
        break;
    case 618:
        kernel.DeleteRemainingMoves();
        break;
    case 626:
        kernel.EditVariationColour();
        break;
    case 627:
        kernel.SetOrRemoveDiagram();
        break;
    case 40045:
        kernel.EditAnnotationText(InputAnnoTools::kTextBefore);
        break;
    case 40046:
        kernel.EditAnnotationText(InputAnnoTools::kTextAfter);
        break;
    case 40047:
        kernel.RemoveAnnotations(MiniGameKernel::kMaskAll);
        break;
    case 40051:
        kernel.DeleteVariation();
        break;
    case 40052:
        kernel.PromoteVariation();
        break;
    case 40320:
        kernel.RemoveMarksOfCurrentMove();
        break;
    case 40321:
        kernel.RemoveAnnotations(MiniGameKernel::kMaskEngine);
        break;
    case 40322:
        kernel.RemoveAnnotations(MiniGameKernel::kMaskCorrespondence);
        break;
    case 40323:
        kernel.RemoveAnnotations(MiniGameKernel::kMaskMedia);
        break;
    default:
        break;
    }
}

} // namespace GameDocument
