/*
 * Marks which plies of a line to analyse by turning the selector, and for winner or loser the game
 * result, into one side, then clearing the other side's plies. Plies beyond the line keep their 1.
 */
#include "app/analysis/plymask.h"

#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"

#include <algorithm>

namespace {

constexpr int kWhiteWon = 2;
constexpr int kBlackWon = 0;

// The side (0 White, 1 Black) whose plies the selector keeps; -1 keeps every ply.
int KeptSide(int selector, int result) {
    switch (selector) {
    case kPlyMaskWhite:
        return 0;
    case kPlyMaskBlack:
        return 1;
    case kPlyMaskWinner:
        return result == kWhiteWon ? 0 : result == kBlackWon ? 1 : -1;
    case kPlyMaskLoser:
        return result == kWhiteWon ? 1 : result == kBlackWon ? 0 : -1;
    default:
        return -1;
    }
}

} // namespace

void BuildPlyMask(int selector, GameCursor& cursor, PlyMask& mask) {
    mask.fill(1);
    // Without a game the result is 3, which matches neither win, so winner and loser keep every
    // ply.
    const int result = cursor.game ? cursor.game->header.GetResult() : 3;
    const int kept = KeptSide(selector, result);
    if (kept < 0)
        return;
    const Position* start = cursor.GetSetupPosition().position;
    const int firstSide = start && start->IsBlackToMove() ? 1 : 0;
    const int length = std::min(cursor.GetLineLength(), static_cast<int>(mask.size()));
    for (int ply = 0; ply < length; ++ply) {
        // With Black to move at the start, ply 0 gives (0 + 1) & 1 = 1, Black.
        const int side = (ply + firstSide) & 1;
        mask[static_cast<std::size_t>(ply)] = side == kept ? 1 : 0;
    }
}
