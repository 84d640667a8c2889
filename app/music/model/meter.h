#pragma once
// Meter: the time signature of a composition, with its beat classes and weights.
#include "app/music/model/beatindex.h"
#include "app/music/model/duration.h"

#include <cstdint>

namespace MU {

// Beats per bar, the note value of a beat, and the index where the first bar starts. Every
// meter the composer builds is 4/4 starting at beat index 0.
class Meter {
public:
    // 4/4 from the zero index.
    Meter() : Meter(4, 4) {}
    // The meter; the bar length is computed from the three values.
    Meter(std::int32_t beats, std::int32_t unit, const BeatIndex& start = BeatIndex());

    // A copy of the start index.
    BeatIndex GetStart() const { return start; }
    // (beats, 0/1) when the meter starts off the zero index, else the zero index.
    BeatIndex GetFirstDownbeat() const;
    // 0/1 from the zero index; else a bar minus the time up to the start.
    Duration GetUpbeatLength() const;
    // beats/unit minus the upbeat, reduced.
    Duration ComputeBarLength() const;
    // 1/unit.
    Duration GetBeatLength() const { return Duration(1, unit); }
    // The two halves of a bar; an odd bar's first half is half its whole-number ceiling.
    void SplitBar(Duration& first, Duration& second) const;
    // The dotted quarter in 6/8 and 12/8, else 1/unit.
    Duration GetPulseLength() const;
    // The beat count rounded up to whole bars.
    std::int32_t ToWholeBars(std::int32_t beatCount) const;

    // Beat i is a strong beat of the bar (beat 0, and the middle of 4, 5, 6, 7 and 12 beats).
    bool IsStrongBeat(std::int32_t i) const;
    // Beat i is a weak beat.
    bool IsWeakBeat(std::int32_t i) const;
    // Beat i is the secondary accent of the bar.
    bool IsSecondaryBeat(std::int32_t i) const;
    // Kind 1 strong, 2 weak, 3 secondary; any other kind holds for every beat.
    bool IsBeatOfKind(std::int32_t i, std::int32_t kind) const;
    // The beats of one bar of the kind.
    std::int32_t CountBeatsOfKind(std::int32_t kind) const;
    // 3 for the downbeat, 2 for the secondary accent, 0 for the very fourth beat of 4/4, else
    // 1; 0 for a meter without beats.
    std::int32_t GetBeatWeight(std::int32_t i) const;

    std::int32_t beats = 4;
    std::int32_t unit = 4;
    BeatIndex start;
    Duration barLength;

private:
    bool StartsAtZero() const { return start.beat == 0 && start.offset.numerator == 0; }
    // i mod beats with the C remainder (in 64 bits, so that no pair of values traps); beats
    // is not 0.
    std::int32_t BarBeat(std::int32_t i) const {
        return static_cast<std::int32_t>(static_cast<std::int64_t>(i) % beats);
    }
};

} // namespace MU
