/*
 * Backs the searches' shared clock with the platform's tick count, read afresh on each call.
 */
#include "app/music/search/searchclock.h"

#include "platform/system/clock.h"

namespace MU {

std::uint32_t TickCountClock::GetTickCount() const {
    return plat::GetTickCount();
}

const TickCountClock& TickCountClock::Instance() {
    static const TickCountClock clock;
    return clock;
}

} // namespace MU
