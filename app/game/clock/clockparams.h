#pragma once
// The time control of a server game or challenge (ClockParams) with its wire and settings
// forms, its speed class and rating categories and its conversion to and from the clock's
// periods; the variation by which a challenge's time control may differ (ClockVariation); the
// range of time controls the engine robot accepts (TimeControlRange); and the rating categories
// of a game's flags.
#include "app/chess/timecontrolperiods.h"
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;

// A variation of a time control: minutes and seconds.
struct ClockVariation {
    // Two 32-bit values: minutes, seconds.
    void Write(DataBuffer& buffer) const;
    // Always succeeds (a short payload reads zeros).
    bool Read(DataBuffer& buffer);
    // Into the open group of a settings store (RZConfig): "ClockVarMin", "ClockVarSec".
    template <typename Config> void Save(Config& config) const {
        config.WriteLong("ClockVarMin", minutes);
        config.WriteLong("ClockVarSec", seconds);
    }
    template <typename Config> void Load(const Config& config) {
        config.ReadLong("ClockVarMin", minutes);
        config.ReadLong("ClockVarSec", seconds);
    }
    bool Differs(const ClockVariation& other) const {
        return minutes != other.minutes || seconds != other.seconds;
    }

    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
};

struct ClockParams {
    // Speed classes of GetSpeedClass.
    static constexpr int kBlitz = 0;
    static constexpr int kRapid = 1;
    static constexpr int kSlow = 2;

    // Every word 0.
    ClockParams() = default;
    // The time control of the minutes, increment and extra minutes; a control without minutes
    // and without increment gets 1 minute.
    ClockParams(std::int32_t minutes, std::int32_t increment, std::int16_t extraMinutes);

    // int32 minutes, int32 increment, uint16 extra minutes, uint16 spare, int32 spare.
    void Write(DataBuffer& buffer) const;
    // Reads the same order; always succeeds (a short payload reads zeros).
    bool Read(DataBuffer& buffer);
    // Into the open group of a settings store (RZConfig): "ClockParamsMin", "ClockParamsSecs",
    // "ClockParamsMinInc".
    template <typename Config> void Save(Config& config) const {
        config.WriteLong("ClockParamsMin", minutes);
        config.WriteLong("ClockParamsSecs", incrementSeconds);
        config.WriteShort("ClockParamsMinInc", oddsMinutes);
    }
    template <typename Config> void Load(const Config& config) {
        config.ReadLong("ClockParamsMin", minutes);
        config.ReadLong("ClockParamsSecs", incrementSeconds);
        config.ReadShort("ClockParamsMinInc", oddsMinutes);
    }

    // "3m + 2s".
    SString Format() const;
    // The game's expected length in seconds: 60 per minute and 40 per increment second.
    std::int32_t ExpectedSeconds() const { return 60 * minutes + 40 * incrementSeconds; }
    // 60 × (minutes − other minutes) + 40 × (increment − other increment).
    std::int32_t DurationDifference(const ClockParams& other) const;
    // kSlow above 900 expected seconds, kRapid from 180 to 900, kBlitz below 180.
    int GetSpeedClass() const;
    // Whole expected minutes fewer than the other's.
    bool IsShorterThan(const ClockParams& other) const;
    // The rating category word of a game of the variant (0 plain chess) at this speed.
    std::int32_t GetRatingFlags(std::int32_t variant) const;
    // The engine rating category word: 8 with the flag, else by speed class 9, 8 or 12.
    std::int32_t GetEngineRatingFlags(bool flag) const;
    // This control varied by the variation (minimum rule of the constructor).
    ClockParams Plus(const ClockVariation& variation) const;
    // The variation that leads from the base to this control.
    ClockVariation Minus(const ClockParams& base) const;

    // The control of a clock's periods: the first period's minutes (rounded) and, for an
    // increment period, its increment (rounded to seconds); the extra minutes of a second
    // period of time odds; then the minimum rule.
    static ClockParams FromClock(const TimeControlPeriods& clock);
    // The clock's periods of this control: the first for the rest of the game (with increment
    // when there is one), the second the extra minutes as time odds (none when they would take
    // all the time).
    TimeControlPeriods ToClock() const;

    bool operator==(const ClockParams&) const = default;

    std::int32_t minutes = 0;          // base time of each side
    std::int32_t incrementSeconds = 0; // added after every move
    std::int16_t oddsMinutes = 0;      // extra (or, negative, fewer) minutes for one side
    std::int16_t spare = 0;
    std::int32_t spare2 = 0;
};

// The time controls the engine robot accepts: a control, its variation and two further values.
struct TimeControlRange {
    // False only when every word of both is equal.
    bool Differs(const TimeControlRange& other) const;

    ClockParams control;
    ClockVariation variation;
    std::int32_t valueA = 0;
    std::int32_t valueB = 0;
};

// The rating category word of a game's flags: 0 unless the game is rated (0x20); for plain
// chess by the category flags (and the speed class for 0x200), else by the variant.
std::int32_t GetGameRatingFlags(std::uint32_t gameFlags, std::int32_t variant, int speedClass);
