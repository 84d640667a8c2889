#pragma once
// A game kernel's view link, as the board tests count it: the warnings the kernel gave, the
// moves it took and the squares pressed on its board.
#include "app/game/kernel/gamekernelwinlink.h"

#include <vector>

class CountingKernelLink : public GameKernelWinLink {
public:
    void Alert() override { ++alerts; }
    void MoveEntered() override { ++entered; }
    void SquarePressed(int square) override { pressed.push_back(square); }
    int alerts = 0;
    int entered = 0;
    std::vector<int> pressed;
};
