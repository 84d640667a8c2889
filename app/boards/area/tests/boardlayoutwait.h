#pragma once
// Pictures of windows that hold a board: the board lays itself out on a short timer once it is
// built or sized and at each move, so a picture waits for that layout and then paints.
#include "app/boards/area/boardarea.h"
#include "framework/window/tests/pumpandpaint.h"

// Dispatches and paints until the board's layout timer has run, under the shared ceiling;
// answers whether it ran.
inline bool PaintOnceBoardIsLaidOut(BoardArea& area) {
    return ardenix_testing::PaintUntil([&] { return !area.GetLayoutTimer().IsActive(); });
}
