#pragma once
// CallerMoves: the null moves and the lists of moves that panes, dialogs and commands hand a
// game kernel. A null move goes in with the caller's mode; a list is played in one batch with
// the engines told once at its end, its illegal moves left out, a comment before its first move
// and an evaluation at its last.
#include "app/chess/evalscore.h"
#include "app/chess/move.h"
#include "framework/base/sstring.h"

#include <vector>

namespace GameDocument {

class MiniGameKernel;

class CallerMoves {
public:
    // The moves the callers hand the kernel; the kernel owns the part and outlives it.
    explicit CallerMoves(MiniGameKernel& kernel) : kernel(kernel) {}
    CallerMoves(const CallerMoves&) = delete;
    CallerMoves& operator=(const CallerMoves&) = delete;

    // The record of a null move (and of a game's start): no squares, the null-move mark.
    static Move NullMoveRecord();

    // Executes a null move with the mode (the new-main-line answer promotes its variation);
    // true when it was added.
    bool PlayNullMove(int mode);
    // A null move (published while recording), then the move.
    void PlayAfterNullMove(const Move& move, int mode);
    // Plays the legal moves of the list in one batch; the comment goes before the first and an
    // evaluation (one whose kind is not -1) to the last.
    void PlayList(const std::vector<Move>& moves, const SString& comment, int mode,
                  const EvalScore& evaluation);
    // A null move carrying the comment before it, then the list; nothing when no null move
    // may be entered.
    void PlayNullMoveThenList(const std::vector<Move>& moves, const SString& comment, int mode,
                              const EvalScore& evaluation);

private:
    MiniGameKernel& kernel;
};

} // namespace GameDocument
