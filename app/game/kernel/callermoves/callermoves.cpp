// The null moves and lists of moves callers hand a game kernel.
#include "app/game/kernel/callermoves/callermoves.h"

#include "app/chess/gamecursor.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/game/kernel/cursorannotations.h"
#include "app/game/kernel/gameaction.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/legalmovecompletion.h"
#include "app/game/kernel/minigamekernel.h"

#include <cstddef>

namespace GameDocument {

Move CallerMoves::NullMoveRecord() {
    Move move;
    move.special = MoveFlag::kNullMove;
    return move;
}

bool CallerMoves::PlayNullMove(int mode) {
    MoveEntryModes& modes = kernel.GetEntryModes();
    // The entry mode holds for this one move; it is set back to 0 below whether or not the move
    // was added.
    modes.SetMoveEntryFlags(mode);
    const bool added = kernel.ExecuteMove(NullMoveRecord(), mode, false, false);
    // The mode has to be asked before it is reset. The refresh follows only when PromoteVariation
    // returns 0.
    if (added && modes.AsksNewMainLine() && kernel.GetCursor().PromoteVariation() == 0)
        kernel.Refresh(true, true);
    modes.SetMoveEntryFlags(0);
    return added;
}

void CallerMoves::PlayAfterNullMove(const Move& move, int mode) {
    // Recorded before PlayMove runs, so the null move is published ahead of the move, and
    // GetMoveBeforeLast is still relative to the null move.
    if (PlayNullMove(mode) && kernel.IsRecording())
        kernel.RecordAction(GameAction::MakeMove(NullMoveRecord(), mode),
                            kernel.GetMoveBeforeLast(), false);
    kernel.PlayMove(move, mode);
}

void CallerMoves::PlayList(const std::vector<Move>& moves, const SString& comment, int mode,
                           const EvalScore& evaluation) {
    GameCursor& cursor = kernel.GetCursor();
    GameKernelWinLink& link = *kernel.GetWinLink();
    // A caller that has already quieted the engines keeps them quiet: it gets neither the refresh
    // here nor the PositionChanged at the end.
    const bool wasQuiet = kernel.quietEngines;
    if (!wasQuiet)
        link.RefreshEngineOutputsIfAttached();
    kernel.quietEngines = true;
    int played = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // Completed on a copy against the cursor's current position, so whether an entry is legal
        // depends on the entries played before it.
        Move move = moves[i];
        if (!CompleteLegalMove(*cursor.position, move) ||
            !kernel.ExecuteMove(move, mode, i + 1 == moves.size(), false))
            continue;
        // Counts played moves, not list entries, so the comment lands before the first legal move.
        // "Line" is stored as "Line:".
        if (++played == 1 && comment.Len() != 0)
            AddCommentBefore(cursor, comment + SString(":"), -1);
    }
    // Without a played move the cursor still stands on an older move, which would wrongly take the
    // evaluation.
    if (played > 0)
        SetEngineEval(cursor, evaluation, -1);
    kernel.AnnotationEdited();
    kernel.quietEngines = wasQuiet;
    if (!wasQuiet)
        link.PositionChanged(cursor);
    kernel.PublishEdit();
}

void CallerMoves::PlayNullMoveThenList(const std::vector<Move>& moves, const SString& comment,
                                       int mode, const EvalScore& evaluation) {
    if (!kernel.CanEnterNullMove() || !PlayNullMove(mode))
        return;
    if (comment.Len() != 0)
        AddCommentBefore(kernel.GetCursor(), comment + SString(":"), -1);
    // The comment already stands before the null move, so the list gets an empty one.
    PlayList(moves, SString(), mode, evaluation);
}

} // namespace GameDocument
