#pragma once
// Texts the printed pages share: player names in full and game dates.
#include "framework/base/sstring.h"

#include <cstdint>

// The name length that asks a player record for its whole name.
inline constexpr int kPrintedFullName = 99;

// A packed date as "day.month.year", day and month only when known; empty without a year.
SString PrintedDateText(std::uint32_t word);
