#pragma once
// Cursors the library loads by resource number. The layer's cursors are standard shapes, so
// each known resource number stands for the standard shape that looks like its picture.
#include "platform/window/window.h"

namespace plat {

// The splitter cursor that moves a split position left and right.
constexpr unsigned CursorSplitHorizontal = 143;
// The splitter cursor that moves a split position up and down.
constexpr unsigned CursorSplitVertical = 147;
// The cursor over a pane's gripper, which drags the pane to another place.
constexpr unsigned CursorGripperMove = 150;

// The piece cursors of the position set-up palette: white king to pawn (1090, 1092-1096),
// then black king to pawn (1105-1110). No standard shape looks like a piece, so each is a
// cursor of its own that its number names.
constexpr unsigned CursorWhiteKing = 1090;
constexpr unsigned CursorBlackKing = 1105;

// The cursor of the resource number; null for an unknown number.
HCURSOR LoadCursorResource(unsigned id);

} // namespace plat
