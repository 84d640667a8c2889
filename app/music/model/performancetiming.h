#pragma once
// PerformanceTiming and TempoChange: the swing and the tempo marks that bend the exact lengths
// of a score while it is rendered.
#include "app/music/model/beatindex.h"
#include "app/music/model/duration.h"
#include "app/music/model/timing.h"

#include <cstdint>
#include <set>
#include <utility>

namespace MU {

// A stretch of the score from `from` to `to` in which every length gains the share factor.
class TempoChange {
public:
    // The four values; a factor equal to 1 is stored as 1/1.
    TempoChange(const BeatIndex& from, const BeatIndex& to, const BeatIndex& anchor,
                const Duration& factor);

    // The length of a note of length L at a position under the meter, with the part of it
    // that lies inside the change stretched by factor + 1.
    Duration Apply(const Duration& length, const BeatIndex& position, const Meter& meter) const;

    // By from, then to, then factor.
    bool operator<(const TempoChange& other) const;

    BeatIndex from;
    BeatIndex to;
    // Set equal to from; the adjustment does not read it.
    BeatIndex anchor;
    Duration factor;
};

// The settings with which a voice is performed: the tune's timing, swing (a bar cut into
// swingDivision parts, the off-part shifted by swingAmount/300 of a part) and tempo changes.
class PerformanceTiming {
public:
    // A copy of the timing, the swing pair (division, amount), no tempo changes.
    PerformanceTiming(const Timing& timing, const std::pair<std::int32_t, std::int32_t>& swing)
        : timing(timing), swingDivision(swing.first), swingAmount(swing.second) {}

    // A copy of the timing.
    Timing GetTiming() const { return timing; }
    // Stores the change unless it spans nothing (from equals to), its factor is 0, or an equal
    // change is stored already.
    void AddTempoChange(const TempoChange& change);
    // The length at a position passed through every tempo change in order.
    Duration GetAdjustedLength(const Duration& length, const BeatIndex& position) const;
    // Whether the boundary at a position between two lengths falls on an odd subdivision of
    // the swing with both lengths at least a subdivision long.
    bool IsSwungBoundary(const BeatIndex& position, const Duration& before,
                         const Duration& after) const;
    // Lengthens before and shortens after by the swing shift, when after is longer than it.
    void ApplySwing(Duration& before, Duration& after) const;

    Timing timing;
    std::int32_t swingDivision;
    std::int32_t swingAmount;
    std::set<TempoChange> tempoChanges;

private:
    Duration Subdivision() const;
};

} // namespace MU
