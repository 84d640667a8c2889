#pragma once
// VelocityProfile: the five numbers that shape the MIDI velocities of notes, chords and drum
// strokes by beat, accent, group and chance; DrumDynamics, the drums' loudness record.
#include "app/music/model/duration.h"
#include "app/music/model/meter.h"

#include <cstdint>
#include <vector>

namespace MU {

class NoteVector;
class PercussomVector;
class SimulNoteVector;

// Velocities are clamped to 0..127 after every change, except where a function says not.
class VelocityProfile {
public:
    VelocityProfile() = default;
    VelocityProfile(std::int32_t base, std::int32_t beatSpread, std::int32_t accentSpread,
                    std::int32_t groupSpread, std::int32_t randomSpread)
        : base(base), beatSpread(beatSpread), accentSpread(accentSpread), groupSpread(groupSpread),
          randomSpread(randomSpread) {}

    bool operator==(const VelocityProfile& other) const = default;

    // The velocity of a beat of the weight (0 to 3); weight 1 and any other value answer base
    // unchanged and unclamped.
    std::int32_t GetBeatVelocity(std::int32_t weight) const;
    // 0 for a rest accent; otherwise moved by the accent's loudness change times accentSpread.
    std::int32_t ApplyAccent(std::int32_t velocity, std::int32_t accent) const;
    // Moved by a random share of randomSpread percent, drawn from the program's generator
    // (no change when the program has none).
    std::int32_t ApplyRandomSpread(std::int32_t velocity) const;
    // Moved by weight times groupSpread / 40; a velocity of 0 stays 0.
    std::int32_t ApplyGroupWeight(std::int32_t velocity, std::int32_t weight) const;

    // The main pass over a voice made from a rhythm (one event per note, in order): beat,
    // accent and random velocities and the events' articulations, then ApplyGroupAccents.
    // Answers the number of notes.
    std::int32_t ApplyVelocities(NoteVector& voice, const PercussomVector& rhythm,
                                 const Meter& meter) const;
    std::int32_t ApplyVelocities(SimulNoteVector& voice, const PercussomVector& rhythm,
                                 const Meter& meter) const;
    // Accents runs of equal short notes that start on a beat; answers the number of notes.
    std::int32_t ApplyGroupAccents(NoteVector& voice, const Meter& meter) const;
    std::int32_t ApplyGroupAccents(SimulNoteVector& voice, const Meter& meter) const;
    // The notes from the index on with its played length that are not rests; 0 for a rest.
    static std::int32_t GetEqualRunLength(const NoteVector& voice, std::int32_t index);
    static std::int32_t GetEqualRunLength(const SimulNoteVector& voice, std::int32_t index);
    // The group weights of a run of notes of a length: groups of four eighths or sixteenths
    // or of three triplet notes, empty for other lengths and for too short a run.
    static std::vector<std::int32_t> GetGroupAccents(const Duration& length,
                                                     std::int32_t runLength);

    // The velocity clamped to 0..127.
    static std::int32_t Clamp(std::int32_t velocity);

    std::int32_t base = 0;
    std::int32_t beatSpread = 0;
    std::int32_t accentSpread = 0;
    std::int32_t groupSpread = 0;
    std::int32_t randomSpread = 0;
};

// The loudness record of the drums: the meter, a profile, the pulse drum's beat pattern
// (count) and the kit number (style).
struct DrumDynamics {
    explicit DrumDynamics(const Meter& meter) : meter(meter) {}

    std::int32_t GetStyle() const { return style; }
    VelocityProfile GetVelocityProfile() const { return velocities; }

    Meter meter;
    VelocityProfile velocities{40, 20, 20, 15, 10};
    std::int32_t count = 1;
    std::int32_t style = 0;
};

} // namespace MU
