#pragma once
// QuarnBoardWindow3D: the accelerated 3D board of the product's play window. It draws the board
// in perspective through the program's own drawing layer, as the software board does, and is
// the board the "D3CloseOk" guard protects: closing it properly gives leave to try it again at
// the next start, while a program that dies with it open keeps that leave cleared.
#include "app/boards/board3d/d3boardwin.h"

class QuarnBoardWindow3D : public D3BoardWin {
public:
    // A board of the nominal size on the area, shown through the global view settings.
    QuarnBoardWindow3D(Window* area, BoardParams* settings, const Size& nominalSize);
    // Gives leave to try the accelerated board again ("D3CloseOk").
    ~QuarnBoardWindow3D() override;
};
