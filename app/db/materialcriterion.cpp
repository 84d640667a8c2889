/*
 * Puts the ranges back to their member defaults by assigning a fresh object, so a setting that
 * must survive has to be saved before the assignment and restored after it.
 */
#include "app/db/materialcriterion.h"

void MaterialCriterion::ResetRanges() {
    const std::int16_t keptPlies = minPlies;
    const std::uint8_t keptEither = eitherColour, keptDifference = differenceMode, keptSum = sumMode;
    *this = MaterialCriterion{};
    minPlies = keptPlies;
    eitherColour = keptEither;
    differenceMode = keptDifference;
    sumMode = keptSum;
}

bool MaterialCriterion::MatchPly(const GameReplayBuffer& /*buffer*/, std::int32_t /*ply*/) {
    return false;
}

std::int32_t MaterialCriterion::MatchGame(const GameReplayBuffer& /*buffer*/) { return 0x1FFFFFFF; }
