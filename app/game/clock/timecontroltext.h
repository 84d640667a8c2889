#pragma once
// The short texts of a time control shown in headers and lists, such as 12'/40+6'/20+3' for a
// tournament control or "Blitz:5'+3"" for a blitz with increment.
#include <cstdint>

#include "app/game/clock/timecontrolset.h"
#include "framework/base/sstring.h"

// The text of the set's time control, chosen by the kind of its first period; empty for
// kinds that have no text.
SString FormatTimeControl(const TimeControlSet& set);
// The text of a time control of the given kind: blitz kinds from the blitz period, the
// tournament kind from the set.
SString FormatTimeControlByType(std::int32_t type, const TimeControl& blitz,
                                const TimeControlSet& set);
