#pragma once
// Diod: a small 13 x 13 indicator lamp, off, red, green or yellow, with its light grey corners
// drawn transparent. The multi-board game items show one per board.
#include "framework/window/fixedbitmap.h"

// The states a lamp takes; any other value shows it off.
inline constexpr int DiodOff = 0;
inline constexpr int DiodRed = 2;
inline constexpr int DiodGreen = 3;
inline constexpr int DiodYellow = 4;

class Diod : public FixedBitmap {
public:
    // A lamp under the parent, sized to the off picture on a light grey background, lit green.
    explicit Diod(Window* parent);

    // Shows the picture of the state and repaints at once; an unchanged state is not set
    // again unless the current one is 0.
    void SetState(int newState);
    // The state last set; 0 before the first SetState.
    int GetState() const { return state; }

private:
    int state = 0;
};
