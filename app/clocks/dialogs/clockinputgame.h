#pragma once
// What the clock input window asks of the play kernel of a game whose clock an operator keeps
// by hand: where its cursor stands, whose move it is, its own clocks, and the external clock
// that the hand-kept times are handed to.
#include <cstdint>

class ChessClock;
class ExternalClock;

class ClockInputGame {
public:
    virtual ~ClockInputGame() = default;
    // The ply of the game's cursor.
    virtual int CursorPly() const = 0;
    // The cursor stands in the main line at (or beyond) its end.
    virtual bool CursorAtMainLineEnd() const = 0;
    virtual bool IsBlackToMove() const = 0;
    // The kernel's running clock, or null.
    virtual const ChessClock* GetChessClock() const = 0;
    // The external clock when the game runs on it, else null.
    virtual const ExternalClock* GetExternalClock() const = 0;
    // The game shows these times (hundredths; negative keeps a side) from now on.
    virtual void SetExternalClock(std::int32_t white, std::int32_t black, bool blackToMove) = 0;
    // The window is going: the kernel drops its pointer to it.
    virtual void ForgetToolWindow(void* window) = 0;
};
