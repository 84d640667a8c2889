/*
 * Converts a time control between its fields, its buffer form and the clock's periods in
 * hundredths, and derives speed and rating words from it. Speed questions go through
 * ExpectedSeconds, and GetSpeedClass in turn feeds both rating methods. Plus and FromClock build
 * their result through the three-argument constructor and so get its one-minute minimum, while
 * Read stores the words as they come.
 */
#include "app/game/clock/clockparams.h"

#include "app/core/data/databuffer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr std::int32_t kMinuteHundredths = 6000;
// The rating categories of the chess variants 1 to 4.
constexpr std::int32_t kVariantRatingFlags[] = {66, 34, 4098, 130};

// The rounded whole minutes of a time in hundredths; a negative time (odds that take time
// away) rounds the same way as a positive one.
std::int32_t RoundedMinutes(std::int32_t hundredths) {
    // Integer division truncates towards zero, so the half must carry the sign: 9000 gives 12000 /
    // 6000 = 2 and -9000 gives -2, where adding +3000 would give -1.
    const std::int32_t half = hundredths < 0 ? -kMinuteHundredths / 2 : kMinuteHundredths / 2;
    return (hundredths + half) / kMinuteHundredths;
}

// The rating category of a variant 1 to 4; otherwise the answer given.
std::int32_t VariantRatingFlags(std::int32_t variant, std::int32_t otherwise) {
    return variant >= 1 && variant <= 4 ? kVariantRatingFlags[variant - 1] : otherwise;
}

} // namespace

void ClockVariation::Write(DataBuffer& buffer) const {
    buffer.WriteInt(minutes);
    buffer.WriteInt(seconds);
}

bool ClockVariation::Read(DataBuffer& buffer) {
    minutes = buffer.ReadInt();
    seconds = buffer.ReadInt();
    return true;
}

// The minimum needs an increment of exactly 0: (0, 0) becomes 1 minute, while (0, 5) keeps 0
// minutes. In the initialisers minutes is the parameter, not the field.
ClockParams::ClockParams(std::int32_t minutes, std::int32_t increment, std::int16_t extraMinutes)
    : minutes(minutes <= 0 && increment == 0 ? 1 : minutes), incrementSeconds(increment),
      oddsMinutes(extraMinutes) {}

// The order and widths are the format that Read relies on. The spare words are carried along
// unchanged; dropping one would shift what follows it.
void ClockParams::Write(DataBuffer& buffer) const {
    buffer.WriteInt(minutes);
    buffer.WriteInt(incrementSeconds);
    buffer.WriteShort(oddsMinutes);
    buffer.WriteShort(spare);
    buffer.WriteInt(spare2);
}

bool ClockParams::Read(DataBuffer& buffer) {
    minutes = buffer.ReadInt();
    incrementSeconds = buffer.ReadInt();
    oddsMinutes = buffer.ReadShort();
    spare = buffer.ReadShort();
    spare2 = buffer.ReadInt();
    return true;
}

SString ClockParams::Format() const {
    SString text(minutes);
    text += "m + ";
    text += incrementSeconds;
    text += "s";
    return text;
}

// Negative when this control is the shorter one: 3m + 2s against 5m + 0s gives -120 + 80 = -40.
std::int32_t ClockParams::DurationDifference(const ClockParams& other) const {
    // Counted in 64 bits and held in the 32-bit range: the sign, which orders game lists, holds
    // for every pair of clocks a server sends.
    const std::int64_t difference = 60 * (std::int64_t(minutes) - other.minutes) +
                                    40 * (std::int64_t(incrementSeconds) - other.incrementSeconds);
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(difference, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

// Both limits belong to kRapid: 3m + 0s is 180 and 15m + 0s is 900, while 2m + 1s is 160 and so
// kBlitz.
int ClockParams::GetSpeedClass() const {
    const std::int32_t t = ExpectedSeconds();
    if (t > 900)
        return kSlow;
    return t >= 180 ? kRapid : kBlitz;
}

bool ClockParams::IsShorterThan(const ClockParams& other) const {
    // Dividing before comparing ignores differences within a minute: 180 and 220 seconds both
    // count as 3, so neither control is shorter.
    return ExpectedSeconds() / 60 < other.ExpectedSeconds() / 60;
}

std::int32_t ClockParams::GetRatingFlags(std::int32_t variant) const {
    // A variant other than 0 makes the speed irrelevant; one outside 1 to 4 gets 2, the same word
    // as rapid plain chess.
    if (variant != 0)
        return VariantRatingFlags(variant, 2);
    switch (GetSpeedClass()) {
    case kBlitz:
        return 1;
    case kSlow:
        return 4;
    default:
        return 2;
    }
}

std::int32_t ClockParams::GetEngineRatingFlags(bool flag) const {
    if (flag)
        return 8;
    switch (GetSpeedClass()) {
    case kRapid:
        return 8;
    case kSlow:
        return 12;
    default:
        return 9;
    }
}

// The result has no odds, whatever this control had, and Minus does not report them either. Adding
// a variation from Minus to its base therefore restores minutes and increment only, subject to the
// minimum rule.
ClockParams ClockParams::Plus(const ClockVariation& variation) const {
    return ClockParams(minutes + variation.minutes, incrementSeconds + variation.seconds, 0);
}

ClockVariation ClockParams::Minus(const ClockParams& base) const {
    return ClockVariation{minutes - base.minutes, incrementSeconds - base.incrementSeconds};
}

ClockParams ClockParams::FromClock(const TimeControlPeriods& clock) {
    const TimeControlPeriod& first = clock.periods[0];
    const TimeControlPeriod& second = clock.periods[1];
    std::int32_t minutes = 0;
    std::int32_t increment = 0;
    std::int16_t extra = 0;
    // A first period of another kind leaves minutes and increment at 0, which the constructor
    // turns into 1m + 0s.
    if (first.kind == TimeControlPeriod::Blitz || first.kind == TimeControlPeriod::BlitzIncrement)
        minutes = RoundedMinutes(first.time);
    if (first.kind == TimeControlPeriod::BlitzIncrement)
        increment = (first.increment + 50) / 100;
    if (second.time != 0 && second.kind == TimeControlPeriod::TimeOdds)
        extra = static_cast<std::int16_t>(RoundedMinutes(second.time));
    return ClockParams(minutes, increment, extra);
}

TimeControlPeriods ClockParams::ToClock() const {
    TimeControlPeriods clock;
    TimeControlPeriod& first = clock.periods[0];
    first.time = minutes * kMinuteHundredths;
    first.increment = incrementSeconds * 100;
    first.moves = TimeControlPeriod::kRestOfGame;
    first.kind =
        incrementSeconds != 0 ? TimeControlPeriod::BlitzIncrement : TimeControlPeriod::Blitz;
    TimeControlPeriod& second = clock.periods[1];
    // Odds that would leave nothing are dropped: with 5 minutes, -5 gives 0 but -4 gives -24000.
    // FromClock skips a second period whose time is 0, so dropped odds come back as 0.
    second.time = -oddsMinutes >= minutes ? 0 : oddsMinutes * kMinuteHundredths;
    second.moves = TimeControlPeriod::kRestOfGame;
    second.kind = TimeControlPeriod::TimeOdds;
    return clock;
}

bool TimeControlRange::Differs(const TimeControlRange& other) const {
    return valueA != other.valueA || valueB != other.valueB || !(control == other.control) ||
           variation.Differs(other.variation);
}

// The order of the tests is the precedence when several flags are set: the variant comes first,
// then 0x400, 0x200, 0x40, 0x80 and 0x100. A variant outside 1 to 4 gives 0 here, unlike in
// GetRatingFlags.
std::int32_t GetGameRatingFlags(std::uint32_t gameFlags, std::int32_t variant, int speedClass) {
    if ((gameFlags & 0x20) == 0)
        return 0;
    if (variant != 0)
        return VariantRatingFlags(variant, 0);
    if ((gameFlags & 0x400) != 0)
        return 16;
    // The same words as GetEngineRatingFlags(false), but from a speed class the caller supplies.
    if ((gameFlags & 0x200) != 0)
        return speedClass == ClockParams::kSlow ? 12 : speedClass == ClockParams::kBlitz ? 9 : 8;
    if ((gameFlags & 0x40) != 0)
        return 1;
    if ((gameFlags & 0x80) != 0)
        return 2;
    if ((gameFlags & 0x100) != 0)
        return 4;
    return 0;
}
