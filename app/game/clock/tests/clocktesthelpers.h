/*
 * Packs four plain values into a TimeControl in one expression, so tests can declare constant
 * periods and write table rows.
 */
#pragma once
// Helpers shared by the clock tests.
#include <cstdint>

#include "app/chess/timecontrolperiods.h"

inline TimeControl MakePeriod(std::int32_t time, std::int32_t increment, std::int32_t moves,
                              std::int32_t kind) {
    TimeControl period;
    period.time = time;
    period.increment = increment;
    period.moves = moves;
    period.kind = kind;
    return period;
}
