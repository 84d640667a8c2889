#pragma once
// QuarnBoardWindow3D: the accelerated 3D board of the product's play window, the board the
// "D3CloseOk" guard protects: closing it properly gives leave to try it again at the next
// start, while a program that dies with it open keeps that leave cleared.
#include "app/boards/boarddx/boardwindow3d.h"

class QuarnBoardWindow3D : public BoardWindow3D {
public:
    // A board of the size on the area, with the area's board settings.
    QuarnBoardWindow3D(Window* area, BoardParams* settings, const Size& size);
    // Gives leave to try the accelerated board again ("D3CloseOk") when it came up.
    ~QuarnBoardWindow3D() override;
};
