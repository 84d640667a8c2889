#pragma once
// What the play variants of the electronic-board adapter ask of a play kernel: whose move it is,
// the game's result and the play kernel's clock. The play kernels implement it beside their
// game kernel; the adapter holds it without owning it.
#include <cstdint>

class DGTPlayKernel {
public:
    virtual ~DGTPlayKernel() = default;
    // Whether the engine has the move.
    virtual bool IsEngineToMove() const = 0;
    // Ends the game with the result code: 2 White won, 0 Black won, 1 draw.
    virtual void SetGameResult(int code) = 0;
    // The result code of the finished game (2, 0, 1; other values for none).
    virtual int GetGameResult() const = 0;
    // Whether the kernel has a clock.
    virtual bool HasClock() const = 0;
    // Whether the clock may be set from outside (local play and watching, not server play).
    virtual bool AcceptsOutsideClock() const = 0;
    virtual void StopClock() = 0;
    // The clock shows the two times (hundredths) as the time left of White and Black.
    virtual void ShowTimes(std::int32_t white, std::int32_t black) = 0;
    // The time left, in hundredths, of the side that moves at the ply.
    virtual std::int32_t TimeLeftAt(int ply) const = 0;
};
