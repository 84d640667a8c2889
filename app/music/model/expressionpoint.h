#pragma once
// ExpressionPoint: one expression (controller 11) value of a track's dynamics, with its time.
#include <cstdint>

namespace MU {

// kind 5 for the crescendo's points; value 0-127; time in ms from the start of the piece.
struct ExpressionPoint {
    std::int32_t kind = 0;
    std::int32_t value = 0;
    std::int32_t time = 0;
};

} // namespace MU
