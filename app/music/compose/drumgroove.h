#pragma once
// DrumGroove: a drum accompaniment in a few numbers (timing, one-bar patterns of beat
// patterns, which pattern, which form of its beats, loudness, kit, bars), turned into drum
// tracks on the General MIDI drum channel.
#include "app/music/model/timing.h"
#include "app/music/rhythm/rhythmiccomponent.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>

namespace MU {

class PartSystem;
class TrackSystem;
struct DrumDynamics;

struct DrumGroove {
    // The channel every drum track plays on: MIDI channel 10, counted from 0.
    static constexpr std::uint8_t kDrumChannel = 9;

    // The fields, with the standard list of nine patterns.
    DrumGroove(const MU::Timing& timing, std::int32_t baseVelocity, std::int32_t velocitySpread,
               std::int32_t pulsePattern, std::int32_t patternIndex, std::int32_t formIndex,
               std::int32_t drumStyle, std::int32_t barCount);
    DrumGroove(const DrumGroove& other);
    DrumGroove& operator=(const DrumGroove& other);

    // The signature groove of a name: one pattern from its vowels, the form and pulse from its
    // phonetic key (a key below "A" is kept to the forms' range).
    static DrumGroove FromName(const SString& name, std::int32_t drumStyle, std::int32_t barCount);
    // The pattern of beat patterns that a name's vowels give.
    static RhythmicCompositeVector PatternOfName(const SString& name);
    // The beat pattern number of a pulse pattern.
    static std::int32_t PulseBeatPattern(std::int32_t pulsePattern);

    MU::Timing Timing;
    std::int32_t PulsePattern;
    std::int32_t BaseVelocity;
    std::int32_t VelocitySpread;
    std::int32_t PatternIndex;
    std::int32_t FormIndex;
    std::int32_t DrumStyle;
    std::int32_t BarCount;
    std::unique_ptr<VectorTemplate<RhythmicCompositeVector>> Patterns;
};

// The drum voices of the groove, bar by bar, with its fills.
std::unique_ptr<PartSystem> BuildDrumVoices(const DrumGroove& groove, const DrumDynamics& dynamics);
// The groove's drum tracks, every one on the drum channel.
std::unique_ptr<TrackSystem> BuildTrackSystem(const DrumGroove& groove);

} // namespace MU
