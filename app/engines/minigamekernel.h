#pragma once
// The game a device serves, as far as engine hosting needs it: the least form of the game
// kernels of play mode. A device's events (a partner's move, a new position, a take-back, a
// clock, a result) act on its owner through these operations; the program's game kernels
// implement them. A plain game kernel is a MiniGameKernel; one that plays against an
// opponent, with a clock and a result, is a PlayGameKernel.
#include "app/chess/move.h"

#include <cstdint>

class Position;

namespace ChessEngine64 {

class MiniGameKernel {
public:
    // Move flag of a move that came from a device.
    static constexpr std::int32_t kMoveFromDevice = 128;

    virtual ~MiniGameKernel() = default;
    // The position the game stands at.
    virtual const Position& CurrentPosition() const = 0;
    // Plays a legal move in the current position.
    virtual void PlayMove(const Move& move, std::int32_t flags) = 0;
    // Takes back the last move played (or the move not yet answered).
    virtual void CancelPendingMove() = 0;
    // Takes the position as the game's new start position.
    virtual void SetStartPosition(const Position& position) = 0;
    virtual void NewGame() = 0;
};

class PlayGameKernel : public MiniGameKernel {
public:
    // The last move played (movesBack 0) or one before it; an empty move when there is none.
    virtual Move GetLastMove(int movesBack) const = 0;
    // Result codes: 1 draw, 256 the user wins; others as the game's results.
    virtual void SetGameResult(std::int32_t result) = 0;
    virtual void StopClock() = 0;
    // The clock's two times in hundredths of a second; -1 leaves a time as it is.
    virtual void SetClockTimes(std::int64_t first, std::int64_t second) = 0;
    // Whether the kernel waits for a move to be asked for (the state of a new game), and
    // the request itself.
    virtual bool IsWaitingForMove() const = 0;
    virtual void RequestMove() = 0;
    // Switches the interface to an opponent program on or off; the plain play kernel has none.
    virtual void SetOpponentInterface(bool on) { (void)on; }
    // Whether the kernel's engine reports its draw counters reached (it would accept a draw).
    virtual bool DrawCountersReached() const = 0;
    // The result state: kResultStateDraw when the game ended in a draw.
    virtual std::int32_t GetResultState() const = 0;
    static constexpr std::int32_t kResultStateDraw = 1;
};

// The automatic player of engine matches, as the device conversation drives it.
class DeviceAutoplayer {
public:
    virtual ~DeviceAutoplayer() = default;
    virtual void StartNewGame() = 0;
    // The partner is ready: both ready flags set.
    virtual void SetReadyFlags() = 0;
    // The partner answered the game's end.
    virtual void SetPartnerDone() = 0;
    // The partner's first and second control requests.
    virtual void FirstControl() = 0;
    virtual void SecondControl() = 0;
};

} // namespace ChessEngine64
