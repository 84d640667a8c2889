#pragma once
// Timing: the tempo of a tune with its meter; durations to milliseconds.
#include "app/music/model/duration.h"
#include "app/music/model/meter.h"

#include <cstdint>

namespace MU {

// Pulses per minute and the meter whose pulse they count. A tempo of 0 or less converts every
// length to 0 ms.
class Timing {
public:
    // 4/4 at tempo 125, the tempo of every composed name tune.
    Timing() : Timing(125, Meter()) {}
    // The tempo and a copy of the meter; the third value 0.
    Timing(std::int32_t tempo, const Meter& meter) : tempo(tempo), meter(meter) {}

    // 60000 / tempo: the milliseconds of one pulse.
    double GetPulseMilliseconds() const;
    // The milliseconds of one 1/unit note.
    double GetUnitMilliseconds() const;
    // The length in whole milliseconds, counted in pulses, rounded half up.
    std::int32_t ToMilliseconds(const Duration& length) const;

    std::int32_t tempo;
    Meter meter;
    // Carried along by copies; nothing of the model reads it.
    std::int32_t reserved = 0;
};

} // namespace MU
