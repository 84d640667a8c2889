#pragma once
// The drums of a tune's bar: two on-beat drums following the tune's rhythm and a pulse drum
// of a beat pattern, from a kit of General MIDI percussion keys.
#include "app/music/model/meter.h"
#include "app/music/rhythm/drum.h"
#include "app/music/rhythm/rhythmicgrid.h"
#include "app/music/rhythm/velocityprofile.h"

#include <cstdint>
#include <memory>

namespace MU {

class PartSystem;
class PercussomVector;

// On-beat drum 0 (strong beats, minimum gap 1/12) or 1 (weak beats, 1/16) of the kit
// (1 bongos, 2 congas, any other the drum kit).
std::unique_ptr<OnBeatDrum> MakeOnBeatDrum(std::int32_t kit, std::int32_t i,
                                           const VelocityProfile& velocities);
std::unique_ptr<PulseDrum> MakePulseDrum(std::int32_t kit, const VelocityProfile& velocities);
// The drum's strokes over the rhythm, in order, into the grid.
void FillGrid(const PercussomVector& rhythm, const Meter& meter, const Drum& drum,
              RhythmicGrid& grid);
// One bar of the three drums as three voices: on-beat drum 0, on-beat drum 1, pulse drum.
std::unique_ptr<PartSystem> BuildDrumBar(const PercussomVector& rhythm,
                                         const DrumDynamics& dynamics);

} // namespace MU
