#pragma once
// TacticSolutions: the accepted first moves of one tactics task, taken from the task's game
// (the first move of its main line, then the first move of each variation beside it), with the
// rules of a run's task: which answer matches, and when the hint is due.
#include "app/chess/move.h"

#include <cstdint>
#include <vector>

class RZGame;

class TacticSolutions {
public:
    // The special byte of the empty answer (no squares), sent when a task times out or stops.
    static constexpr std::uint8_t kEmptySpecial = 63;

    // The task game's accepted first moves, main line first; none for a game without moves.
    static TacticSolutions FromGame(const RZGame& game);
    static CompactMove EmptyMove() { return CompactMove(0, 0, kEmptySpecial, 0); }

    // Whether the answer matches a solution: the same squares and, for a promotion solution,
    // the same piece. An answer without squares never matches.
    bool Matches(const CompactMove& answer) const;
    // Whether the hint is due with the elapsed hundredths of a task of taskSeconds: when the
    // whole seconds left fall below 40 % of the task time or below 5.
    static bool IsHintDue(std::int32_t taskSeconds, std::int32_t elapsedHundredths);

    bool IsEmpty() const { return moves.empty(); }
    const CompactMove& First() const { return moves.front(); }

    std::vector<CompactMove> moves;
};
