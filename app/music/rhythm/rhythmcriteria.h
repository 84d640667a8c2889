#pragma once
// RhythmCriteria: what a good melody rhythm looks like for one role of the tune's form:
// the chunk shapes allowed per beat level, target ranges of rhythm statistics and the score.
#include "app/music/model/duration.h"
#include "app/music/model/timing.h"
#include "app/music/rhythm/velocityprofile.h"

#include <cstdint>

namespace MU {

class Form;
class PercussomVector;

// A range of doubles, kept in order.
struct ValueRange {
    // min = a, max = b, swapped when a > b.
    void Set(double a, double b);

    double min = 0.0;
    double max = 0.0;
};

// The role of a rhythm (1 main motive, 2 contrasting motive, 3 the third section kind of an
// eight-section form, 4 an ending made from scratch; others have no table of their own), the
// statistics that score it and the ranges they should lie in.
class RhythmCriteria {
public:
    // Enable bits of the statistics.
    static constexpr std::uint32_t kDensity = 0x1;
    static constexpr std::uint32_t kSyncopation = 0x4;
    static constexpr std::uint32_t kDotted = 0x8;
    static constexpr std::uint32_t kStrongBeats = 0x40;
    static constexpr std::uint32_t kEnding = 0x200;
    static constexpr std::uint32_t kTriplets = 0x400;
    // The number of rhythm variants per role.
    static constexpr std::int32_t kVariants = 15;

    // Copies the timing, stores the role, then Reset(0).
    RhythmCriteria(const Timing& timing, std::int32_t role);

    // Only the ending score enabled, then the base settings and, for roles 1 and 2, the
    // motive variant of the number (modulo 15; 0 and below the last row).
    void Reset(std::int32_t variant);

    void SetDensity(double a, double b);
    // Allows shape 11 on level 2 when the maximum is above 0.
    void SetSyncopation(double a, double b);
    // Removes shape 7 from both levels when the maximum is not above 0.
    void SetDotted(double a, double b);
    void SetStrongBeatBalance(double a, double b);
    // Allows shape 5 on both levels when the maximum is above 0.
    void SetTriplets(double a, double b);

    // The ending score plus the penalties of the enabled statistics outside their ranges.
    double Score(const PercussomVector& rhythm) const;
    // The role table's score of an ending class; 0 for other roles and classes.
    double EndingScore(std::int32_t endingClass) const;
    // -1 when a pair (0, 1), (2, 3), ... before the last pair repeats one section and the
    // ending score is enabled in a form of more than four sections; else 0.
    std::int32_t GetPairRepeatPenalty(const Form& form) const;
    VelocityProfile GetVelocityProfile() const { return velocities; }
    const Meter& GetMeter() const { return timing.meter; }

    Timing timing;
    VelocityProfile velocities{50, 15, 20, 15, 10};
    // Copied; read by nothing here.
    Duration reservedDuration{0, 0};
    std::int32_t role;
    std::uint32_t enabled = 0;
    std::uint32_t shapesLevel1 = 0;
    std::uint32_t shapesLevel2 = 0;
    ValueRange density;
    ValueRange syncopation;
    ValueRange dotted;
    ValueRange strongBeats;
    ValueRange triplets;

private:
    void ApplyBase();
    void ApplyMotiveVariant(std::int32_t variant);
};

} // namespace MU
