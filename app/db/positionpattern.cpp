/*
 * Answers every ply and every game as a non-match without reading the buffer.
 */
#include "app/db/positionpattern.h"

bool PositionPattern::MatchPly(const GameReplayBuffer& /*buffer*/, std::int32_t /*ply*/) {
    return false;
}

std::int32_t PositionPattern::MatchGame(const GameReplayBuffer& /*buffer*/) { return 0x1FFFFFFF; }
