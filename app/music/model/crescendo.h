#pragma once
// Crescendo: the dynamics curve of a voice, levels at shares of its length, rendered as
// expression points stepping linearly from level to level.
#include "app/music/model/duration.h"
#include "app/music/model/expressionpoint.h"
#include "app/music/model/vectortemplate.h"

#include <cstdint>
#include <vector>

namespace MU {

class PerformanceTiming;

// A level at a position given as a share of the voice's played length (0/1 to 1/1).
struct CrescendoPoint {
    std::int32_t level = 0;
    Duration position{0, 1};
    SString ToText() const;
};

// The points in the order given.
class Crescendo : public VectorTemplate<CrescendoPoint> {
public:
    // The kind of the points it renders.
    static constexpr std::int32_t kPointKind = 5;

    // Appends, for each pair of neighbouring points, the points stepping from the first level
    // towards the second every step unit; the last level itself is never written.
    void Render(std::vector<ExpressionPoint>& points, const Duration& total,
                const PerformanceTiming& timing, const Duration& stepUnit) const;
};

} // namespace MU
