/*
 * Voices one bar of drums. BuildDrumBar gives two on-beat drums the groove's rhythm and a third
 * drum a steady pulse of its own; each drum is asked through FillGrid which events it plays, how
 * loud and in which variant, and the filled grid becomes a part.
 */
#include "app/music/compose/drums.h"

#include "app/music/midi/part.h"
#include "app/music/midi/partsystem.h"
#include "app/music/rhythm/percussomvector.h"
#include "app/music/rhythm/rhythmiccomponent.h"

#include <vector>

namespace MU {

namespace {

// The keys of on-beat drums 0 and 1 and of the pulse drum of a kit.
struct Kit {
    std::vector<std::int32_t> first;
    std::vector<std::int32_t> second;
    std::vector<std::int32_t> pulse;
};

// Any style other than 1 and 2 uses the default kit, so every number gives a playable set of keys.
Kit KitOf(std::int32_t kit) {
    switch (kit) {
    case 1:
        return {{61}, {60}, {69, 69, 75}};
    case 2:
        return {{64}, {63}, {70, 69, 75}};
    default:
        return {{36, 40}, {40}, {42, 42, 46}};
    }
}

// The atoms of the drum's bar over the rhythm as a voice.
Part DrumPart(const PercussomVector& rhythm, const Meter& meter, const Drum& drum) {
    // The grid only collects the hits; ToBar then turns them into the atoms of the bar, so it must
    // be filled first.
    RhythmicGrid grid(meter);
    FillGrid(rhythm, meter, drum, grid);
    Part part(meter);
    part.AppendAtoms(grid.ToBar(drum).atoms);
    return part;
}

} // namespace

std::unique_ptr<OnBeatDrum> MakeOnBeatDrum(std::int32_t kit, std::int32_t i,
                                           const VelocityProfile& velocities) {
    const Kit keys = KitOf(kit);
    // Drum 0 takes the kit's first keys; any other index takes the second.
    if (i == 0)
        return std::make_unique<OnBeatDrum>(keys.first, 1, Duration(1, 12), velocities);
    return std::make_unique<OnBeatDrum>(keys.second, 2, Duration(1, 16), velocities);
}

std::unique_ptr<PulseDrum> MakePulseDrum(std::int32_t kit, const VelocityProfile& velocities) {
    return std::make_unique<PulseDrum>(KitOf(kit).pulse, velocities);
}

void FillGrid(const PercussomVector& rhythm, const Meter& meter, const Drum& drum,
              RhythmicGrid& grid) {
    BeatIndex position(0, Duration(0, 1));
    // A position far before the bar makes the gap of the first hit very long, as if nothing had
    // sounded for ages.
    BeatIndex last(-999, Duration(0, 1));
    for (std::int32_t i = 0; i < rhythm.GetCount(); ++i) {
        const Percussom& event = rhythm[i];
        if (drum.ShouldPlay(rhythm, i, position, meter)) {
            // The gap runs from the last event this drum played, not from the last event of the
            // rhythm. With events of 1/8 and the second one skipped, the third sees a gap of 2/8.
            // It must be read before last is moved on.
            const Duration gap = position.DurationSince(last, meter);
            const std::int32_t variant = drum.GetVariant(position, meter, gap);
            last = position;
            grid.Append(RhythmicGridIndex(position, drum.GetVelocity(meter, position, event.accent),
                                          variant));
        }
        // The position moves on for skipped events too; otherwise all later hits would come too
        // early.
        position.Advance(event.playedLength, meter);
    }
}

// The order is fixed: on-beat drums 0 and 1, then the pulse. BuildDrumVoices joins bars by this
// position, so each call must return the same three parts.
std::unique_ptr<PartSystem> BuildDrumBar(const PercussomVector& rhythm,
                                         const DrumDynamics& dynamics) {
    auto system = std::make_unique<PartSystem>();
    const Meter& meter = dynamics.meter;
    for (std::int32_t i = 0; i < 2; ++i)
        system->Add(
            DrumPart(rhythm, meter, *MakeOnBeatDrum(dynamics.style, i, dynamics.velocities)));
    RhythmicComposite bar(0, 1, 0);
    // The pulse repeats one beat pattern on every beat, independent of the rhythm passed in, so
    // fills in that rhythm leave it steady.
    for (std::int32_t beat = 0; beat < meter.beats; ++beat)
        bar.AddChild(std::make_unique<RhythmicComposite>(dynamics.count, 1, 0));
    PercussomVector pulse;
    bar.Realise(pulse, Duration(meter.beats, meter.unit));
    system->Add(DrumPart(pulse, meter, *MakePulseDrum(dynamics.style, dynamics.velocities)));
    return system;
}

} // namespace MU
