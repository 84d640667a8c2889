/*
 * Kinds 1 and 2 are active; the default 0 is not.
 */
#include "app/db/timecontrolcriterion.h"

bool TimeControlCriterion::IsActive() const { return kind == 1 || kind == 2; }

std::int32_t TimeControlCriterion::MatchGame(RZGame& /*game*/) { return 0x1FFFFFFF; }
