#pragma once
// BeatIndex: a position in time as whole beats of a meter plus an offset inside the beat.
#include "app/music/model/duration.h"

#include <cstdint>

namespace MU {

class Meter;

// Whole beats from the meter's origin and the offset inside the beat, in beats; Advance
// keeps the offset below 1. Beats decide comparisons; only equal beats compare offsets.
class BeatIndex {
public:
    // Beat 0, offset 0/1.
    BeatIndex() = default;
    BeatIndex(std::int32_t beat, const Duration& offset) : beat(beat), offset(offset) {}

    bool operator==(const BeatIndex& other) const {
        return beat == other.beat && offset == other.offset;
    }
    bool operator!=(const BeatIndex& other) const { return !(*this == other); }
    bool operator<(const BeatIndex& other) const {
        return beat != other.beat ? beat < other.beat : offset < other.offset;
    }
    bool operator>(const BeatIndex& other) const { return other < *this; }
    bool operator>=(const BeatIndex& other) const { return !(*this < other); }

    // offset + beat, reduced: the position in beats.
    Duration ToBeats() const;
    // Moves the index later by a duration of the meter (its beat unit turns it into beats).
    void Advance(const Duration& length, const Meter& meter);
    // The duration from the earlier index to this one under the meter.
    Duration DurationSince(const BeatIndex& earlier, const Meter& meter) const;
    // Whether a bar of the meter starts after the earlier index and no later than the later.
    static bool CrossesBarLine(const BeatIndex& earlier, const BeatIndex& later,
                               const Meter& meter);

    std::int32_t beat = 0;
    Duration offset;
};

} // namespace MU
