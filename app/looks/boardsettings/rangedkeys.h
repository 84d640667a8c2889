#pragma once
// Reading a numeric key that must lie within a range: a stored value outside it (a damaged or
// hand-edited settings file) leaves the member at the value it had, usually its default.
#include "app/settings/rzconfig.h"

#include <cstdint>

// Takes the key's value when it is stored and lies in [low, high]; answers whether it did.
inline bool ReadIntInRange(const RZConfig& config, const SString& key, std::int32_t low,
                           std::int32_t high, std::int32_t& value) {
    std::int32_t stored = 0;
    if (!config.ReadInt(key, stored) || stored < low || stored > high)
        return false;
    value = stored;
    return true;
}
