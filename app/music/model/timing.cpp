/*
 * Converts note lengths to milliseconds by expressing them in pulses of the meter.
 */
#include "app/music/model/timing.h"

#include "app/music/model/arithmetic.h"

namespace MU {

double Timing::GetPulseMilliseconds() const {
    // Dividing 60000.0 keeps fractions: tempo 70 gives 857.14 ms, not 857.
    return tempo > 0 ? 60000.0 / tempo : 0.0;
}

double Timing::GetUnitMilliseconds() const {
    return (meter.GetBeatLength() / meter.GetPulseLength()).Quotient() * GetPulseMilliseconds();
}

std::int32_t Timing::ToMilliseconds(const Duration& length) const {
    return RoundHalfUp(GetPulseMilliseconds() * (length / meter.GetPulseLength()).Quotient());
}

} // namespace MU
