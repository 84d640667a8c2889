#include "app/music/rhythm/drum.h"

namespace MU {

bool Drum::ShouldPlay(const PercussomVector& /*rhythm*/, std::int32_t /*index*/,
                      const BeatIndex& /*position*/, const Meter& /*meter*/) const {
    return true;
}

std::int32_t Drum::GetVariant(const BeatIndex& /*position*/, const Meter& /*meter*/,
                              const Duration& /*gap*/) const {
    return 0;
}

std::int32_t Drum::GetVelocity(const Meter& meter, const BeatIndex& position,
                               std::int32_t accent) const {
    const std::int32_t v = velocities.GetBeatVelocity(meter.GetBeatWeight(position.beat));
    return velocities.ApplyAccent(v, accent);
}

std::int32_t Drum::GetKey(std::int32_t variant) const {
    if (keys.empty())
        return kDefaultKey;
    if (variant >= 0 && variant < static_cast<std::int32_t>(keys.size()))
        return keys[static_cast<std::size_t>(variant)];
    return keys.front();
}

} // namespace MU
