#pragma once
// RZPrintInfo: what a print view is asked to print. The kernels fill it for their score sheet,
// game and diagram print views; the printing layer reads it when it lays out the pages. Only the
// fields the kernels set stand so far.
#include <cstdint>

class GameCursor;

struct RZPrintInfo {
    // What is printed: 1 a diagram of the cursor's position, 3 the game, 14 the score sheet.
    std::int32_t kind = 0;
    // The game and place printed (not owned).
    GameCursor* cursor = nullptr;
    // Set for a print started from a game window.
    bool fromGameWindow = true;
};
