/*
 * Reads a rank record, storing neither word until both have arrived, so a short buffer leaves the
 * rank unchanged.
 */
#include "app/playwindow/window/memberrank.h"

#include "app/core/data/databuffer.h"

bool MemberRank::Read(DataBuffer& buffer) {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    if (!buffer.ReadUInt(first) || !buffer.ReadUInt(second))
        return false;
    code = static_cast<std::int32_t>(first);
    extra = static_cast<std::int32_t>(second);
    return true;
}
