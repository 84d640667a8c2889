#pragma once
// TuneParameters: every choice that makes one name tune differ from another, derived from a
// player's name or given explicitly by the random background tunes.
#include "app/music/model/timing.h"
#include "framework/base/sstring.h"

#include <cstdint>

namespace MU {

struct TuneParameters {
    TuneParameters() = default;
    // The explicit record, fields in order, name empty.
    TuneParameters(std::int32_t barCount, const MU::Timing& timing, std::int32_t rhythmVariant,
                   std::int32_t contourType, std::int32_t rangeKind, std::int32_t chordTemplate,
                   std::int32_t bassRhythm, std::int32_t compingPattern,
                   std::int32_t instrumentStyle, std::int32_t repetitions);

    // The parameters of a name: the same name gives the same values apart from BassRhythm
    // (and RangeKind for the empty name), which the program's generator draws in this order:
    // RangeKind, then BassRhythm.
    static TuneParameters FromName(const SString& name, const MU::Timing& timing,
                                   std::int32_t barCount);

    SString Name;
    std::int32_t BarCount = 4;
    MU::Timing Timing;
    std::int32_t RhythmVariant = 0;
    std::int32_t ContourType = 0;
    std::int32_t RangeKind = 1;
    std::int32_t ChordTemplate = 0;
    std::int32_t BassRhythm = 0;
    // 1 as well for the empty name, whose derivation stops before it.
    std::int32_t CompingPattern = 1;
    std::int32_t InstrumentStyle = 0;
    std::int32_t Repetitions = 1;
};

} // namespace MU
