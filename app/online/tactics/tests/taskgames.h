#pragma once
// Tactics tasks for the tests: a set-up position with its solution's first move and the
// accepted alternatives beside it, as the server's task games hold them.
#include "app/chess/gamecursor.h"
#include "app/chess/move.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"

#include <string_view>
#include <vector>

namespace tacticstest {

// The square number (file × 8 + rank) of a name such as "e4".
inline int Square(std::string_view name) {
    return (name[0] - 'a') * 8 + (name[1] - '1');
}

// The move record of the squares (a promotion with the piece when given).
inline CompactMove MoveOf(std::string_view from, std::string_view to, int promotion = 0) {
    return CompactMove(Square(from), Square(to), promotion ? MoveFlag::kPromotion : 0, promotion);
}

struct TaskMove {
    std::string_view from;
    std::string_view to;
    int promotion = 0;
};

// The task game of the position: the first move on the main line, each alternative a variation
// beside it.
inline RZGame TaskGame(const char* fen, const TaskMove& first,
                       const std::vector<TaskMove>& alternatives = {}) {
    RZGame game;
    // The teams' years would be this year's: a fixed one keeps the task's bytes the same.
    game.header.whiteTeam.Year = 2026;
    game.header.blackTeam.Year = 2026;
    GameCursor cursor(&game);
    SetupPosition setup(SString(fen), kFenPieceLetters);
    cursor.SetupFromPosition(setup);
    setup.Free();
    cursor.AppendMove(Square(first.from), Square(first.to), first.promotion);
    for (const TaskMove& alternative : alternatives) {
        cursor.GotoStart();
        if (cursor.StartNewVariation() != 0)
            continue;
        cursor.AppendMove(Square(alternative.from), Square(alternative.to), alternative.promotion);
        cursor.LeaveVariation();
    }
    cursor.GotoStart();
    return game;
}

// White mates with Qh7 (Qg6 and Qe4 accepted too); Black to move in the second.
constexpr const char* kWhiteTask = "6k1/5ppp/8/8/8/8/5PPP/3Q2K1 w - - 0 1";
constexpr const char* kBlackTask = "3q2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1";
// White promotes on a8.
constexpr const char* kPromotionTask = "7k/P7/8/8/8/8/8/K7 w - - 0 1";

} // namespace tacticstest
