#pragma once
// KernelClockInputGame: a full game kernel as a game of the clock-input window. The window
// reads the kernel's cursor and side to move; a plain game kernel runs neither a chess clock
// nor an external clock, so the hand-kept times stay in the window. When the window goes, the
// kernel forgets it and this object ends with it.
#include "app/clocks/dialogs/clockinputgame.h"
#include "app/game/gamekernel/clockinputview.h"

namespace GameDocument {
class GameKernel;
}

class KernelClockInputGame final : public ClockInputGame {
public:
    // Made on the heap for one window; deletes itself when that window forgets it.
    explicit KernelClockInputGame(GameDocument::GameKernel& kernel) : kernel(kernel) {}

    int CursorPly() const override;
    bool CursorAtMainLineEnd() const override;
    bool IsBlackToMove() const override;
    const ChessClock* GetChessClock() const override { return nullptr; }
    const ExternalClock* GetExternalClock() const override { return nullptr; }
    void SetExternalClock(std::int32_t white, std::int32_t black, bool blackToMove) override;
    // The window is being destroyed: the kernel forgets it, and this object is deleted.
    void ForgetToolWindow(void* window) override;

private:
    GameDocument::GameKernel& kernel;
};

// The game window's clock-input view: the clock-input window over the program's main frame,
// with the kernel attached as a KernelClockInputGame.
class KernelClockInputView final : public ClockInputView {
public:
    ClockInputWindow* CreateClockInput(GameDocument::GameKernel& kernel) override;
};

// Lets the kernel open the clock-input window over the program's main frame, with the kernel
// attached as its game.
void BindClockInput(GameDocument::GameKernel& kernel);
