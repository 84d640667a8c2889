#include "app/playwindow/quarnwin/quarnboardwindow3d.h"

#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"

namespace {

// The view mode the area's boards are made with.
constexpr int kAreaBoardMode = 2;

} // namespace

QuarnBoardWindow3D::QuarnBoardWindow3D(Window* area, BoardParams* settings, const Size& nominalSize)
    : D3BoardWin(area, settings, nominalSize, kAreaBoardMode) {}

QuarnBoardWindow3D::~QuarnBoardWindow3D() {
    if (ChessParams* chess = GetChessSettings())
        chess->D3CloseOk = true;
}
