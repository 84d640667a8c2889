#pragma once
// MemberRank: the rank record of a member of the online server as it travels in a player's
// profile: the rank code (9 system operator, 10 server staff) and an extra value.
#include <cstdint>

class DataBuffer;

struct MemberRank {
    static constexpr std::int32_t kSystemOperator = 9;
    static constexpr std::int32_t kServerStaff = 10;

    std::int32_t code = 0;
    std::int32_t extra = 0;

    // Reads the code and the extra value, 32 bits each; false when the buffer ends first.
    bool Read(DataBuffer& buffer);
};
