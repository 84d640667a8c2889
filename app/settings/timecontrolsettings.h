#pragma once
// The time controls of the engine level in the settings store: the kind chosen, the blitz
// period with its odds period, and the three tournament periods, in the group "TimeControl".
#include <cstdint>

#include "app/chess/timecontrolperiods.h"

class RZConfig;

// Empties the group and writes every field. blitz holds the blitz and the odds period,
// tournament the three tournament periods.
void WriteTimeControlSettings(RZConfig& config, std::int32_t tcType, const TimeControl blitz[2],
                              const TimeControl tournament[3]);
// Reads the group: a missing kind gives 0, any other missing key leaves its field as it was.
void ReadTimeControlSettings(RZConfig& config, std::int32_t& tcType, TimeControl blitz[2],
                             TimeControl tournament[3]);
