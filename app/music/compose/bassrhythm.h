#pragma once
// The fixed rhythms of the bass line: four bars laid out A B A B from rhythmic chunks.
#include "app/music/model/meter.h"
#include "app/music/rhythm/percussomvector.h"
#include "app/music/rhythm/rhythmicchunkvector.h"

#include <cstdint>

namespace MU {

// The four bars of the pattern type as chunks; the type counts only in a meter of four beats
// (any other meter plays type 0, one onset per beat).
RhythmicChunkVector BuildBassRhythm(const Meter& meter, std::int32_t patternType);
// The events of BuildBassRhythm.
PercussomVector BassRhythmEvents(const Meter& meter, std::int32_t patternType);

} // namespace MU
