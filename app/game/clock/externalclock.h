#pragma once
// The two remaining times of a game whose clock is kept outside the program (by hand, by a
// device or by the server): set from outside, the side to move's value runs down between
// settings.
#include <cstdint>

#include "app/game/clock/clockticksource.h"

class ExternalClock {
public:
    // Both times 0, White to move; the tick source must outlive the clock.
    explicit ExternalClock(const ClockTickSource& ticks);

    // Sets both times in hundredths (a negative one leaves that side's time) and the side to
    // move; the running side's time counts down from now.
    void Set(std::int32_t white, std::int32_t black, bool blackToMove);
    // The remaining hundredths of a side, the side to move's less the time since the setting.
    std::int32_t GetWhiteTime() const;
    std::int32_t GetBlackTime() const;
    bool IsBlackToMove() const { return blackToMove; }

private:
    std::int32_t Running(std::int32_t value) const;

    const ClockTickSource& ticks;
    std::int32_t white = 0;
    std::int32_t black = 0;
    bool blackToMove = false;
    std::int64_t setAt = 0;
};
