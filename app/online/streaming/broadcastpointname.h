#pragma once
// The publishing point name of a live broadcast: the member's name in capitals, "0" and a tail
// of 77 capital letters made from the name and the start's minute and second, so that two
// starts of one member in different seconds publish under different names.
#include "framework/base/sstring.h"

#include <cstdint>

// The clock values the tail is made from.
struct BroadcastStartTime {
    std::int32_t minute = 0;
    std::int32_t second = 0;
};

// The letters of the tail.
constexpr int kBroadcastNameTail = 77;

// The point name for the member's name at the start time. A member the server lets publish
// under his own name (a flag it grants) publishes under the name as it is.
SString MakeBroadcastPointName(const SString& memberName, BroadcastStartTime start,
                               bool ownNamePoint = false);
// The local time's minute and second now.
BroadcastStartTime BroadcastStartNow();
