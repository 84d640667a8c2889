#include "app/panes/engine/evaluationhistory.h"

#include <cstdlib>

namespace {
// Spreads between the oldest and the newest score that count as no movement.
constexpr std::int32_t kFlatSpread = 30;
// A jump of the newest score, and of the newest over the one before the last, that counts.
constexpr std::int32_t kLastJump = 120;
constexpr std::int32_t kTwoStepJump = 160;
} // namespace

int EvaluationHistory::Trend(bool blackView) const {
    if (GetCount() < kTrendRecords)
        return 0;
    const std::int32_t s0 = At(0).ToScoreForSide(blackView);
    const std::int32_t s1 = At(1).ToScoreForSide(blackView);
    const std::int32_t s2 = At(2).ToScoreForSide(blackView);
    const std::int32_t s3 = At(3).ToScoreForSide(blackView);
    if (std::abs(s3 - s0) <= kFlatSpread)
        return 0;
    if (s0 >= s1 && s1 >= s2 && s2 >= s3)
        return 1;
    const std::int32_t jump = s0 - s1;
    // Both jump tests weigh the latest jump's size against the newest score.
    const bool big = std::abs(jump) > std::abs(s0) / 3;
    if (big && (jump > kLastJump || s0 - s2 > kTwoStepJump))
        return 1;
    if (s0 <= s1 && s1 <= s2 && s2 <= s3)
        return -1;
    if (big && (jump < -kLastJump || s0 - s2 < -kTwoStepJump))
        return -1;
    return 0;
}
