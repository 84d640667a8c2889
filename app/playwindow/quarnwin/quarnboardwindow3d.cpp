#include "app/playwindow/quarnwin/quarnboardwindow3d.h"

#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"

QuarnBoardWindow3D::QuarnBoardWindow3D(Window* area, BoardParams* settings, const Size& size)
    : BoardWindow3D(area, settings, size) {}

QuarnBoardWindow3D::~QuarnBoardWindow3D() {
    if (!IsStarted())
        return;
    if (ChessParams* chess = GetChessSettings())
        chess->D3CloseOk = true;
}
