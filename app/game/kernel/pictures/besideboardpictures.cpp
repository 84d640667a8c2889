// The pictures a game kernel shows next to its board.
#include "app/game/kernel/pictures/besideboardpictures.h"

#include "app/chess/board.h"
#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/core/system/systeminfo.h"
#include "app/game/kernel/gamekernelservices.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"

namespace GameDocument {

LinkPoint BesideBoardPictures::Position() {
    const LinkRect boardRect = kernel.GetWinLink()->GetBoardRect();
    const plat::ScreenRect workArea = GetWorkArea();
    // The comparison includes equality: with kWidth 200 and a work area ending at 1920, a board
    // ending at 1720 still gets its picture on the right, while one ending at 1721 leaves 199
    // pixels and sends it to the left.
    if (workArea.right - boardRect.right >= kWidth)
        return {boardRect.right, boardRect.top};
    return {boardRect.left - kWidth, boardRect.top};
}

void BesideBoardPictures::Show(const Board& pieces, const BoardMarks& marks) {
    if (GameKernelServices* services = kernel.GetServices())
        services->ShowPicture(pieces, marks, Position());
}

void BesideBoardPictures::ShowPiecePath(const SString& path, int ply) {
    // Below ply 1 no move has been made whose target square could be read further down.
    if (ply < 1 || kernel.GetServices() == nullptr)
        return;
    GameCursor& cursor = kernel.GetCursor();
    BoardMarks pathMarks;
    pathMarks.arrows = cursor.PiecePathArrows(SquareList(path));
    Board pieces;
    const int square = kernel.GetLastMove().to;
    // Takes the piece from the square where the last move ended, so the cursor must stand after
    // that move.
    pieces.squares[square] = cursor.position->GetBoard().squares[square];
    Show(pieces, pathMarks);
}

} // namespace GameDocument
