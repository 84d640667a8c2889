#include "app/db/gamesearchmask.h"

void MaterialCriterion::ResetRanges() {
    const std::int16_t keptPlies = minPlies;
    const std::uint8_t keptEither = eitherColour, keptDifference = differenceMode, keptSum = sumMode;
    *this = MaterialCriterion{};
    minPlies = keptPlies;
    eitherColour = keptEither;
    differenceMode = keptDifference;
    sumMode = keptSum;
}

void ManoeuvreCriterion::Reset() { *this = ManoeuvreCriterion{}; }

void GameSearchMask::UpdateCombined() {
    combined = ((materialOn && positionOn) || (manoeuvreOn && positionOn) || (materialOn && manoeuvreOn)) ? 1 : 0;
}
