/*
 * Recomputes the stored combined flag from the three part switches; it goes stale if a switch
 * changes afterwards.
 */
#include "app/db/gamesearchmask.h"

void GameSearchMask::UpdateCombined() {
    combined = ((materialOn && positionOn) || (manoeuvreOn && positionOn) || (materialOn && manoeuvreOn)) ? 1 : 0;
}

void GameSearchMask::Write(RZStream& /*stream*/, bool /*full*/) const {}

bool GameSearchMask::Read(RZStream& /*stream*/, std::int32_t /*version*/) { return false; }
