#pragma once
// A game kernel's view link, as the board tests count it: the warnings the kernel gave and
// the moves it took.
#include "app/game/kernel/gamekernelwinlink.h"

class CountingKernelLink : public GameKernelWinLink {
public:
    void Alert() override { ++alerts; }
    void MoveEntered() override { ++entered; }
    int alerts = 0;
    int entered = 0;
};
