#pragma once
// Drum: one percussion voice of the name tunes, with its General MIDI keys and its loudness.
#include "app/music/model/beatindex.h"
#include "app/music/model/duration.h"
#include "app/music/model/meter.h"
#include "app/music/rhythm/velocityprofile.h"

#include <cstdint>
#include <vector>

namespace MU {

class PercussomVector;

// A drum that plays every event of a rhythm with its first key; the drums of the tunes
// refine which events they play and which key they use.
class Drum {
public:
    // The key a drum without keys plays (cabasa).
    static constexpr std::int32_t kDefaultKey = 69;

    Drum(std::vector<std::int32_t> keys, const VelocityProfile& velocities)
        : keys(std::move(keys)), velocities(velocities) {}
    virtual ~Drum() = default;

    // Whether the drum plays the rhythm's event at the index and position: always here.
    virtual bool ShouldPlay(const PercussomVector& rhythm, std::int32_t index,
                            const BeatIndex& position, const Meter& meter) const;
    // Which key a stroke uses: 0 here.
    virtual std::int32_t GetVariant(const BeatIndex& position, const Meter& meter,
                                    const Duration& gap) const;
    // The beat velocity of the position moved by the accent, clamped.
    virtual std::int32_t GetVelocity(const Meter& meter, const BeatIndex& position,
                                     std::int32_t accent) const;
    // 69 without keys; keys[variant] for a variant below the key count, else keys[0].
    virtual std::int32_t GetKey(std::int32_t variant) const;
    // The swing of the strokes: 0/3 here.
    virtual Duration GetSwing() const { return Duration(0, 3); }

    std::vector<std::int32_t> keys;
    VelocityProfile velocities;
};

// A drum of a steady rhythm of its own: its first key on the beats, its second between them,
// its third in the second half of the bar's last beat.
class PulseDrum : public Drum {
public:
    using Drum::Drum;

    std::int32_t GetVariant(const BeatIndex& position, const Meter& meter,
                            const Duration& gap) const override;
};

// A drum that sounds the events of the tune's rhythm falling on beats of its kind (1 strong,
// 2 weak, 0 all), its second key for a stroke closer than the minimum gap to the one before.
class OnBeatDrum : public Drum {
public:
    OnBeatDrum(std::vector<std::int32_t> keys, std::int32_t beatKind, const Duration& minimumGap,
               const VelocityProfile& velocities)
        : Drum(std::move(keys), velocities), beatKind(beatKind), minimumGap(minimumGap) {}

    // On its beats; an off-beat event sounding past the next beat counts for that beat.
    bool ShouldPlay(const PercussomVector& rhythm, std::int32_t index, const BeatIndex& position,
                    const Meter& meter) const override;
    std::int32_t GetVariant(const BeatIndex& position, const Meter& meter,
                            const Duration& gap) const override;
    // 7/4 for the weak-beat drum, else 0/2.
    Duration GetSwing() const override;

    std::int32_t beatKind;
    Duration minimumGap;
};

} // namespace MU
