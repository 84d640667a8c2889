/*
 * Hands the position dialog a callback that looks up the last game frame anew on each request and
 * reads board and ply from its kernel's cursor.
 */
#include "app/shell/commands/searchdoors.h"

#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/dbwindow/search/cpositiondialog.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/shell/frames/chessframewinmgr.h"
#include "app/shell/frames/gameframewnd.h"

void InstallSearchDoors() {
    CPositionDialog::SetGamePositionSource([](Board& board, int& ply) {
        ChessFrameWinMgr* frames = GetChessFrameWinMgr();
        CGameFrameWnd* frame = frames ? frames->GetLastGameFrame() : nullptr;
        GameDocument::MiniGameKernel* kernel = frame ? frame->GetKernel() : nullptr;
        // Without a manager, frame, kernel or cursor position the answer is false, and board and
        // ply stay untouched.
        if (!kernel || !kernel->GetCursor().position)
            return false;
        GameCursor& cursor = kernel->GetCursor();
        board = cursor.position->GetBoard();
        ply = cursor.GetPly();
        return true;
    });
}
