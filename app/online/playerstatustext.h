#pragma once
// The texts and the order of a player's state word (the 32-bit state of a player item).
#include "framework/base/sstring.h"

#include <cstdint>

// The ordinal of the first state bit that matters most (0 for 0x1 up to 16 for 0x40; 17 for
// none of them).
int PlayerStatusOrder(std::uint32_t state);
// The short state text: plain catalog text 1893 for 0x200, else 1894 for 0x1, 1895 for 0x4,
// 1896 for 0x20, else 1893.
SString PlayerStatusShortText(std::uint32_t state);
// The long state text: the activity, then every further part present, separated by "/".
SString PlayerStatusText(std::uint32_t state);
