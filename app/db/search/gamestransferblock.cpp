/*
 * Keeps the game count inside the block's own bytes, so rendering copies count and payload
 * together.
 */
#include "app/db/search/gamestransferblock.h"

#include <algorithm>

// Bytes 0-3: u32 little-endian game count; the rest of the block belongs to the transfer.
std::uint32_t GamesTransferBlock::GetCount() const {
    // Widening each byte first keeps the shift by 24 out of signed int.
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

void GamesTransferBlock::SetCount(std::uint32_t count) {
    // A larger count is cut silently: 25000 is stored as 20000.
    count = std::min(count, kMaxGames);
    for (int i = 0; i < 4; ++i)
        bytes[std::size_t(i)] = std::uint8_t(count >> (8 * i));
}

void GamesTransferBlock::RenderToGlobal(std::unique_ptr<std::vector<std::uint8_t>>* handle) const {
    if (handle == nullptr)
        return;
    if (!*handle)
        *handle = std::make_unique<std::vector<std::uint8_t>>(kSize);
    (*handle)->assign(bytes.begin(), bytes.end());
}
