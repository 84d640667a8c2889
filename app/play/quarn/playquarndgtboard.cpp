/*
 * Enters a legal board move while the game has no result and the engine is not to move.
 */
#include "app/play/quarn/playquarndgtboard.h"

#include "app/chess/gamecursor.h"
#include "app/play/quarn/playquarngamekernel.h"

bool PlayQuarnDGTBoard::IsEngineToMove() const {
    return !kernel.IsColourOpen() && !kernel.IsUserToMove();
}

bool PlayQuarnDGTBoard::OnBoardMove(const Move& move) {
    if (IsEngineToMove() || kernel.GetResult() != PlayQuarnGameKernel::kNoResult ||
        !kernel.CurrentPosition().IsLegal(move))
        return false;
    const int ply = kernel.GetCurrentPly();
    kernel.PlayMove(move, GameCursor::kModeOverwrite);
    // The ply count shows whether PlayMove really entered the move.
    return kernel.GetCurrentPly() == ply + 1;
}
