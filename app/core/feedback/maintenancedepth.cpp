/*
 * Keeps one counter that callers change directly through the returned reference.
 */
#include "app/core/feedback/maintenancedepth.h"

std::int32_t& MaintenanceDepth() {
    static std::int32_t depth = 0;
    return depth;
}
