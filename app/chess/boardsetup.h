#pragma once
// The board-markings record that a board shows beside a position: coloured squares and arrows.
#include "app/core/data/boardmarks.h"

// Coloured squares and arrows to show on a board; copies copy both.
struct BoardSetup {
    SquareMap squares; // colour per square, 0 unmarked
    ArrowList arrows;  // the arrows with their count and stored text
};
