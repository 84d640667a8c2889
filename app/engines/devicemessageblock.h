#pragma once
// A block a device thread sends with its messages, read field by field: its first word gives
// its size, and nothing beyond that size (nor beyond the largest block a device sends) is
// read; a field outside the block reads as 0. Device drivers are outside code: a block that
// claims little, or lies about its size, never makes the reader go past what it copied.
#include "framework/base/sstring.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ChessEngine64 {

class DeviceMessageBlock {
public:
    // The largest block read (a text reply: 24 bytes of header and 200 of text).
    static constexpr std::size_t kMaxSize = 224;
    // Longest text of a block.
    static constexpr std::size_t kMaxText = 199;

    // Copies the block at the pointer (size word first, then at most kMaxSize bytes).
    static DeviceMessageBlock FromPointer(const void* block);
    // Reads a block from bytes at hand (at most count of them).
    DeviceMessageBlock(const std::uint8_t* bytes, std::size_t count);

    std::uint32_t Word(std::size_t offset) const;
    std::uint8_t Byte(std::size_t offset) const;

    std::uint32_t DeviceId() const { return Word(8); }
    // Event kind of a driver event; reply kind of a reply.
    std::int32_t Kind() const { return static_cast<std::int32_t>(Word(20)); }
    // The text of a text reply: from offset 24 to its zero, at most 199 characters.
    SString Text() const;
    // The status word of a status reply (bit 0: the device is ready).
    std::uint32_t Status() const { return Word(28); }
    // The partner's protocol word of the conversation events.
    std::uint32_t Protocol() const { return Word(24); }
    // The board of a position event: a piece code per square (file × 8 + rank).
    std::array<std::uint8_t, 64> Board() const;
    std::uint8_t SideToMove() const { return Byte(92); }
    std::uint8_t Result() const { return Byte(95) & 3; }
    std::uint8_t From() const { return Byte(96); }
    std::uint8_t To() const { return Byte(97); }
    std::uint8_t Promotion() const { return Byte(99); }
    // The clock times of a clock event in seconds; -1 when not given.
    std::int64_t FirstTime() const { return ClockTime(104); }
    std::int64_t SecondTime() const { return ClockTime(112); }

private:
    DeviceMessageBlock() = default;
    std::int64_t ClockTime(std::size_t flagOffset) const;

    std::vector<std::uint8_t> bytes;
};

} // namespace ChessEngine64
