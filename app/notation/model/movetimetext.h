#pragma once
// The text of a move's time as the notation and the score sheet show it.
#include "framework/base/sstring.h"

#include <cstdint>

// The packed time's text without leading zero fields: tenths only from 0.1 s up to 1.99 s
// when the tenths digit is not 0; above 2 s rounded to whole seconds.
SString MoveTimeText(std::uint32_t packedTime);
