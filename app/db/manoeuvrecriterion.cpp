/*
 * Resets a manoeuvre search to its member defaults and derives from lastMove the plies to decode:
 * 92 for the default 40.
 */
#include "app/db/manoeuvrecriterion.h"

void ManoeuvreCriterion::Reset() { *this = ManoeuvreCriterion{}; }

std::int32_t ManoeuvreCriterion::GetPliesNeeded() const { return 2 * lastMove + 12; }

bool ManoeuvreCriterion::MatchAt(const GameReplayBuffer& /*buffer*/, std::int32_t /*ply*/) {
    return false;
}

std::int32_t ManoeuvreCriterion::MatchGame(const GameReplayBuffer& /*buffer*/) { return 0x1FFFFFFF; }
