#include "app/core/numbers/eloperformance.h"

#include <cmath>

double EloDifference(double fraction) {
    if (fraction <= 0.0)
        return -800.0;
    if (fraction >= 1.0)
        return 800.0;
    return 400.0 * std::log10(fraction / (1.0 - fraction));
}

std::int32_t EloPerformance::Compute(double percent) const {
    if (games_ == 0)
        return 0;
    const double difference = EloDifference(percent / 100.0);
    if (ratingSum_ != 0)
        return static_cast<std::int32_t>(difference + static_cast<double>(ratingSum_) / games_ +
                                         0.5);
    if (difference < 0.0)
        return static_cast<std::int32_t>(difference - 0.5);
    return static_cast<std::int32_t>(difference + 0.5);
}
