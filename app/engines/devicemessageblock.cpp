/*
 * Copies a size-prefixed block into a byte vector and decodes numbers, text, board and clock times
 * from that copy. Both ways of building a block settle its length once; after that the readers
 * check offsets against the vector alone. A block cut short therefore yields zeros, not an error.
 */
#include "app/engines/devicemessageblock.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace ChessEngine64 {

DeviceMessageBlock DeviceMessageBlock::FromPointer(const void* block) {
    DeviceMessageBlock read;
    if (!block)
        return read;
    std::uint32_t size = 0;
    std::memcpy(&size, block, sizeof size);
    // The block's own size word is held to 4-224: a claim of 1000 copies 224 bytes, a claim of 0
    // just the size word. The memory must be readable that far.
    const std::size_t count = std::clamp<std::size_t>(size, sizeof size, kMaxSize);
    const auto* start = static_cast<const std::uint8_t*>(block);
    read.bytes.assign(start, start + count);
    return read;
}

DeviceMessageBlock::DeviceMessageBlock(const std::uint8_t* source, std::size_t count) {
    if (!source || count < 4)
        return;
    std::uint32_t size = 0;
    std::memcpy(&size, source, sizeof size);
    const std::size_t kept = std::min({static_cast<std::size_t>(size), count, kMaxSize});
    bytes.assign(source, source + std::max<std::size_t>(kept, 4));
}

std::uint32_t DeviceMessageBlock::Word(std::size_t offset) const {
    if (offset + 4 > bytes.size())
        return 0;
    // Little-endian, as the device host writes it.
    return static_cast<std::uint32_t>(bytes[offset]) |
           static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

std::uint8_t DeviceMessageBlock::Byte(std::size_t offset) const {
    return offset < bytes.size() ? bytes[offset] : 0;
}

SString DeviceMessageBlock::Text() const {
    constexpr std::size_t kTextAt = 24;
    if (bytes.size() <= kTextAt)
        return SString();
    const auto* text = reinterpret_cast<const char*>(bytes.data() + kTextAt);
    // The text may lack its closing zero, so the search for it is bounded.
    const std::size_t room = std::min(bytes.size() - kTextAt, kMaxText);
    return SString(std::string(text, strnlen(text, room)).c_str());
}

std::array<std::uint8_t, 64> DeviceMessageBlock::Board() const {
    std::array<std::uint8_t, 64> board{};
    for (std::size_t square = 0; square < board.size(); ++square)
        board[square] = Byte(28 + square);
    return board;
}

// Flag bit 0 or 2 means no time. The unsigned word widens to 64 bits, so even 0xFFFFFFFF stays
// distinct from -1.
std::int64_t DeviceMessageBlock::ClockTime(std::size_t flagOffset) const {
    if (Word(flagOffset) & (1u | 4u))
        return -1;
    return Word(flagOffset + 4);
}

} // namespace ChessEngine64
